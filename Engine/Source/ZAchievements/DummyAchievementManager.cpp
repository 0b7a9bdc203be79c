#include "ZAchievements/DummyAchievementManager.h"

namespace ZAchievement
{
    std::unique_ptr<IAchievementManager> CreateAchievementManager(ZEngine::Application* /*application*/,
                                                                  const std::filesystem::path& dataDirectory)
    {
        return std::make_unique<DummyAchievementManager>(dataDirectory);
    }

    DummyAchievementManager::DummyAchievementManager(const std::filesystem::path& dataDirectory)
        : m_SaveData(dataDirectory)
    {
    }
}
