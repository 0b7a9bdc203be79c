#pragma once
#include "ZUtil/TimeStep.h"
#include "ZUtil/TrimmedMeanWindow.h"

#include <cstdint>
#include <optional>

namespace Fenmoor::Platform
{
    // Frame times of the loop and the update step made from them. The step
    // time is the frame time or, with vertical sync on, the trimmed mean of
    // the last smoothFps frame times (a quarter of the window trimmed from
    // each end, so single hitches do not reach the simulation); either way
    // it is capped at MaxStepTime. Each frame counts once in the window.
    class FrameTimer
    {
    public:
        static constexpr float MaxStepTime = 0.1f;

        explicit FrameTimer(int32_t smoothFps);

        // The time since the previous measurement, in seconds; 0 for the
        // first one and for the first one after Restart.
        float Measure(int64_t nowMicroseconds);
        // The next measurement starts afresh (its frame time is 0), as after
        // the window lost the focus.
        void Restart() { m_Previous.reset(); }

        // The step of one update for a measured frame time: step count 1, or
        // 0 when the frame time is 0; time scale 1.
        ZUtil::TimeStep MakeStep(float frameTime, bool vsync);

    private:
        ZUtil::TrimmedMeanWindow m_Window;
        std::optional<int64_t> m_Previous;
    };
}
