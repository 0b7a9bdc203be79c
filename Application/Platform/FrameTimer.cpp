/*
 * Turns clock readings into frame times and frame times into single update steps, smoothing
 * through the trimmed-mean window.
 */
#include "Platform/FrameTimer.h"

#include <algorithm>

namespace Fenmoor::Platform
{
    // A smoothFps of 8 gives a window of 8 samples with 2 trimmed. Zero or a negative value
    // becomes 1 sample with none trimmed.
    FrameTimer::FrameTimer(int32_t smoothFps)
        : m_Window(static_cast<unsigned>(std::max(smoothFps, 1)), static_cast<unsigned>(std::max(smoothFps, 1) / 4))
    {
    }

    float FrameTimer::Measure(int64_t nowMicroseconds)
    {
        float frameTime = 0.0f;
        if (m_Previous)
            frameTime = static_cast<float>(nowMicroseconds - *m_Previous) * 0.000001f;
        m_Previous = nowMicroseconds;
        return frameTime;
    }

    ZUtil::TimeStep FrameTimer::MakeStep(float frameTime, bool vsync)
    {
        m_Window.Push(frameTime);
        const float raw = vsync ? m_Window.GetMean() : frameTime;
        const float stepTime = raw < MaxStepTime ? raw : MaxStepTime;
        const int32_t stepCount = frameTime == 0.0f ? 0 : 1;
        return ZUtil::TimeStep(frameTime, stepCount, stepTime, 1.0f);
    }
}
