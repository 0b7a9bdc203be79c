/*
 * Proves ahead the two save databases the application opens first, the achievements' and the
 * persistent data store's, each located by its file name inside dataFolder.
 */
#include "Platform/StoresProvenAhead.h"

#include "Framework/Settings/PersistentDataStore.h"
#include "SQLite3/SaveDatabase.h"
#include "ZAchievements/AchievementSaveData.h"

namespace Fenmoor::Platform
{
    void ProveApplicationStoresAhead(const std::filesystem::path& dataFolder)
    {
        ZEngine::ProveSaveDatabaseAhead(dataFolder / ZAchievement::AchievementSaveData::FileName);
        ZEngine::ProveSaveDatabaseAhead(dataFolder / App::PersistentDataStore::FileName);
    }
}
