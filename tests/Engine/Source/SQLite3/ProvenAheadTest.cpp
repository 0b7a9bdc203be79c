/*
 * Tests ProveAhead, TakeProvenAhead and DiscardProvenAhead. ProveAhead opens and proves a
 * connection ahead of time for one file, flags and key, and a later Db opening with the same three
 * takes it over. It can be taken only once. A different key, different flags or a different file
 * gets nullptr, while another spelling of the same path still matches. Files the proof cannot
 * read, locked files and folders are left unchanged and unlogged for the opening to handle, and
 * the fixture discards any leftover connection after each test.
 */
#include "SQLite3/Db.h"
#include "SQLite3/ProvenAhead.h"
#include "SQLite3/SQLite3Exception.h"
#include "SQLite3/Statement.h"
#include "DamagedFiles.h"
#include "LogCapture.h"
#include "TestFolders.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <memory>

namespace fs = std::filesystem;
using SQLite3::Db;
using FenmoorTest::LogCapture;

namespace
{
    constexpr int ReadWriteCreate = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const std::string Key = "proven-ahead-test-key-text:store.db";

    class SQLite3ProvenAhead : public ::testing::Test
    {
    protected:
        void TearDown() override { SQLite3::DiscardProvenAhead(); }
    };

    void MakeDatabase(const fs::path& path, const std::string& key)
    {
        auto db = std::make_shared<Db>(path, key, ReadWriteCreate);
        db->Execute("CREATE TABLE kv (k TEXT PRIMARY KEY, v TEXT); INSERT INTO kv VALUES ('level', '12');");
    }

    std::string Level(const std::shared_ptr<Db>& db)
    {
        auto select = db->Prepare("SELECT v FROM kv WHERE k = 'level';");
        return select->Step() == SQLITE_ROW ? select->GetString(0) : "<absent>";
    }

    int Tables(const std::shared_ptr<Db>& db)
    {
        auto count = db->Prepare("SELECT count(*) FROM sqlite_master;");
        return count->Step() == SQLITE_ROW ? count->GetInt(0) : -1;
    }

    bool StartsAsPlainSQLite(const fs::path& path)
    {
        return FenmoorTest::ReadFile(path).compare(0, 16, std::string("SQLite format 3\0", 16)) == 0;
    }
}

TEST_F(SQLite3ProvenAhead, TheStoresOpeningTakesTheProvenConnectionOnceAndOnlyForTheSameFileKeyAndFlags)
{
    const auto dir = FenmoorTest::MakeTempDir("proven");
    const fs::path path = dir / "store.db";
    MakeDatabase(path, Key);

    struct Case
    {
        const char* what;
        fs::path path;
        int flags;
        std::string key;
        bool taken;
    };
    // The cases run in order against one proven connection: the three mismatches leave it in
    // place, the fourth takes it, and the fifth finds it gone.
    const Case cases[] = {
        {"another key", path, ReadWriteCreate, Key + "x", false},
        {"other flags", path, SQLITE_OPEN_READWRITE, Key, false},
        {"another file", dir / "other.db", ReadWriteCreate, Key, false},
        {"the same file spelt otherwise", dir / "." / "store.db", ReadWriteCreate, Key, true},
        {"taken already", path, ReadWriteCreate, Key, false},
    };
    LogCapture log;
    ASSERT_TRUE(SQLite3::ProveAhead(path, ReadWriteCreate, Key));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.taken, SQLite3::TakeProvenAhead(c.path, c.flags, c.key) != nullptr);
    }

    // A store's own opening takes it, and reads through it.
    ASSERT_TRUE(SQLite3::ProveAhead(path, ReadWriteCreate, Key));
    auto db = std::make_shared<Db>(path, Key, ReadWriteCreate);
    EXPECT_EQ(nullptr, SQLite3::TakeProvenAhead(path, ReadWriteCreate, Key));
    EXPECT_EQ("12", Level(db));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(SQLite3ProvenAhead, AMissingFileStartsAsAnEmptyEncryptedDatabaseThatItsStoreTakesAsNew)
{
    const auto dir = FenmoorTest::MakeTempDir("proven");
    const fs::path path = dir / "store.db";
    LogCapture log;
    // A missing file with create leave is made as an empty encrypted database.
    ASSERT_TRUE(SQLite3::ProveAhead(path, ReadWriteCreate, Key));
    ASSERT_TRUE(fs::exists(path));
    EXPECT_FALSE(StartsAsPlainSQLite(path));

    auto db = std::make_shared<Db>(path, Key, ReadWriteCreate);
    // The opening has taken the connection, so none is left.
    EXPECT_EQ(nullptr, SQLite3::TakeProvenAhead(path, ReadWriteCreate, Key));
    db->Execute("CREATE TABLE kv (k TEXT PRIMARY KEY, v TEXT); INSERT INTO kv VALUES ('level', '3');");
    db.reset();
    EXPECT_EQ("3", Level(std::make_shared<Db>(path, Key, ReadWriteCreate)));

    // Without leave to create, or in a folder that is not there, nothing is
    // made.
    EXPECT_FALSE(SQLite3::ProveAhead(dir / "new.db", SQLITE_OPEN_READWRITE, Key));
    EXPECT_FALSE(SQLite3::ProveAhead(dir / "missing" / "new.db", ReadWriteCreate, Key));
    EXPECT_FALSE(fs::exists(dir / "new.db"));
    EXPECT_FALSE(fs::exists(dir / "missing"));
    EXPECT_TRUE(log.entries.empty());
}

// What the store's own opening must meet and handle (set aside, encrypt,
// report) is left to it untouched: the proof keeps nothing, changes nothing
// and says nothing, so each warning comes once, from the opening.
TEST_F(SQLite3ProvenAhead, FilesItCannotProveAreLeftAsTheyAreForTheStoresOwnOpening)
{
    using FenmoorTest::Damage;
    const auto dir = FenmoorTest::MakeTempDir("proven");
    const fs::path damaged = dir / "damaged.db";
    MakeDatabase(damaged, Key);
    FenmoorTest::DamageFile(damaged, Damage::TruncatedToHalf);
    const fs::path otherKey = dir / "other.db";
    MakeDatabase(otherKey, "some other key");
    const fs::path plain = dir / "plain.db";
    MakeDatabase(plain, "");
    const fs::path folder = dir / "folder.db";
    fs::create_directory(folder);

    for (const fs::path& path : {damaged, otherKey, plain, folder})
    {
        SCOPED_TRACE(path.filename().string());
        // A folder has no bytes to compare, so empty text is used for it.
        const std::string before = fs::is_directory(path) ? "" : FenmoorTest::ReadFile(path);
        LogCapture log;
        // The proof fails and keeps nothing to take.
        EXPECT_FALSE(SQLite3::ProveAhead(path, ReadWriteCreate, Key));
        EXPECT_EQ(nullptr, SQLite3::TakeProvenAhead(path, ReadWriteCreate, Key));
        if (!fs::is_directory(path))
        {
            EXPECT_EQ(before, FenmoorTest::ReadFile(path));
        }
        EXPECT_TRUE(log.entries.empty());
    }

    // The openings then do what they always did: a new database in place of
    // the damaged one and the one under another key, the plain one encrypted
    // with its data.
    LogCapture log;
    // Only the openings log, each moving its file aside and starting an empty database.
    EXPECT_EQ(0, Tables(std::make_shared<Db>(damaged, Key, ReadWriteCreate)));
    EXPECT_EQ(0, Tables(std::make_shared<Db>(otherKey, Key, ReadWriteCreate)));
    EXPECT_TRUE(log.Contains(damaged.string() + " is damaged or no database under its key; moved it aside"));
    EXPECT_TRUE(log.Contains(otherKey.string() + " is damaged or no database under its key; moved it aside"));
    // The plain file keeps its data and is now encrypted.
    EXPECT_EQ("12", Level(std::make_shared<Db>(plain, Key, ReadWriteCreate)));
    EXPECT_FALSE(StartsAsPlainSQLite(plain));
}

TEST_F(SQLite3ProvenAhead, ALockedFileIsNotProvenAndAConnectionNeverTakenIsClosed)
{
    const auto dir = FenmoorTest::MakeTempDir("proven");
    const fs::path path = dir / "store.db";
    MakeDatabase(path, Key);
    {
        auto holder = std::make_shared<Db>(path, Key, ReadWriteCreate);
        holder->Execute("BEGIN EXCLUSIVE; INSERT INTO kv VALUES ('x', 'y');");
        LogCapture log;
        // A locked file is not proven, and the failed proof writes no log entry.
        EXPECT_FALSE(SQLite3::ProveAhead(path, ReadWriteCreate, Key));
        EXPECT_TRUE(log.entries.empty());
        holder->Execute("ROLLBACK;");
    }

    // A proven connection left over holds no lock: another connection
    // writes, and after the discard nothing is left to take.
    ASSERT_TRUE(SQLite3::ProveAhead(path, ReadWriteCreate, Key));
    // The ./ spelling with plain READWRITE flags opens a separate connection, which writes under
    // an exclusive lock while the proven one is still open.
    auto writer = std::make_shared<Db>(dir / "." / "store.db", Key, SQLITE_OPEN_READWRITE);
    writer->Execute("BEGIN EXCLUSIVE; INSERT INTO kv VALUES ('x', 'y'); COMMIT;");
    // The discard returns the number of connections it dropped, here the single one that was never
    // taken.
    EXPECT_EQ(1u, SQLite3::DiscardProvenAhead());
    EXPECT_EQ(nullptr, SQLite3::TakeProvenAhead(path, ReadWriteCreate, Key));
}
