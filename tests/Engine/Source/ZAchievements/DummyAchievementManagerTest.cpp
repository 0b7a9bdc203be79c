/*
 * Tests how the achievement manager treats its on-disk store and every request it gets. The first
 * test goes through the factory with a null first argument and checks that each query answers
 * false and each request does nothing. The other tests build DummyAchievementManager directly.
 * They check that it opens achievements-data.db in the given folder when made and lets go of it
 * when destroyed. They also check that a damaged store is set aside and replaced, and that an
 * unusable path leaves it working with no store, each case logged at level 2.
 */
#include "DamagedFiles.h"
#include "LogCapture.h"
#include "TestFolders.h"

#include "ZAchievements/DummyAchievementManager.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
    TEST(DummyAchievementManager, IsNeverAvailableAndIgnoresRequests)
    {
        const auto dir = FenmoorTest::MakeTempDir("achievements");
        // A fresh temp folder per test keeps one test's store from being seen by another.
        auto manager = ZAchievement::CreateAchievementManager(nullptr, dir);
        EXPECT_FALSE(manager->IsAvailable());
        EXPECT_FALSE(manager->IsSignedIn());
        manager->ToggleSignIn();
        EXPECT_FALSE(manager->IsSignedIn());
        manager->ShowAchievements();
        manager->ShowLeaderboard("fastest");
        manager->ReportAchievementProgress(1, 100);
        manager->ReportScore(1, 2, 3);
        manager->SetPopupCorner(2);
        EXPECT_FALSE(manager->IsAchievementUnlocked(1, 100));
        // The extremes matter: ConvertScore must hand back even the minimum and maximum of int64_t
        // unchanged, so no arithmetic may touch the value.
        for (int64_t score : {int64_t(0), int64_t(-5), std::numeric_limits<int64_t>::min(),
                              std::numeric_limits<int64_t>::max()})
            EXPECT_EQ(score, manager->ConvertScore(score));
    }

    // The manager opens its store at start and releases it at the end: the
    // file exists, and another store may open it afterwards.
    TEST(DummyAchievementManager, HoldsTheStoreForItsLifetime)
    {
        const auto dir = FenmoorTest::MakeTempDir("achievements");
        {
            ZAchievement::DummyAchievementManager manager(dir);
            EXPECT_TRUE(std::filesystem::is_regular_file(dir / "achievements-data.db"));
            ASSERT_NE(nullptr, manager.GetSaveData());
            EXPECT_TRUE(manager.GetSaveData()->RecordProgress({"door"}, {}));
        }
        // This second store opens only after the manager's scope has ended, so it shows the file
        // was released. "door" is known because RecordProgress wrote it through the manager.
        ZAchievement::AchievementSaveData store(dir);
        EXPECT_FALSE(store.IsAchievementUnknown("door"));
    }

    // A damaged store is set aside and a new one serves; a path that cannot
    // hold a store leaves the manager without one, and it works on.
    TEST(DummyAchievementManager, DamagedOrUnusableStoreNeverStopsIt)
    {
        const auto dir = FenmoorTest::MakeTempDir("achievements");
        {
            ZAchievement::AchievementSaveData store(dir);
            // Forty entries, each name padded by 40 characters, give the file enough recorded
            // content for the damage to reach it.
            for (int i = 0; i < 40; ++i)
                store.RecordProgress({"achievement-" + std::to_string(i) + std::string(40, 'x')}, {{"fastest", i}});
        }
        FenmoorTest::DamageFile(dir / "achievements-data.db", FenmoorTest::Damage::TruncatedAndChanged);
        {
            FenmoorTest::LogCapture log;
            ZAchievement::DummyAchievementManager manager(dir);
            ASSERT_NE(nullptr, manager.GetSaveData());
            // An achievement written before the damage is unknown now, so the manager is using a
            // new, empty store and not the damaged one.
            EXPECT_TRUE(manager.GetSaveData()->IsAchievementUnknown("achievement-1" + std::string(40, 'x')));
            // The level 2 log line names a path starting with achievements-data.db.corrupt-, where
            // the damaged file was set aside.
            EXPECT_TRUE(log.Contains(2, (dir / "achievements-data.db.corrupt-").string()));
        }

        const auto blocked = FenmoorTest::MakeTempDir("achievements");
        // A folder with the store's file name makes that path impossible to open as a store.
        std::filesystem::create_directory(blocked / "achievements-data.db");
        FenmoorTest::LogCapture log;
        auto manager = ZAchievement::CreateAchievementManager(nullptr, blocked);
        EXPECT_FALSE(manager->IsAchievementUnlocked(1, 100));
        EXPECT_EQ(nullptr, static_cast<ZAchievement::DummyAchievementManager&>(*manager).GetSaveData());
        EXPECT_TRUE(log.Contains(2, "Cannot use the store " + (blocked / "achievements-data.db").string()));
        // The blocking folder is still there: the manager neither removed nor renamed it.
        EXPECT_TRUE(std::filesystem::is_directory(blocked / "achievements-data.db"));
    }
}
