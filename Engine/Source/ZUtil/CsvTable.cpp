/*
 * Reads the held text with a CsvParser using ',' as the delimiter. The parser is created by
 * whichever of ReadHeader or ReadRow comes first, and that choice fixes whether the first line is
 * a header. Every field is trimmed of blanks and tabs, and m_Header keeps the trimmed names that
 * ReadRowAsMap uses as keys. Parser errors other than the normal end are logged at level 3.
 */
#include "ZUtil/CsvTable.h"
#include "ZLog/Log.h"

namespace ZUtil
{
    std::string TrimCsvField(const std::string& field)
    {
        // A field of only blanks and tabs becomes empty; " a b\t" becomes "a b".
        const size_t first = field.find_first_not_of(" \t");
        if (first == std::string::npos)
            return std::string();
        const size_t last = field.find_last_not_of(" \t");
        return field.substr(first, last - first + 1);
    }

    CsvTable::CsvTable(const std::string& text) : m_Text(text)
    {
        // The text is made to end with a line feed; empty text thus becomes one empty line, read
        // as a row holding one empty field.
        if (m_Text.empty() || m_Text.back() != '\n')
            m_Text.push_back('\n');
    }

    bool CsvTable::ReadHeader(std::vector<std::string>& header)
    {
        // An existing parser means reading has already begun, so no header can be read any more.
        if (m_Parser)
            return false;
        header.clear();
        m_Parser = CsvParser::FromString(m_Text, ',', true);
        const CsvRow* row = m_Parser->GetHeader();
        if (!row)
        {
            // The parser's message says why the header could not be read; the caller only sees
            // false.
            ZLog::Log::GetInstance()->Write(3, "", "CsvParser: " + m_Parser->GetErrorMessage());
            return false;
        }
        m_Header.clear();
        for (const std::string& field : *row)
            m_Header.push_back(TrimCsvField(field));
        header = m_Header;
        return true;
    }

    bool CsvTable::ReadRow(std::vector<std::string>& fields)
    {
        fields.clear();
        // Created without a header, so the first line comes back as a data row.
        if (!m_Parser)
            m_Parser = CsvParser::FromString(m_Text, ',', false);
        const std::optional<CsvRow> row = m_Parser->GetRow();
        if (!row)
        {
            // "Reached EOF" is the normal end of the text and is not logged.
            if (m_Parser->GetErrorMessage() != "Reached EOF")
                ZLog::Log::GetInstance()->Write(3, "", "CSV Parser: " + m_Parser->GetErrorMessage());
            return false;
        }
        fields.reserve(row->size());
        for (const std::string& field : *row)
            fields.push_back(TrimCsvField(field));
        return true;
    }

    bool CsvTable::ReadRowAsMap(CsvMapRow& row)
    {
        row.clear();
        std::vector<std::string> fields;
        if (!ReadRow(fields))
            return false;
        // Only the header's columns are filled: with header a, b and fields 1, 2, 3 the map is
        // a=1, b=2, and the 3 is dropped; with only the field 1, b is empty.
        for (size_t i = 0; i < m_Header.size(); ++i)
            row[m_Header[i]] = i < fields.size() ? fields[i] : std::string();
        return true;
    }

    void CsvTable::DestroyHeader()
    {
        m_Header.clear();
        // The parser's copy is destroyed as well, so it does not hand the old header back.
        if (m_Parser)
            m_Parser->DestroyHeader();
    }

    void CsvTable::ReadAll(std::vector<std::string>& header, std::vector<std::vector<std::string>>& rows)
    {
        header.clear();
        rows.clear();
        // When the header cannot be read, both outputs stay empty.
        if (!ReadHeader(header))
            return;
        std::vector<std::string> fields;
        // ReadRow clears fields before each row, so each pushed row holds only its own fields.
        while (ReadRow(fields))
            rows.push_back(fields);
    }

    void CsvTable::ReadAllAsMaps(std::vector<std::string>& header, std::vector<CsvMapRow>& rows)
    {
        header.clear();
        rows.clear();
        if (!ReadHeader(header))
            return;
        CsvMapRow row;
        while (ReadRowAsMap(row))
            rows.push_back(row);
    }

    void ParseCsv(const std::string& text, std::vector<std::string>& header,
                  std::vector<std::vector<std::string>>& rows)
    {
        // A temporary table is enough, since all rows are read in this one call.
        CsvTable(text).ReadAll(header, rows);
    }

    void ParseCsvAsMaps(const std::string& text, std::vector<std::string>& header, std::vector<CsvMapRow>& rows)
    {
        CsvTable(text).ReadAllAsMaps(header, rows);
    }
}
