#pragma once
#include "ZAchievements/AchievementSaveData.h"
#include "ZAchievements/IAchievementManager.h"

namespace ZAchievement
{
    // The PC has no achievements service: every query answers false and
    // every request is ignored. The local store is still opened (migrated,
    // compacted and committed) at start and closed at the end; a damaged
    // store is set aside and started anew, and one that cannot be used is
    // left out with a warning (ZEngine::OpenSaveDatabase).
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

        // Null when the store could not be used.
        AchievementSaveData* GetSaveData() { return m_SaveData.get(); }

    private:
        std::unique_ptr<AchievementSaveData> m_SaveData;
    };
}
