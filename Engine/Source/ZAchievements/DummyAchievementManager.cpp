/*
 * Builds the PC achievement manager, whose only work is opening the local achievement store
 * through the engine's save-database opener.
 */
#include "ZAchievements/DummyAchievementManager.h"
#include "SQLite3/SaveDatabaseOpening.h"

namespace ZAchievement
{
    std::unique_ptr<IAchievementManager> CreateAchievementManager(ZEngine::Application* /*application*/,
                                                                  const std::filesystem::path& dataDirectory)
    {
        return std::make_unique<DummyAchievementManager>(dataDirectory);
    }

    // The opener gets the store's file path and a factory that builds the store from the same
    // folder; the stored pointer may end up null.
    DummyAchievementManager::DummyAchievementManager(const std::filesystem::path& dataDirectory)
        : m_SaveData(ZEngine::OpenSaveDatabase<AchievementSaveData>(
              dataDirectory / AchievementSaveData::FileName,
              [&] { return std::make_unique<AchievementSaveData>(dataDirectory); }))
    {
    }
}
