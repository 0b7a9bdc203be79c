/*
 * Tests SaveDatabase's encryption key and its transaction rules. The key is the key text followed
 * by the file's name without its folder. The key text is a built-in default, or
 * FENMOOR_SAVE_KEY_TEXT when that is set and not empty. Renaming a file therefore makes it
 * unreadable under its new name, and opening it then sets it aside and starts empty. Settings adds
 * a small key-value table through GetDb, and CanOpenWith tries a key directly through the
 * SQLCipher C API.
 */
#include "SQLite3/Db.h"
#include "SQLite3/SQLite3Exception.h"
#include "SQLite3/SaveDatabase.h"
#include "SQLite3/SaveDatabaseKey.h"
#include "SQLite3/Statement.h"
#include "LogCapture.h"
#include "TestFolders.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <cstdlib>

namespace fs = std::filesystem;
using ZEngine::SaveDatabase;
using FenmoorTest::LogCapture;

namespace
{
    // The test expects this to be the built-in key text, 63 characters long.
    const char* const DefaultKeyText = "ySbXLIA6W1VeqzRBD0sJBG2tyFipeX9pXHYN6CY39j00zawr5v0Puaekpcaicc1";

    // A store with one table, as the stores built on SaveDatabase have.
    class Settings : public SaveDatabase
    {
    public:
        explicit Settings(const fs::path& path) : SaveDatabase(path)
        {
            GetDb()->Execute("CREATE TABLE IF NOT EXISTS kv (k TEXT PRIMARY KEY, v TEXT);");
        }

        void Set(const std::string& key, const std::string& value)
        {
            GetDb()->Prepare("INSERT OR REPLACE INTO kv VALUES (?, ?);")->ExecuteWith(key, value);
        }

        std::string Get(const std::string& key)
        {
            auto select = GetDb()->Prepare("SELECT v FROM kv WHERE k = ?;");
            select->Bind(1, key);
            // "<absent>" stands for a missing row, so tests can compare it like any value.
            return select->Step() == SQLITE_ROW ? select->GetString(0) : "<absent>";
        }
    };

    bool CanOpenWith(const fs::path& path, const std::string& key)
    {
        sqlite3* handle = nullptr;
        // The file is opened read-only, so a check never alters the file.
        sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_key(handle, key.data(), int(key.size()));
        // Reading sqlite_master forces the first page to be read through the key, so a key that
        // does not fit makes this call fail.
        const int result = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
        sqlite3_close(handle);
        return result == SQLITE_OK;
    }
}

TEST(SaveDatabase, KeyIsTheKeyTextFollowedByTheFileName)
{
    // Environment settings persist across the tests of one process, so each test that needs the
    // default clears the variable first.
    unsetenv("FENMOOR_SAVE_KEY_TEXT");
    EXPECT_EQ(DefaultKeyText, ZEngine::GetSaveKeyText());
    EXPECT_EQ(63u, ZEngine::GetSaveKeyText().size());
    // Only the file name is appended; the folder part of the path is dropped.
    EXPECT_EQ(std::string(DefaultKeyText) + "persistent-data.db",
              ZEngine::MakeSaveKey(fs::path("/some/data/folder/persistent-data.db")));
    // The literal is split because \xA9c would be read as one hex escape; the UTF-8 bytes of the
    // name are appended unchanged.
    EXPECT_EQ(std::string(DefaultKeyText) + "sp\xC3\xA9" "cial.db", ZEngine::MakeSaveKey("sp\xC3\xA9" "cial.db"));

    setenv("FENMOOR_SAVE_KEY_TEXT", "FromTheEnvironment", 1);
    EXPECT_EQ("FromTheEnvironmentplatform-data.db", ZEngine::MakeSaveKey("x/platform-data.db"));
    setenv("FENMOOR_SAVE_KEY_TEXT", "", 1);
    EXPECT_EQ(DefaultKeyText, ZEngine::GetSaveKeyText()) << "an empty setting keeps the default";
}

TEST(SaveDatabase, NewStoreIsEncryptedWithItsOwnKey)
{
    unsetenv("FENMOOR_SAVE_KEY_TEXT");
    const auto dir = FenmoorTest::MakeTempDir("save");
    const fs::path path = dir / "achievements-data.db";
    {
        Settings store(path);
        store.Set("a", "1");
        store.Commit();
    }
    EXPECT_TRUE(CanOpenWith(path, std::string(DefaultKeyText) + "achievements-data.db"));
    // The same key text with another file's name fails, because the name is part of the key.
    EXPECT_FALSE(CanOpenWith(path, std::string(DefaultKeyText) + "platform-data.db"));
    EXPECT_FALSE(CanOpenWith(path, ""));
}

TEST(SaveDatabase, KeyTextFromTheEnvironmentMakesDifferentFiles)
{
    const auto dir = FenmoorTest::MakeTempDir("save");
    const fs::path path = dir / "persistent-data.db";
    setenv("FENMOOR_SAVE_KEY_TEXT", "AnotherBuildsText", 1);
    {
        Settings store(path);
        store.Set("a", "1");
        store.Commit();
    }
    EXPECT_TRUE(CanOpenWith(path, "AnotherBuildsTextpersistent-data.db"));
    // The default key text no longer opens a file made with another text.
    EXPECT_FALSE(CanOpenWith(path, std::string(DefaultKeyText) + "persistent-data.db"));
    {
        Settings store(path);
        // The store reopens because the environment still holds the same text.
        EXPECT_EQ("1", store.Get("a"));
    }
}

TEST(SaveDatabase, OnlyCommittedChangesSurvive)
{
    const auto dir = FenmoorTest::MakeTempDir("save");
    const fs::path path = dir / "persistent-data.db";
    {
        Settings store(path);
        store.Set("kept", "1");
        store.Commit();
        store.Set("lost on close", "2");
        // Overwriting a committed value without committing must not survive closing either.
        store.Set("kept", "changed but not committed");
    }
    {
        Settings store(path);
        EXPECT_EQ("1", store.Get("kept"));
        EXPECT_EQ("<absent>", store.Get("lost on close"));

        store.Set("undone", "3");
        store.Rollback();
        // The rollback undoes only what was set since the last commit.
        EXPECT_EQ("<absent>", store.Get("undone"));
        // Still inside a transaction after the rollback: this one commits.
        store.Set("after rollback", "4");
        store.Commit();
        store.Commit();  // an empty commit is fine
    }
    Settings store(path);
    EXPECT_EQ("4", store.Get("after rollback"));
}

TEST(SaveDatabase, SecondStoreOnTheSameFileFailsWhileTheFirstHoldsTheLock)
{
    const auto dir = FenmoorTest::MakeTempDir("save");
    const fs::path path = dir / "platform-data.db";
    Settings first(path);
    first.Set("a", "1");
    first.Commit();
    try
    {
        // As the test expects, this constructor fails while the first store still holds its
        // transaction on the file.
        SaveDatabase second(path);
        FAIL() << "the second store must not begin its transaction";
    }
    catch (const SQLite3::SQLite3Exception& e)
    {
        // SQLITE_BUSY is the lock conflict, not damage, so the file must not be set aside.
        EXPECT_EQ(SQLITE_BUSY, e.GetErrorCode());
    }
    // The first store keeps working after the refusal.
    first.Set("b", "2");
    first.Commit();
    EXPECT_EQ("2", first.Get("b"));
    EXPECT_TRUE(fs::exists(path));
}

TEST(SaveDatabase, StoreCopiedToAnotherNameStartsEmptyAndTheCopyIsKept)
{
    unsetenv("FENMOOR_SAVE_KEY_TEXT");
    const auto dir = FenmoorTest::MakeTempDir("save");
    {
        Settings store(dir / "persistent-data.db");
        store.Set("progress", "level 9");
        store.Commit();
    }
    fs::rename(dir / "persistent-data.db", dir / "platform-data.db");

    LogCapture log;
    {
        Settings store(dir / "platform-data.db");
        EXPECT_EQ("<absent>", store.Get("progress"));
    }
    // The key text must not appear in any logged message, including the warning about the copy set
    // aside.
    EXPECT_FALSE(log.Contains(DefaultKeyText));

    int movedAside = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("platform-data.db.corrupt-", 0) == 0)
        {
            ++movedAside;
            // The copy still opens with its old name's key, so it was moved without being changed.
            EXPECT_TRUE(CanOpenWith(entry.path(), std::string(DefaultKeyText) + "persistent-data.db"));
        }
    EXPECT_EQ(1, movedAside);
}

TEST(SaveDatabase, PlainStoreFromAnOlderBuildIsEncryptedInPlace)
{
    unsetenv("FENMOOR_SAVE_KEY_TEXT");
    const auto dir = FenmoorTest::MakeTempDir("save");
    const fs::path path = dir / "platform-data.db";
    {
        // The file is written through SQLite3::Db with an empty key, which this test treats as an
        // older build's file.
        auto plain = std::make_shared<SQLite3::Db>(path, "", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        plain->Execute("CREATE TABLE kv (k TEXT PRIMARY KEY, v TEXT); INSERT INTO kv VALUES ('width', '1280');"
                       "PRAGMA user_version = 2;");
    }
    // The first start converts the file and the second opens the converted one; the row and
    // user_version must survive both.
    for (int start = 0; start < 2; ++start)
    {
        Settings store(path);
        EXPECT_EQ("1280", store.Get("width"));
        auto version = store.GetDb()->Prepare("PRAGMA user_version;");
        ASSERT_EQ(SQLITE_ROW, version->Step());
        EXPECT_EQ(2, version->GetInt(0)) << "start " << start;
    }
    EXPECT_TRUE(CanOpenWith(path, std::string(DefaultKeyText) + "platform-data.db"));
    EXPECT_FALSE(CanOpenWith(path, ""));
}
