#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace ZEngine { class Application; }

namespace ZAchievement
{
    // An achievements and leaderboards service: its screens, signing in and
    // out, and whether it is there at all. The menus' achievement,
    // leaderboard and sign-in buttons call it.
    class IAchievementManager
    {
    public:
        virtual ~IAchievementManager() = default;

        virtual void ShowAchievements() = 0;
        virtual void ShowLeaderboard(const std::string& leaderboard) = 0;
        virtual void ReportAchievementProgress(int32_t achievementId, int32_t percent) = 0;
        virtual void ReportScore(int32_t leaderboardId, int32_t scoreLow, int32_t scoreHigh) = 0;
        virtual bool IsSignedIn() const = 0;
        virtual bool IsAvailable() const = 0;
        virtual void ToggleSignIn() = 0;
        // The score as the service ranks it.
        virtual int64_t ConvertScore(int64_t score) const = 0;
        virtual void SetPopupCorner(int32_t corner) = 0;
        virtual bool IsAchievementUnlocked(int32_t achievementId, int32_t percent) const = 0;
    };

    // The store lives in dataDirectory (the application's data folder); the
    // application itself is not used.
    std::unique_ptr<IAchievementManager> CreateAchievementManager(ZEngine::Application* application,
                                                                  const std::filesystem::path& dataDirectory);
}
