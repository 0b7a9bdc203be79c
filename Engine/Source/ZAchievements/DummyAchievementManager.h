#pragma once
#include "ZAchievements/AchievementSaveData.h"
#include "ZAchievements/IAchievementManager.h"

namespace ZAchievement
{
    // The PC has no achievements service: every query answers false and
    // every request is ignored. The local store is still opened (migrated,
    // compacted and committed) at start and closed at the end.
    class DummyAchievementManager : public IAchievementManager
    {
    public:
        explicit DummyAchievementManager(const std::filesystem::path& dataDirectory);

        void ShowAchievements() override {}
        void ShowLeaderboard(const std::string&) override {}
        void ReportAchievementProgress(int32_t, int32_t) override {}
        void ReportScore(int32_t, int32_t, int32_t) override {}
        bool IsSignedIn() const override { return false; }
        bool IsAvailable() const override { return false; }
        void ToggleSignIn() override {}
        int64_t ConvertScore(int64_t score) const override { return score; }
        void SetPopupCorner(int32_t) override {}
        bool IsAchievementUnlocked(int32_t, int32_t) const override { return false; }

        AchievementSaveData& GetSaveData() { return m_SaveData; }

    private:
        AchievementSaveData m_SaveData;
    };
}
