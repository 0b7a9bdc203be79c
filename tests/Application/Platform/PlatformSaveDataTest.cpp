/*
 * Tests that PlatformSaveData keeps one WindowSettings row in an encrypted database in a given
 * folder, and that it creates or upgrades the gfx table according to the file's user_version. The
 * helpers build fixed sample settings and use ZEngine::SaveDatabase to write files in the schemas
 * of versions 1 to 3. Another helper reads back the CREATE statement that SQLite stored for gfx.
 * Each test works in its own temporary folder, and the save-and-reload tests show that a store
 * keeps only what was committed before it was destroyed.
 */
#include "Platform/PlatformSaveData.h"
#include "SQLite3/Db.h"
#include "SQLite3/SQLite3Exception.h"
#include "SQLite3/SaveDatabase.h"
#include "SQLite3/Statement.h"
#include "TestFolders.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

namespace fs = std::filesystem;
using namespace Fenmoor::Platform;

namespace
{
    // Sets every field explicitly, so two calls compare equal and a test can tell whether a load
    // touched the value it was given.
    WindowSettings Sample()
    {
        WindowSettings settings;
        settings.width = 1024;
        settings.height = 768;
        settings.fullscreen = false;
        settings.border = false;
        settings.aaLevel = 8;
        settings.vsync = false;
        return settings;
    }

    // An older program's file: the schema of the given version, one row.
    void WriteOldFile(const fs::path& folder, int version, const std::string& rowSql)
    {
        // Opened through SaveDatabase, not PlatformSaveData, so the current schema is not created
        // first; the name matches the file PlatformSaveData opens, as the raw open in the first
        // test shows.
        ZEngine::SaveDatabase store(folder / "platform-data.db");
        const auto db = store.GetDb();
        db->Execute("CREATE TABLE gfx(id INTEGER PRIMARY KEY,width INTEGER,height INTEGER,fullscreen INTEGER,"
                    "border INTEGER);");
        // Version 1 has five columns, 2 adds aaLevel (default 0) and 3 adds vSync (default 1), so
        // rowSql must give 5, 6 or 7 values to match.
        if (version >= 2)
            db->Execute("ALTER TABLE gfx ADD COLUMN aaLevel INTEGER DEFAULT 0;");
        if (version >= 3)
            db->Execute("ALTER TABLE gfx ADD COLUMN vSync INTEGER DEFAULT 1;");
        db->Execute(rowSql);
        // The user_version written here is what the next PlatformSaveData open reads, as the
        // upgrade tests show, for example 1 becomes 3 and 7 is kept.
        db->Execute("PRAGMA user_version = " + std::to_string(version) + ";");
        store.Commit();
    }

    // Returns the CREATE statement text, or an empty string when no gfx table exists, because the
    // row callback then never runs.
    std::string GfxSchema(PlatformSaveData& store)
    {
        std::string sql;
        store.GetDb()->ForEachRow("SELECT sql FROM sqlite_master WHERE name = 'gfx';",
                                  [&](const std::shared_ptr<SQLite3::Statement>& row) { sql = row->GetString(0); });
        return sql;
    }
}

TEST(PlatformSaveData, NewFileHasTheCurrentSchemaAndNoRow)
{
    const fs::path folder = FenmoorTest::MakeTempDir("data");
    PlatformSaveData store(folder);
    EXPECT_EQ(3, store.GetUserVersion());
    // The comparison is on the exact stored text, tabs included, so any change to the whitespace
    // of the table's CREATE statement fails here.
    EXPECT_EQ("CREATE TABLE gfx(id\t\t\tINTEGER PRIMARY KEY,width\t\tINTEGER,height\t\tINTEGER,fullscreen\tINTEGER,"
              "border\t\tINTEGER, aaLevel\tINTEGER\t\tDEFAULT 0, vSync\tINTEGER\t\tDEFAULT 1)",
              GfxSchema(store));

    WindowSettings settings = Sample();
    // With no row, the load reports false and leaves the caller's values as they were.
    EXPECT_FALSE(store.LoadWindowSettings(settings));
    EXPECT_EQ(Sample(), settings);  // defaults and options stay in effect

    // The file is encrypted: it does not open without the store's key.
    sqlite3* plain = nullptr;
    // Opened without the key, the open itself succeeds because SQLite reads nothing yet; the first
    // query then finds no valid database header.
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2((folder / "platform-data.db").c_str(), &plain, SQLITE_OPEN_READONLY, nullptr));
    EXPECT_EQ(SQLITE_NOTADB, sqlite3_exec(plain, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr));
    sqlite3_close(plain);
}

TEST(PlatformSaveData, CommittedSettingsComeBackAndUncommittedDoNot)
{
    const fs::path folder = FenmoorTest::MakeTempDir("data");
    WindowSettings large = Sample();
    // The largest 32-bit value and one above the signed 32-bit range check that the round trip
    // does not come back negative or cut short.
    large.width = 4294967295u;  // stored without sign
    large.aaLevel = 4000000000u;
    {
        PlatformSaveData store(folder);
        store.SaveWindowSettings(large);
        store.Commit();
        WindowSettings other = Sample();
        other.width = 640;
        // This save is never committed, so it is lost when the store goes out of scope and the
        // reload below sees the first one.
        store.SaveWindowSettings(other);
    }
    PlatformSaveData store(folder);
    WindowSettings loaded;
    EXPECT_TRUE(store.LoadWindowSettings(loaded));
    EXPECT_EQ(large, loaded);

    // Saving again replaces the one row.
    store.SaveWindowSettings(WindowSettings{});
    store.Commit();
    int rows = 0;
    store.GetDb()->ForEachRow("SELECT count(*) FROM gfx;",
                              [&](const std::shared_ptr<SQLite3::Statement>& row) { rows = row->GetInt(0); });
    EXPECT_EQ(1, rows);
}

TEST(PlatformSaveData, OlderFilesAreUpgradedKeepingTheirRow)
{
    const fs::path folder = FenmoorTest::MakeTempDir("data");
    // Five values fit the version 1 schema; the upgrade adds the two later columns with their
    // defaults.
    WriteOldFile(folder, 1, "INSERT INTO gfx VALUES (1, 1280, 720, 0, 1);");
    {
        PlatformSaveData store(folder);
        EXPECT_EQ(3, store.GetUserVersion());
        WindowSettings settings;
        ASSERT_TRUE(store.LoadWindowSettings(settings));
        EXPECT_EQ(1280u, settings.width);
        EXPECT_EQ(720u, settings.height);
        EXPECT_FALSE(settings.fullscreen);
        EXPECT_TRUE(settings.border);
        EXPECT_EQ(0u, settings.aaLevel);  // the added columns' defaults
        EXPECT_TRUE(settings.vsync);
    }

    const fs::path folder2 = FenmoorTest::MakeTempDir("data");
    // The six values include aaLevel 2; vSync is added by the upgrade with default 1, so vsync
    // reads as true.
    WriteOldFile(folder2, 2, "INSERT INTO gfx VALUES (1, 800, 600, 1, 0, 2);");
    PlatformSaveData store(folder2);
    WindowSettings settings;
    ASSERT_TRUE(store.LoadWindowSettings(settings));
    EXPECT_EQ(2u, settings.aaLevel);
    EXPECT_TRUE(settings.vsync);
    EXPECT_FALSE(settings.border);
}

TEST(PlatformSaveData, NullsReadAsZero)
{
    const fs::path folder = FenmoorTest::MakeTempDir("data");
    WriteOldFile(folder, 3, "INSERT INTO gfx VALUES (1, NULL, NULL, NULL, NULL, NULL, NULL);");
    PlatformSaveData store(folder);
    WindowSettings settings = Sample();
    // All flags are set true first, so reading them as false proves the NULL columns overwrote
    // them with zero; the load still returns true because a row exists.
    settings.fullscreen = settings.border = settings.vsync = true;
    ASSERT_TRUE(store.LoadWindowSettings(settings));
    EXPECT_EQ(0u, settings.width);
    EXPECT_EQ(0u, settings.aaLevel);
    EXPECT_FALSE(settings.fullscreen);
    EXPECT_FALSE(settings.border);
    EXPECT_FALSE(settings.vsync);
}

TEST(PlatformSaveData, NewerSchemaIsLeftAlone)
{
    const fs::path folder = FenmoorTest::MakeTempDir("data");
    {
        ZEngine::SaveDatabase store(folder / "platform-data.db");
        store.GetDb()->Execute("CREATE TABLE gfx(id INTEGER PRIMARY KEY,width INTEGER,height INTEGER,"
                               "fullscreen INTEGER,border INTEGER,aaLevel INTEGER,vSync INTEGER,hdr INTEGER);");
        store.GetDb()->Execute("INSERT INTO gfx VALUES (1, 640, 480, 0, 1, 0, 0, 1);");
        // A version above the current 3: the store must neither downgrade it nor drop the extra
        // hdr column, yet still load the columns it knows.
        store.GetDb()->Execute("PRAGMA user_version = 7;");
        store.Commit();
    }
    PlatformSaveData store(folder);
    EXPECT_EQ(7, store.GetUserVersion());
    EXPECT_NE(std::string::npos, GfxSchema(store).find("hdr INTEGER"));
    WindowSettings settings;
    ASSERT_TRUE(store.LoadWindowSettings(settings));
    EXPECT_EQ(640u, settings.width);
    EXPECT_FALSE(settings.vsync);
}
