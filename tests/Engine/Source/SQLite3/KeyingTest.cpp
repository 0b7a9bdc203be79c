/*
 * Checks what Db does with a key when it opens a file. A new file is created encrypted. A plain
 * database is encrypted in place and keeps its data. A file that will not read under the key
 * (keyed otherwise, overwritten with garbage, or damaged) is renamed to a store.db.corrupt- name
 * and replaced by an empty database. ProbeWith reads each result through the raw sqlite3 API, with
 * or without a key, and StartsAsPlainSQLite tells an unencrypted file by its header. LogCapture
 * pins down which warnings appear, at what level, and that no key text reaches them, while
 * read-only and keyless openings, locks and folders leave the files alone.
 */
#include "SQLite3/Db.h"
#include "SQLite3/Keying.h"
#include "SQLite3/SQLite3Exception.h"
#include "SQLite3/Statement.h"
#include "DamagedFiles.h"
#include "LogCapture.h"
#include "TestFolders.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

namespace fs = std::filesystem;
using SQLite3::Db;
using SQLite3::SQLite3Exception;
using FenmoorTest::LogCapture;

namespace
{
    constexpr int ReadWriteCreate = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // Its last characters match the file name, which log messages do contain.
    const std::string Key = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0store.db";

    std::string QueryText(const std::shared_ptr<Db>& db, const std::string& sql)
    {
        auto statement = db->Prepare(sql);
        // With no row, the helper returns a marker that no expected value equals, instead of
        // reading column 0.
        if (statement->Step() != SQLITE_ROW)
            return "<no row>";
        return statement->GetString(0);
    }

    // A database written without a key, with a table and a user_version.
    void MakePlainDatabase(const fs::path& path)
    {
        auto db = std::make_shared<Db>(path, "", ReadWriteCreate);
        db->Execute("CREATE TABLE kv (k TEXT PRIMARY KEY, v TEXT);"
                    "INSERT INTO kv VALUES ('sound', '1'), ('music', '0');"
                    "PRAGMA user_version = 7;");
    }

    void MakeKeyedDatabase(const fs::path& path, const std::string& key)
    {
        auto db = std::make_shared<Db>(path, key, ReadWriteCreate);
        db->Execute("CREATE TABLE kv (k TEXT PRIMARY KEY, v TEXT); INSERT INTO kv VALUES ('level', '12');");
    }

    bool StartsAsPlainSQLite(const fs::path& path)
    {
        const std::string bytes = FenmoorTest::ReadFile(path);
        // An unencrypted SQLite file begins with the 16 bytes "SQLite format 3" and a zero byte;
        // an encrypted one does not.
        return bytes.compare(0, 16, std::string("SQLite format 3\0", 16)) == 0;
    }

    // The result of reading the file through a fresh connection with key.
    int ProbeWith(const fs::path& path, const std::string& key)
    {
        sqlite3* handle = nullptr;
        // The file is opened read-only, so the probe cannot change it. sqlite3_key is applied only
        // for a non-empty key, which matches a file written without one.
        sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
        if (!key.empty())
            sqlite3_key(handle, key.data(), int(key.size()));
        // A wrong or missing key shows up when pages are read, so the query on sqlite_master is
        // what gives SQLITE_NOTADB or SQLITE_OK.
        const int result = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
        // The handle is closed before returning, so no probe connection stays on the file.
        sqlite3_close(handle);
        return result;
    }

    std::vector<std::string> FilesIn(const fs::path& dir)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        // Sorting puts store.db before any store.db.corrupt- file, and the tests index the names
        // by position.
        std::sort(names.begin(), names.end());
        return names;
    }
}

TEST(SQLite3Keying, NewFileIsCreatedEncryptedWithoutComplaint)
{
    const auto dir = FenmoorTest::MakeTempDir("key");
    LogCapture log;
    auto db = std::make_shared<Db>(dir / "store.db", Key, ReadWriteCreate);
    db->Execute("CREATE TABLE t (v); INSERT INTO t VALUES ('x');");
    // The only reference is dropped before the file on disk is inspected.
    db.reset();

    // Creating a new file under a key writes no log entry.
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FALSE(StartsAsPlainSQLite(dir / "store.db"));
    // Without the key the file is not a database; with the key it reads.
    EXPECT_EQ(SQLITE_NOTADB, ProbeWith(dir / "store.db", ""));
    EXPECT_EQ(SQLITE_OK, ProbeWith(dir / "store.db", Key));
}

TEST(SQLite3Keying, PlainDatabaseIsReallyEncryptedAndKeepsItsData)
{
    const auto dir = FenmoorTest::MakeTempDir("key");
    const fs::path path = dir / "store.db";
    MakePlainDatabase(path);
    ASSERT_TRUE(StartsAsPlainSQLite(path));

    LogCapture log;
    {
        // Opening a plain file under a key makes the key test fail. The file is then encrypted,
        // and this same connection still reads the old rows and user_version.
        auto db = std::make_shared<Db>(path, Key, ReadWriteCreate);
        EXPECT_EQ("music=0,sound=1", QueryText(db, "SELECT group_concat(k || '=' || v) FROM (SELECT * FROM kv ORDER BY k);"));
        EXPECT_EQ("7", QueryText(db, "PRAGMA user_version;"));
    }
    ASSERT_EQ(1u, log.entries.size()) << "only the failed key test is reported";
    EXPECT_EQ(2, log.entries[0].level);
    EXPECT_EQ("TryKey " + path.string() + " failed file is encrypted or is not a database", log.entries[0].message);

    // The file on disk is now encrypted: without the key it is no database.
    EXPECT_FALSE(StartsAsPlainSQLite(path));
    EXPECT_EQ(SQLITE_NOTADB, ProbeWith(path, ""));
    EXPECT_EQ(SQLITE_OK, ProbeWith(path, Key));
    EXPECT_EQ((std::vector<std::string>{"store.db"}), FilesIn(dir)) << "no copy is left behind";

    // And the next start opens it at once.
    log.entries.clear();
    auto again = std::make_shared<Db>(path, Key, ReadWriteCreate);
    EXPECT_EQ("7", QueryText(again, "PRAGMA user_version;"));
    EXPECT_TRUE(log.entries.empty());
}

TEST(SQLite3Keying, FileUnderAnotherKeyIsMovedAsideNotDeleted)
{
    const auto dir = FenmoorTest::MakeTempDir("key");
    const fs::path path = dir / "store.db";
    MakeKeyedDatabase(path, "some other key");
    // Saved so the renamed copy can be compared with it byte for byte.
    const std::string original = FenmoorTest::ReadFile(path);

    LogCapture log;
    auto db = std::make_shared<Db>(path, Key, ReadWriteCreate);
    EXPECT_EQ("0", QueryText(db, "SELECT count(*) FROM sqlite_master;")) << "a new, empty database";
    db->Execute("CREATE TABLE t (v);");
    db.reset();

    // The three entries come in order: the failed key test at level 2, the failed re-key at level
    // 3, and a level-2 entry naming where the file went.
    ASSERT_EQ(3u, log.entries.size());
    EXPECT_EQ(2, log.entries[0].level);
    // rfind from position 0 can only match at the start, so this checks a prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(0u, log.entries[0].message.rfind("TryKey " + path.string() + " failed ", 0));
    EXPECT_EQ(3, log.entries[1].level);
    EXPECT_EQ("TryReKey " + path.string() + " failed to re-key file is encrypted or is not a database",
              log.entries[1].message);
    EXPECT_EQ(2, log.entries[2].level);

    const std::vector<std::string> files = FilesIn(dir);
    ASSERT_EQ(2u, files.size());
    EXPECT_EQ("store.db", files[0]);
    EXPECT_EQ(0u, files[1].rfind("store.db.corrupt-", 0)) << files[1];
    EXPECT_EQ(original, FenmoorTest::ReadFile(dir / files[1])) << "the old file is kept byte for byte";
    EXPECT_NE(std::string::npos, log.entries[2].message.find(files[1]));
    // The moved file still opens under its own key, so nothing of its data is lost.
    EXPECT_EQ(SQLITE_OK, ProbeWith(dir / files[1], "some other key"));

    // Garbage is moved aside in the same way, beside the earlier one.
    FenmoorTest::WriteFile(path, std::string(5000, '\x5a'));
    // The Db is not kept; constructing it is enough to move the garbage aside and start a new
    // file, which makes three files.
    std::make_shared<Db>(path, Key, ReadWriteCreate);
    EXPECT_EQ(3u, FilesIn(dir).size());
}

TEST(SQLite3Keying, ReadOnlyOrKeylessConnectionsTestNothing)
{
    const auto dir = FenmoorTest::MakeTempDir("key");
    MakeKeyedDatabase(dir / "keyed.db", "some other key");
    MakePlainDatabase(dir / "plain.db");
    const std::string keyed = FenmoorTest::ReadFile(dir / "keyed.db");
    const std::string plain = FenmoorTest::ReadFile(dir / "plain.db");

    LogCapture log;
    // Opened read-only, the file is neither re-keyed nor moved, and reading it under the wrong key
    // throws.
    auto readOnly = std::make_shared<Db>(dir / "keyed.db", Key, SQLITE_OPEN_READONLY);
    EXPECT_THROW(readOnly->Execute("SELECT * FROM kv;"), SQLite3Exception) << "the wrong key still cannot read it";
    // With no key, the plain file opens as it is.
    auto keyless = std::make_shared<Db>(dir / "plain.db", "", ReadWriteCreate);
    EXPECT_EQ("7", QueryText(keyless, "PRAGMA user_version;"));
    readOnly.reset();
    keyless.reset();

    // Both files are unchanged byte for byte, and no corrupt copy was added.
    EXPECT_EQ(keyed, FenmoorTest::ReadFile(dir / "keyed.db"));
    EXPECT_EQ(plain, FenmoorTest::ReadFile(dir / "plain.db"));
    EXPECT_EQ(2u, FilesIn(dir).size());
    EXPECT_FALSE(log.Contains("TryKey"));
}

TEST(SQLite3Keying, LockedOrUnreadableFilesAreReportedNotDiscarded)
{
    const auto dir = FenmoorTest::MakeTempDir("key");
    const fs::path path = dir / "store.db";
    MakeKeyedDatabase(path, Key);

    // Another connection holds an exclusive lock: readers get SQLITE_BUSY.
    auto holder = std::make_shared<Db>(path, Key, ReadWriteCreate);
    // The exclusive transaction holds its lock until the ROLLBACK below.
    holder->Execute("BEGIN EXCLUSIVE; INSERT INTO kv VALUES ('x', 'y');");
    try
    {
        // A locked file must fail with SQLITE_BUSY, not be taken for damaged and moved aside.
        Db blocked(path, Key, ReadWriteCreate);
        FAIL() << "a locked file must not open";
    }
    catch (const SQLite3Exception& e)
    {
        EXPECT_EQ(SQLITE_BUSY, e.GetErrorCode());
    }
    holder->Execute("ROLLBACK;");
    holder.reset();
    // Only store.db remains, and it still reads under Key.
    EXPECT_EQ((std::vector<std::string>{"store.db"}), FilesIn(dir));
    EXPECT_EQ(SQLITE_OK, ProbeWith(path, Key));

    // A folder where the file should be cannot be opened at all.
    fs::create_directory(dir / "folder.db");
    // The folder makes the open throw, and it stays where it is rather than being renamed.
    EXPECT_THROW(Db(dir / "folder.db", Key, ReadWriteCreate), SQLite3Exception);
    EXPECT_TRUE(fs::is_directory(dir / "folder.db"));
}

TEST(SQLite3Keying, KeysNeverReachTheLog)
{
    const auto dir = FenmoorTest::MakeTempDir("key");
    MakePlainDatabase(dir / "plain.db");
    MakeKeyedDatabase(dir / "other.db", "some other key");

    LogCapture log;
    // Each opening takes a different logging path: re-keying a plain file, moving aside a file
    // under another key, and failing in a missing folder.
    std::make_shared<Db>(dir / "plain.db", Key, ReadWriteCreate);   // re-keyed
    std::make_shared<Db>(dir / "other.db", Key, ReadWriteCreate);   // moved aside
    EXPECT_THROW(std::make_shared<Db>(dir / "missing" / "x.db", Key, ReadWriteCreate), SQLite3Exception);

    // Something has to be logged, or the absence checks below would prove nothing.
    ASSERT_FALSE(log.entries.empty());
    EXPECT_FALSE(log.Contains(Key));
    // The first 20 characters are searched for on their own, since the full key ends with the file
    // name that messages contain.
    EXPECT_FALSE(log.Contains(Key.substr(0, 20)));
    EXPECT_FALSE(log.Contains("some other key"));
}

TEST(SQLite3Keying, StaleCopyFromAnInterruptedEncryptionIsReplaced)
{
    const auto dir = FenmoorTest::MakeTempDir("key");
    const fs::path path = dir / "store.db";
    MakePlainDatabase(path);
    // A store.db.rekey file already sits beside the store, as an encryption cut short would leave
    // it. TryReKey must still succeed, and FilesIn shows the file is gone.
    FenmoorTest::WriteFile(dir / "store.db.rekey", "half-written copy");

    ASSERT_TRUE(SQLite3::TryReKey(path, ReadWriteCreate, Key));
    auto db = std::make_shared<Db>(path, Key, ReadWriteCreate);
    // Both rows written by MakePlainDatabase survive the encryption.
    EXPECT_EQ("2", QueryText(db, "SELECT count(*) FROM kv;"));
    EXPECT_EQ((std::vector<std::string>{"store.db"}), FilesIn(dir));
}

TEST(SQLite3Keying, DamagedFileIsMovedAsideAndANewDatabaseStarts)
{
    using FenmoorTest::Damage;
    struct Case
    {
        Damage damage;
        bool keyed;
    };
    // A store truncated to half fails at its first read; one whose later
    // pages are changed opens and reads its first page, and fails only when
    // those pages are read. (A plain file has no page checksums: only its
    // truncation is sure to show.)
    for (const Case& c : {Case{Damage::TruncatedToHalf, true}, Case{Damage::Page2Changed, true},
                          Case{Damage::TruncatedAndChanged, true}, Case{Damage::TruncatedToHalf, false}})
    {
        // The trace adds 10 for the unkeyed case, so each of the four cases is told apart.
        SCOPED_TRACE(int(c.damage) + (c.keyed ? 0 : 10));
        const auto dir = FenmoorTest::MakeTempDir("damaged");
        const fs::path path = dir / "store.db";
        {
            // Twelve rows of over 300 bytes each give the file pages beyond the first for the
            // damage to reach.
            auto db = std::make_shared<Db>(path, c.keyed ? Key : "", ReadWriteCreate);
            db->Execute("CREATE TABLE kv (k TEXT PRIMARY KEY, v TEXT);");
            for (int i = 0; i < 12; ++i)
                db->Execute("INSERT INTO kv VALUES ('k" + std::to_string(i) + "', '" + std::string(300, 'v') + "');");
        }
        FenmoorTest::DamageFile(path, c.damage);
        const std::string damaged = FenmoorTest::ReadFile(path);

        LogCapture log;
        // The store is always opened with Key, so the unkeyed file also goes through the key test.
        auto db = std::make_shared<Db>(path, Key, ReadWriteCreate);
        EXPECT_EQ("0", QueryText(db, "SELECT count(*) FROM sqlite_master;")) << "a new, empty database";
        db->Execute("CREATE TABLE t (v); INSERT INTO t VALUES (1);");
        db.reset();

        const std::vector<std::string> files = FilesIn(dir);
        ASSERT_EQ(2u, files.size());
        EXPECT_EQ("store.db", files[0]);
        EXPECT_EQ(0u, files[1].rfind("store.db.corrupt-", 0)) << files[1];
        EXPECT_EQ(damaged, FenmoorTest::ReadFile(dir / files[1])) << "the damaged file is kept byte for byte";
        EXPECT_TRUE(log.Contains(2, (dir / files[1]).string())) << "the warning names where the file went";
        // The new store.db reads under Key.
        EXPECT_EQ(SQLITE_OK, ProbeWith(path, Key));
    }
}
