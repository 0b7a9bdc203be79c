#include "TestFolders.h"

#include "ZAchievements/DummyAchievementManager.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
    TEST(DummyAchievementManager, IsNeverAvailableAndIgnoresRequests)
    {
        const auto dir = FenmoorTest::MakeTempDir("achievements");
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
            EXPECT_TRUE(manager.GetSaveData().RecordProgress({"door"}, {}));
        }
        ZAchievement::AchievementSaveData store(dir);
        EXPECT_FALSE(store.IsAchievementUnknown("door"));
    }
}
