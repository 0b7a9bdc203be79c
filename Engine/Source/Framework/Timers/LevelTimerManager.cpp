/*
 * Keeps delayed callbacks in a multimap keyed by due time, on a level clock that it advances
 * itself from the runtime's update.
 */
#include "Framework/Timers/LevelTimerManager.h"

#include "Framework/Runtime/LevelRuntime.h"
#include "ZLog/Log.h"
#include "ZUtil/TimeStep.h"

namespace App
{
    namespace
    {
        constexpr int32_t UpdateKey = -1001;
    }

    LevelTimerManager::LevelTimerManager(LevelRuntime* runtime) : MemObject(runtime), m_Runtime(runtime)
    {
        runtime->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, UpdateKey, false, 1);
    }

    void LevelTimerManager::AddTimer(float delay, Callback callback)
    {
        // A multimap inserts after the entries with an equal key.
        m_Timers.emplace(m_CurrentTime + delay, std::move(callback));
    }

    void LevelTimerManager::Update(const ZUtil::TimeStep& step)
    {
        m_CurrentTime += step.GetDelta();
        // The front is read again on each pass, so a timer that a callback adds at or before the
        // current time runs in this loop: at 2.0, a delay of 0 gives a due time of 2.0 <= 2.0.
        while (!m_Timers.empty() && m_Timers.begin()->first <= m_CurrentTime)
        {
            // Moved out and erased before the call, so the callback can add timers without
            // touching its own entry.
            Callback callback = std::move(m_Timers.begin()->second);
            m_Timers.erase(m_Timers.begin());
            if (!callback)
            {
                ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "", "Level timer without a callback skipped");
                continue;
            }
            callback();
        }
    }
}
