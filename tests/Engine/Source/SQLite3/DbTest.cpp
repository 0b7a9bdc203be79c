/*
 * Exercises the SQLite3 wrapper through databases in temporary folders: binding each value type
 * and reading it back, ExecuteWith and ForEachRow, the exceptions and log entries that failures
 * give, a statement outliving its Db pointer, and BackupTo under a key. Each test opens its own
 * Db, prepares statements from it and steps them. A statement is read only after Step has returned
 * SQLITE_ROW, and it is Reset before it is bound again. LogCapture gathers the log entries, whose
 * count, level, tag and text the failure test compares.
 */
#include "SQLite3/Db.h"
#include "SQLite3/SQLite3Exception.h"
#include "SQLite3/Statement.h"
#include "ZUtil/Angle.h"
#include "LogCapture.h"
#include "TestFolders.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <climits>
#include <stdexcept>

using SQLite3::Db;
using SQLite3::SQLite3Exception;
using SQLite3::Statement;
using FenmoorTest::LogCapture;

namespace
{
    // Every Db in these tests is opened with these flags; with SQLITE_OPEN_CREATE, a file that
    // does not yet exist is made.
    constexpr int ReadWriteCreate = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

    std::shared_ptr<Db> OpenPlain(const std::string& name = "plain.db")
    {
        // The empty key gives a database written without a key.
        return std::make_shared<Db>(FenmoorTest::MakeTempDir("db") / name, "", ReadWriteCreate);
    }

    // The single value the query returns, as text.
    std::string QueryText(const std::shared_ptr<Db>& db, const std::string& sql)
    {
        auto statement = db->Prepare(sql);
        // The SQL is streamed into the failure message, so a query that gives no row is named.
        EXPECT_EQ(SQLITE_ROW, statement->Step()) << sql;
        return statement->GetString(0);
    }
}

// Each case binds one value to the single parameter and inserts it. It then reads the value back
// by the new rowid, together with the storage class SQLite gave it.
TEST(SQLite3Statement, BindsAndReadsBackEveryType)
{
    auto db = OpenPlain();
    db->Execute("CREATE TABLE t (value);");
    auto insert = db->Prepare("INSERT INTO t VALUES (?);");
    auto select = db->Prepare("SELECT value, typeof(value) FROM t WHERE rowid = ?;");

    ZUtil::Angle angle;
    angle.SetRadians(1.25f);
    struct Case
    {
        std::function<void()> bind;
        const char* type;
        const char* text;
    };
    // Each case names the class typeof() must report and the text the value reads back as. Here
    // 9007199254740993 is 2^53+1, which a double cannot hold, so it only comes back intact if
    // stored as a 64-bit integer. A nullptr text marks the value with a zero byte inside, which is
    // compared with its length.
    const Case cases[] = {
        {[&] { insert->Bind(1, std::string("h\xC3\xA9llo")); }, "text", "h\xC3\xA9llo"},
        {[&] { insert->Bind(1, std::string("a\0b", 3)); }, "text", nullptr},
        {[&] { insert->Bind(1, -7); }, "integer", "-7"},
        {[&] { insert->Bind(1, UINT_MAX); }, "integer", "4294967295"},
        {[&] { insert->Bind(1, 9007199254740993LL); }, "integer", "9007199254740993"},
        {[&] { insert->Bind(1, int64_t(-9007199254740993)); }, "integer", "-9007199254740993"},
        {[&] { insert->Bind(1, 0.5f); }, "real", "0.5"},
        {[&] { insert->Bind(1, 0.1); }, "real", "0.1"},
        {[&] { insert->Bind(1, angle); }, "real", "1.25"},
    };
    for (const Case& c : cases)
    {
        c.bind();
        insert->Execute();
        // The cast makes the call resolve to the long long overload of Bind.
        select->Bind(1, static_cast<long long>(db->GetLastInsertRowId()));
        ASSERT_EQ(SQLITE_ROW, select->Step());
        EXPECT_EQ(c.type, select->GetString(1));
        if (c.text)
            EXPECT_EQ(c.text, select->GetString(0));
        else
            EXPECT_EQ(std::string("a\0b", 3), select->GetString(0)) << "texts keep their zero bytes";
        // Reset lets the same select be bound to the next rowid and stepped again on the next
        // pass.
        select->Reset();
    }

    // The typed getters over one row.
    auto row = db->Prepare("SELECT 42, 8589934592, 0.25, NULL, 'x' AS named;");
    ASSERT_EQ(SQLITE_ROW, row->Step());
    EXPECT_EQ(5, row->GetColumnCount());
    EXPECT_EQ("named", row->GetColumnName(4));
    EXPECT_EQ(42, row->GetInt(0));
    EXPECT_EQ(8589934592LL, row->GetInt64(1));
    EXPECT_FLOAT_EQ(0.25f, row->GetFloat(2));
    EXPECT_EQ("", row->GetString(3)) << "NULL reads as an empty text";
    // The select yields a single row, so the second Step reports SQLITE_DONE.
    EXPECT_EQ(SQLITE_DONE, row->Step());
}

TEST(SQLite3Statement, ExecuteWithBindsInOrderAndClearsAfterwards)
{
    auto db = OpenPlain();
    db->Execute("CREATE TABLE kv (key TEXT, value TEXT, merge INTEGER, pending INTEGER);");
    auto insert = db->Prepare("INSERT INTO kv VALUES (?, ?, ?, ?);");
    // ExecuteWith binds its arguments to parameters 1 to 4 in order; true and false are stored as
    // the integers 1 and 0.
    insert->ExecuteWith(std::string("volume"), std::string("0.5"), 2, true);
    insert->ExecuteWith(std::string("music"), std::string("1"), 0, false);
    insert->Execute();  // the bindings were cleared: a row of NULLs

    std::vector<std::string> rows;
    // quote() puts text in quotes and writes NULL as the bare word, so stored types and cleared
    // bindings can be told apart in one string.
    db->ForEachRow("SELECT quote(key), quote(value), quote(merge), quote(pending) FROM kv ORDER BY rowid;",
                   [&](const std::shared_ptr<Statement>& s) {
                       rows.push_back(s->GetString(0) + " " + s->GetString(1) + " " + s->GetString(2) + " " +
                                      s->GetString(3));
                   });
    EXPECT_EQ((std::vector<std::string>{"'volume' '0.5' 2 1", "'music' '1' 0 0", "NULL NULL NULL NULL"}), rows);
}

TEST(SQLite3Statement, ForEachRowVisitsEveryRowAndStartsOverAfterAThrowingCallback)
{
    auto db = OpenPlain();
    db->Execute("CREATE TABLE n (v); INSERT INTO n VALUES (1), (2), (3);");
    auto select = db->Prepare("SELECT v FROM n ORDER BY v;");

    select->ForEachRow(SQLite3::RowCallback());  // steps through, calls nothing

    std::vector<int> seen;
    const auto collect = [&](const std::shared_ptr<Statement>& s) {
        // The callback receives the very statement ForEachRow was called on.
        EXPECT_EQ(select, s);
        seen.push_back(s->GetInt(0));
        // Throwing at the second row leaves the statement part way through. The later ForEachRow
        // must still begin at row 1, as the expected 1, 2, 3 shows.
        if (seen.size() == 2)
            throw std::runtime_error("stop");
    };
    EXPECT_THROW(select->ForEachRow(collect), std::runtime_error);
    seen.clear();
    select->ForEachRow([&](const std::shared_ptr<Statement>& s) { seen.push_back(s->GetInt(0)); });
    EXPECT_EQ((std::vector<int>{1, 2, 3}), seen);
}

TEST(SQLite3Statement, FailuresThrowLoggedExceptionsWithSQLiteErrors)
{
    auto db = OpenPlain();
    db->Execute("CREATE TABLE u (v UNIQUE);");
    LogCapture log;

    try
    {
        db->Prepare("SELEKT 1;");
        FAIL() << "a syntax error must throw";
    }
    catch (const SQLite3Exception& e)
    {
        EXPECT_EQ(SQLITE_ERROR, e.GetErrorCode());
        EXPECT_EQ("near \"SELEKT\": syntax error", std::string(e.what()));
    }
    // The failed Prepare writes exactly one entry: level 3, no tag, and the exception text after
    // the prefix SQLite3Exception:.
    ASSERT_EQ(1u, log.entries.size());
    EXPECT_EQ(3, log.entries[0].level);
    EXPECT_EQ("", log.entries[0].tag);
    EXPECT_EQ("SQLite3Exception:near \"SELEKT\": syntax error", log.entries[0].message);

    // An empty text and a text holding only a comment both give no statement to compile, and both
    // throw with the same message.
    for (const std::string& nothing : {std::string(), std::string("  -- only a comment")})
    {
        try
        {
            db->Prepare(nothing);
            FAIL() << "a text without a statement must throw";
        }
        catch (const SQLite3Exception& e)
        {
            EXPECT_EQ("The SQL text holds no statement", std::string(e.what()));
        }
    }

    auto insert = db->Prepare("INSERT INTO u VALUES (?);");
    // The first 1 is stored; the second breaks the UNIQUE column.
    insert->ExecuteWith(1);
    try
    {
        insert->ExecuteWith(1);
        FAIL() << "a constraint failure must throw";
    }
    catch (const SQLite3Exception& e)
    {
        EXPECT_EQ(SQLITE_CONSTRAINT, e.GetErrorCode());
    }
    EXPECT_NO_THROW(insert->ExecuteWith(2)) << "a failed statement can be bound and run again";
    EXPECT_THROW(insert->Bind(2, 5), SQLite3Exception) << "parameter 2 does not exist";
    EXPECT_THROW(db->Execute("INSERT INTO missing VALUES (1);"), SQLite3Exception);

    // The absent folder is never made, so even with create leave the open fails with
    // SQLITE_CANTOPEN.
    const std::filesystem::path noFolder = FenmoorTest::MakeTempDir("db") / "absent" / "x.db";
    try
    {
        Db unopenable(noFolder, "", ReadWriteCreate);
        FAIL() << "a file in a missing folder cannot be opened";
    }
    catch (const SQLite3Exception& e)
    {
        EXPECT_EQ(SQLITE_CANTOPEN, e.GetErrorCode());
    }
}

TEST(SQLite3Statement, KeepsItsConnectionOpen)
{
    std::shared_ptr<Statement> statement;
    {
        auto db = OpenPlain();
        db->Execute("CREATE TABLE t (v); INSERT INTO t VALUES ('still here');");
        // The Db pointer leaves scope after this line. The statement must still step and read, so
        // it keeps the connection open on its own.
        statement = db->Prepare("SELECT v FROM t;");
    }
    ASSERT_EQ(SQLITE_ROW, statement->Step());
    EXPECT_EQ("still here", statement->GetString(0));
}

TEST(SQLite3Db, BackupCopiesTheWholeDatabase)
{
    const auto dir = FenmoorTest::MakeTempDir("backup");
    const std::string key = "backup key";
    // The source is written under a key and the copy is opened with that same key, so the check
    // also shows the backup reads under it.
    auto source = std::make_shared<Db>(dir / "source.db", key, ReadWriteCreate);
    source->Execute("CREATE TABLE t (v); INSERT INTO t VALUES ('a'), ('b'); PRAGMA user_version = 3;");

    source->BackupTo(dir / "copy.db", key);

    auto copy = std::make_shared<Db>(dir / "copy.db", key, ReadWriteCreate);
    EXPECT_EQ("a,b", QueryText(copy, "SELECT group_concat(v) FROM (SELECT v FROM t ORDER BY v);"));
    // user_version is kept in the database header, so its 3 shows that the whole file was copied
    // and not only the table rows.
    EXPECT_EQ("3", QueryText(copy, "PRAGMA user_version;"));
}
