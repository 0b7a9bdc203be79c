#pragma once
#include <cstdint>

namespace ZUtil
{
    // The time record every per-frame update receives. The derived values are
    // fixed at construction, in single precision; no inverse ever divides by
    // zero (it is 0 when its base is not positive).
    class TimeStep
    {
    public:
        TimeStep(float realDelta, int32_t stepCount, float delta, float timeScale);

        // Wall-clock seconds of the frame as measured.
        float GetRealDelta() const { return m_RealDelta; }
        int32_t GetStepCount() const { return m_StepCount; }
        float GetTimeScale() const { return m_TimeScale; }
        // Seconds an update advances by: stepCount x delta x timeScale; 0 for
        // a paused or empty step.
        float GetDelta() const { return m_ScaledDelta; }
        float GetInverseDelta() const { return m_InverseScaledDelta; }
        // delta x timeScale, whatever the step count.
        float GetUnpausedDelta() const { return m_UnpausedDelta; }
        float GetInverseUnpausedDelta() const { return m_InverseUnpausedDelta; }
        float GetInverseRealDelta() const { return m_InverseRealDelta; }

        TimeStep WithTimeScale(float timeScale) const;

        // TimeStep(0, 0, 0, 1).
        static const TimeStep& Zero();

    private:
        float m_RealDelta;
        int32_t m_StepCount;
        float m_Delta;
        float m_TimeScale;
        float m_ScaledDelta;
        float m_InverseScaledDelta;
        float m_InverseRealDelta;
        float m_UnpausedDelta;
        float m_InverseUnpausedDelta;
    };
}
