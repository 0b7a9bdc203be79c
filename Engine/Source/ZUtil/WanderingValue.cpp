/*
 * A value eased from where it stands to a sampled target over a sampled duration. Update advances
 * the clock, and once the clock reaches the duration, ChooseNext starts a fresh drift.
 */
#include "ZUtil/WanderingValue.h"

namespace ZUtil
{
    namespace
    {
        float SmoothStep(float start, float target, float fraction)
        {
            // The cubic 3f² - 2f³ eases in and out: fraction 0.25 gives s = 0.15625.
            const float s = fraction * fraction * (3.0f - 2.0f * fraction);
            return start * (1.0f - s) + target * s;
        }
    }

    WanderingValue::WanderingValue(const App::RandomVariable& target, const App::RandomVariable& duration, Random& random)
        : m_TargetVariable(target), m_DurationVariable(duration), m_Random(&random)
    {
        // Start at rest on a first sample (elapsed = duration = 0: no drift running).
        m_Start = m_Target = m_TargetVariable.Sample(*m_Random, 0.0f);
        ChooseNext();
    }

    void WanderingValue::Update(float dt)
    {
        m_Elapsed += dt;
        if (m_Elapsed >= m_Duration)
            ChooseNext();
    }

    float WanderingValue::GetValue() const
    {
        if (m_Elapsed >= m_Duration || !m_Easing)
            return m_Target;
        return m_Easing(m_Start, m_Target, m_Elapsed / m_Duration);
    }

    void WanderingValue::ChooseNext()
    {
        const float target = m_TargetVariable.Sample(*m_Random, 0.0f);
        const float duration = m_DurationVariable.Sample(*m_Random, 1.0f);
        // This is only reached at or past the duration, so it yields the old target and any
        // overshoot in elapsed is dropped.
        m_Start = GetValue();
        m_Target = target;
        m_Duration = duration;
        m_Elapsed = 0.0f;
        m_Easing = SmoothStep;
    }
}
