#include "Framework/Settings/PersistentDataStore.h"
#include "GLTestContext.h"
#include "GameRig.h"
#include "LogCapture.h"
#include "Platform/StoresProvenAhead.h"
#include "SQLite3/ProvenAhead.h"
#include "SQLite3/SaveDatabaseKey.h"
#include "TestFolders.h"
#include "ZAchievements/AchievementSaveData.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

namespace fs = std::filesystem;

// The main routine proves the stores the application opens while the
// graphics driver loads. A proof the application does not take is a key
// derived for nothing (and a connection held until the start ends): both
// stores are proven, under the names the application opens them by, and it
// takes every one.
TEST(StoresProvenAhead, TheApplicationTakesEveryStoreProvenAheadOfIt)
{
    FENMOOR_REQUIRE_DISPLAY();
    SQLite3::DiscardProvenAhead();
    const auto Take = [](const fs::path& path) {
        return SQLite3::TakeProvenAhead(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, ZEngine::MakeSaveKey(path));
    };
    const char* const names[] = {ZAchievement::AchievementSaveData::FileName, App::PersistentDataStore::FileName};

    const fs::path folder = FenmoorTest::MakeTempDir("proven");
    Fenmoor::Platform::ProveApplicationStoresAhead(folder);
    for (const char* name : names)
        EXPECT_NE(nullptr, Take(folder / name)) << name;
    EXPECT_EQ(0u, SQLite3::DiscardProvenAhead());

    FenmoorTest::LogCapture log;
    GameTest::GameRig rig(GameTest::SmallWindow(), true);
    EXPECT_EQ(0u, SQLite3::DiscardProvenAhead());
    for (const char* name : names)
        EXPECT_TRUE(fs::exists(rig.DataFolder() / name)) << name;
    EXPECT_FALSE(log.Contains("SQLite3Exception"));
}
