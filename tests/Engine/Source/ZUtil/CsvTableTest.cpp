/*
 * Tests ZUtil::CsvParser, which hands out rows one at a time through GetRow and reports its state
 * through GetErrorMessage. It also tests ZUtil::CsvTable, ParseCsv and ParseCsvAsMaps, which take
 * the whole text at once. The cases cover quoting, line endings, custom and refused delimiters,
 * header handling, and the effect of DestroyHeader at different points in reading. ReadEveryRow
 * drains a parser until GetRow returns no row, and most tests compare the collected rows with an
 * expected table.
 */
#include "ZUtil/CsvParser.h"
#include "ZUtil/CsvTable.h"
#include "ZLog/Log.h"
#include "LogCapture.h"
#include "TestFolders.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using ZUtil::CsvParser;
using ZUtil::CsvRow;
using Rows = std::vector<std::vector<std::string>>;

namespace
{
    using FenmoorTest::LogCapture;

    // Collects rows until GetRow returns an empty optional, which is also the point where the
    // parser's message becomes "Reached EOF".
    Rows ReadEveryRow(CsvParser& parser)
    {
        Rows rows;
        while (std::optional<CsvRow> row = parser.GetRow())
            rows.push_back(*row);
        return rows;
    }
}

TEST(CsvParser, SplitsRowsAndFields)
{
    struct Case
    {
        std::string text;
        Rows rows;
    };
    // A final line feed does not start an extra row, but a lone or blank line is a row with one
    // empty field; \r\n endings leave no \r in the fields.
    const Case cases[] = {
        {"a,b", {{"a", "b"}}},
        {"a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"a,,b\n", {{"a", "", "b"}}},
        {"\n", {{""}}},
        {"a\n\nb\n", {{"a"}, {""}, {"b"}}},
        {"a\r\nb\r\n", {{"a"}, {"b"}}},
        // Quoted fields keep delimiters and line feeds; doubled quotes become one.
        {"\"x, \"\"y\"\"\"\n", {{"x, \"y\""}}},
        {"a,\"b\nc\",d\n", {{"a", "b\nc", "d"}}},
        {"\"\",x\n", {{"", "x"}}},
        {"\"\"\"a\"\n", {{"\"a"}}},
        // A quote inside an unquoted field is kept as it is.
        {"a\"b,c\n", {{"a\"b", "c"}}},
        // The input ends at its first zero character.
        {std::string("a,b\0c,d\n", 8), {{"a", "b"}}},
    };
    for (const Case& c : cases)
    {
        auto parser = CsvParser::FromString(c.text);
        EXPECT_EQ(c.rows, ReadEveryRow(*parser)) << "text: " << c.text;
        // Inputs that stop without a line feed also end with the "Reached EOF" message.
        EXPECT_EQ("Reached EOF", parser->GetErrorMessage()) << "text: " << c.text;
    }
}

TEST(CsvParser, RowsAndFieldsHaveNoFixedLimit)
{
    std::string text;
    CsvRow expected;
    // Builds 500 fields of 0 to 149 characters on one line, all expected back unchanged.
    for (int i = 0; i < 500; ++i)
    {
        const std::string field(i % 150, char('a' + i % 26));
        text += (i ? "," : "") + field;
        expected.push_back(field);
    }
    auto parser = CsvParser::FromString(text + "\n");
    std::optional<CsvRow> row = parser->GetRow();
    ASSERT_TRUE(row);
    EXPECT_EQ(expected, *row);
}

TEST(CsvParser, OtherDelimitersAndRefusedOnes)
{
    // With ';' as the delimiter, a comma is ordinary text.
    auto semicolons = CsvParser::FromString("a;b,c\n", ';');
    EXPECT_EQ((Rows{{"a", "b,c"}}), ReadEveryRow(*semicolons));

    // Delimiters that clash with line ends, quoting or the zero that ends input make the parser
    // return no rows.
    for (char refused : {'\0', '\n', '\r', '"'})
    {
        auto parser = CsvParser::FromString("a,b\n", refused);
        EXPECT_FALSE(parser->GetRow());
        EXPECT_EQ("Supplied delimiter is not supported", parser->GetErrorMessage());
    }
}

TEST(CsvParser, HeaderOnlyWhenAsked)
{
    auto plain = CsvParser::FromString("name,age\nAnn,7\n");
    // Without the header flag, GetHeader returns null and sets an explanatory message.
    EXPECT_EQ(nullptr, plain->GetHeader());
    EXPECT_EQ("Cannot supply header, as current CsvParser object does not support header", plain->GetErrorMessage());

    auto withHeader = CsvParser::FromString("name,age\nAnn,7\n", ',', true);
    // The first GetRow skips past the header, which stays readable.
    EXPECT_EQ((Rows{{"Ann", "7"}}), ReadEveryRow(*withHeader));
    ASSERT_NE(nullptr, withHeader->GetHeader());
    EXPECT_EQ((CsvRow{"name", "age"}), *withHeader->GetHeader());
}

TEST(CsvParser, DestroyingTheHeaderClearsItAndReadingGoesOnWithData)
{
    auto parser = CsvParser::FromString("name,age\nAnn,7\nBob,9\n", ',', true);
    // GetHeader returns the header before any GetRow call.
    ASSERT_NE(nullptr, parser->GetHeader());
    parser->DestroyHeader();
    EXPECT_EQ(nullptr, parser->GetHeader()) << "the header is gone, and no data line takes its place";
    EXPECT_EQ("The header row was destroyed", parser->GetErrorMessage());
    // After DestroyHeader the data rows are still read, starting with Ann's row.
    EXPECT_EQ((Rows{{"Ann", "7"}, {"Bob", "9"}}), ReadEveryRow(*parser));

    // Destroyed after the first data row: the rest still comes as data.
    auto later = CsvParser::FromString("name,age\nAnn,7\nBob,9\n", ',', true);
    EXPECT_EQ((CsvRow{"Ann", "7"}), *later->GetRow());
    later->DestroyHeader();
    EXPECT_EQ((Rows{{"Bob", "9"}}), ReadEveryRow(*later));
    EXPECT_EQ(nullptr, later->GetHeader());
}

TEST(CsvParser, ReadsFiles)
{
    const auto dir = FenmoorTest::MakeTempDir("csv");
    FenmoorTest::WriteFile(dir / "table.csv", "id,text\r\n1,\"one, two\"\r\n2,three");
    // The third argument turns on header handling; \r\n endings, a quoted comma and a last line
    // without a line feed are all read.
    auto parser = CsvParser::FromFile(dir / "table.csv", ',', true);
    EXPECT_EQ((Rows{{"1", "one, two"}, {"2", "three"}}), ReadEveryRow(*parser));
    EXPECT_EQ((CsvRow{"id", "text"}), *parser->GetHeader());

    auto missing = CsvParser::FromFile(dir / "missing.csv");
    EXPECT_FALSE(missing->GetRow());
    // The message appends the path and the system's error text.
    EXPECT_EQ("Error opening CSV file for reading: " + (dir / "missing.csv").string() + " : No such file or directory",
              missing->GetErrorMessage());

    auto unnamed = CsvParser::FromFile("");
    EXPECT_FALSE(unnamed->GetRow());
    // An empty path gives no rows and its own message.
    EXPECT_EQ("Supplied CSV file path is NULL", unnamed->GetErrorMessage());
}

TEST(CsvTable, HeaderRowsAndTrimming)
{
    LogCapture log;
    // Spaces and tabs around each field are trimmed, so " \t " becomes an empty field; rows may
    // have more fields than the header.
    ZUtil::CsvTable table(" id ,\tname\n1, a ,extra\n \t , b\t");
    std::vector<std::string> header, row;
    ASSERT_TRUE(table.ReadHeader(header));
    EXPECT_EQ((std::vector<std::string>{"id", "name"}), header);
    ASSERT_TRUE(table.ReadRow(row));
    EXPECT_EQ((std::vector<std::string>{"1", "a", "extra"}), row);
    ASSERT_TRUE(table.ReadRow(row));
    EXPECT_EQ((std::vector<std::string>{"", "b"}), row);
    // At the end ReadRow returns false and clears the row, and nothing is logged.
    EXPECT_FALSE(table.ReadRow(row));
    EXPECT_TRUE(row.empty());
    EXPECT_FALSE(table.ReadHeader(header)) << "the header can only be the first read";
    EXPECT_TRUE(log.entries.empty()) << "the end of the text is not an error";
}

TEST(CsvTable, RowsAsMaps)
{
    std::vector<std::string> header;
    std::vector<ZUtil::CsvMapRow> rows;
    // The header has a duplicate "name", and the second line has only one field.
    ZUtil::ParseCsvAsMaps("name,age,name\nAnn\nBob,9,Robert\n", header, rows);
    EXPECT_EQ((std::vector<std::string>{"name", "age", "name"}), header);
    ASSERT_EQ(2u, rows.size());
    // Keys without a field map to an empty string, and the duplicate key appears once.
    EXPECT_EQ((ZUtil::CsvMapRow{{"name", ""}, {"age", ""}}), rows[0]) << "a short row leaves the rest empty";
    EXPECT_EQ((ZUtil::CsvMapRow{{"name", "Robert"}, {"age", "9"}}), rows[1]) << "the later duplicate wins";
}

TEST(CsvTable, DestroyingTheHeaderLeavesRowsWithoutKeys)
{
    ZUtil::CsvTable table("name,age\nAnn,7\nBob,9\n");
    std::vector<std::string> header;
    ZUtil::CsvMapRow row;
    ASSERT_TRUE(table.ReadHeader(header));
    ASSERT_TRUE(table.ReadRowAsMap(row));
    EXPECT_EQ((ZUtil::CsvMapRow{{"name", "Ann"}, {"age", "7"}}), row);
    // From here ReadRowAsMap still consumes rows but has no keys to attach fields to.
    table.DestroyHeader();
    ASSERT_TRUE(table.ReadRowAsMap(row));
    EXPECT_TRUE(row.empty());
    std::vector<std::string> fields;
    EXPECT_FALSE(table.ReadRow(fields)) << "Bob's row was read once, as data";
    EXPECT_FALSE(table.ReadHeader(header));

    ZUtil::CsvTable unread("a,b\n");
    unread.DestroyHeader();  // before any read: nothing to destroy
    // ReadHeader still works because nothing had been read yet.
    ASSERT_TRUE(unread.ReadHeader(header));
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), header);
}

TEST(CsvTable, FirstLineIsDataWithoutReadHeader)
{
    ZUtil::CsvTable table("a,b\nc,d\n");
    std::vector<std::string> row, header{"untouched"};
    ASSERT_TRUE(table.ReadRow(row));
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), row);
    // Once a data row is read the header can no longer be taken, and the vector is left as it was.
    EXPECT_FALSE(table.ReadHeader(header));
    EXPECT_EQ((std::vector<std::string>{"untouched"}), header);
}

TEST(CsvTable, WholeTexts)
{
    std::vector<std::string> header{"stale"};
    Rows rows{{"stale"}};
    // Both output vectors are replaced, not appended to, so the stale entries are gone.
    ZUtil::ParseCsv("", header, rows);
    EXPECT_EQ((std::vector<std::string>{""}), header) << "an empty text is one empty line";
    EXPECT_TRUE(rows.empty());

    // A quoted field may span lines, even in the last row with no final line feed.
    ZUtil::ParseCsv("x,y\n1,2\n3,\"4\n5\"", header, rows);
    EXPECT_EQ((std::vector<std::string>{"x", "y"}), header);
    EXPECT_EQ((Rows{{"1", "2"}, {"3", "4\n5"}}), rows);
}
