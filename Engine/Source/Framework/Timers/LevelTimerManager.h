#pragma once
#include "Framework/Runtime/MemObject.h"

#include <functional>
#include <map>

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class LevelRuntime;

    // Runs callbacks after a delay in level time: its clock advances by the
    // scaled step of each update, so timers stop while the level is paused.
    // It updates at key -1001 (after sprites, before behaviours and physics).
    // Timers cannot be cancelled; those still pending die with the level.
    class LevelTimerManager : public MemObject
    {
    public:
        using Callback = std::function<void()>;

        explicit LevelTimerManager(LevelRuntime* runtime);

        // Due at the current time + delay; equal due times run in the order
        // added. A delay of 0 or less runs at the next update.
        void AddTimer(float delay, Callback callback);
        // Advances the clock and runs every timer due by then, earliest first.
        // A timer is taken out before it runs, so one that throws never runs
        // again; a timer added by a running one runs in the same update when
        // it is already due. An empty callback is skipped with a warning.
        void Update(const ZUtil::TimeStep& step);

        float GetCurrentTime() const { return m_CurrentTime; }
        std::size_t GetTimerCount() const { return m_Timers.size(); }

    private:
        LevelRuntime* m_Runtime;
        float m_CurrentTime = 0.0f;
        std::multimap<float, Callback> m_Timers;
    };
}
