/*
 * Builds the per-frame time record, deriving every scaled value and inverse once in the
 * constructor.
 */
#include "ZUtil/TimeStep.h"

namespace ZUtil
{
    namespace
    {
        float InverseOrZero(float value)
        {
            // Zero, negative and NaN values all give 0, since NaN > 0 is false.
            return value > 0.0f ? 1.0f / value : 0.0f;
        }
    }

    TimeStep::TimeStep(float realDelta, int32_t stepCount, float delta, float timeScale)
        : m_RealDelta(realDelta), m_StepCount(stepCount), m_Delta(delta), m_TimeScale(timeScale)
    {
        // For delta 1/60, timeScale 0.5 and stepCount 2: the unpaused delta is 1/120, the scaled
        // delta 1/60 and its inverse 60. A timeScale of 0 makes all three 0.
        m_UnpausedDelta = delta * timeScale;
        m_ScaledDelta = static_cast<float>(stepCount) * m_UnpausedDelta;
        m_InverseScaledDelta = InverseOrZero(m_ScaledDelta);
        m_InverseRealDelta = InverseOrZero(realDelta);
        m_InverseUnpausedDelta = InverseOrZero(m_UnpausedDelta);
    }

    TimeStep TimeStep::WithTimeScale(float timeScale) const
    {
        return TimeStep(m_RealDelta, m_StepCount, m_Delta, timeScale);
    }

    const TimeStep& TimeStep::Zero()
    {
        static const TimeStep zero(0.0f, 0, 0.0f, 1.0f);
        return zero;
    }
}
