/*
 * Builds the level's save-state manager, save-state stores and timer manager. The first manager
 * and the first timer manager made are kept as the level's own; later ones, and every store, go
 * back only to the caller.
 */
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/SaveState/SaveStateManager.h"
#include "Framework/SaveState/SaveStateStore.h"
#include "Framework/Timers/LevelTimerManager.h"

namespace App
{
    SaveStateManager* LevelRuntime::CreateSaveStateManager()
    {
        CreationScope scope(this);
        auto* manager = new SaveStateManager(this);
        if (!m_SaveStateManager)
            m_SaveStateManager = manager;
        return manager;
    }

    SaveStateStore* LevelRuntime::CreateSaveStateStore(std::size_t reserve)
    {
        CreationScope scope(this);
        return new SaveStateStore(this, reserve);
    }

    SaveStateManager* LevelRuntime::GetSaveStateManager()
    {
        // Made here when asked for and none exists yet, without a CreationScope, unlike the Create
        // methods.
        if (!m_SaveStateManager)
            m_SaveStateManager = new SaveStateManager(this);
        return m_SaveStateManager;
    }

    LevelTimerManager* LevelRuntime::CreateLevelTimerManager()
    {
        CreationScope scope(this);
        auto* timers = new LevelTimerManager(this);
        if (!m_TimerManager)
            m_TimerManager = timers;
        return timers;
    }
}
