#pragma once
#include "ZUtil/Random.h"
#include "ZUtil/SmoothStep.h"

#include <functional>

namespace ZUtil
{
    // A value that drifts towards a random target over a random duration and,
    // on arriving, picks the next target and duration.
    //
    // Variable is the kind of random variable the targets and durations are
    // drawn from: anything with float Sample(Random&, float fallback) const,
    // App::RandomVariable in this program. It is a parameter so that this
    // foundation folder needs nothing from the framework above it.
    template <class Variable>
    class WanderingValue
    {
    public:
        typedef std::function<float(float start, float target, float fraction)> Easing;

        // The value starts at a sample of the target variable; the first drift
        // begins at once. The generator must outlive the value.
        WanderingValue(const Variable& target, const Variable& duration, Random& random)
            : m_TargetVariable(target), m_DurationVariable(duration), m_Random(&random)
        {
            // At rest on a first sample (elapsed = duration = 0: no drift
            // running).
            m_Start = m_Target = m_TargetVariable.Sample(*m_Random, 0.0f);
            ChooseNext();
        }

        void Update(float dt)
        {
            m_Elapsed += dt;
            if (m_Elapsed >= m_Duration)
                ChooseNext();
        }

        float GetValue() const
        {
            if (m_Elapsed >= m_Duration || !m_Easing)
                return m_Target;
            return m_Easing(m_Start, m_Target, m_Elapsed / m_Duration);
        }

    private:
        static float SmoothStep(float start, float target, float fraction)
        {
            const float s = ZUtil::SmoothStep(fraction);
            return start * (1.0f - s) + target * s;
        }

        // Targets fall back to 0 and durations to 1 s when their variable
        // holds no value.
        void ChooseNext()
        {
            const float target = m_TargetVariable.Sample(*m_Random, 0.0f);
            const float duration = m_DurationVariable.Sample(*m_Random, 1.0f);
            m_Start = GetValue();
            m_Target = target;
            m_Duration = duration;
            m_Elapsed = 0.0f;
            m_Easing = SmoothStep;
        }

        Variable m_TargetVariable;
        Variable m_DurationVariable;
        Random* m_Random;
        float m_Start = 0.0f;
        float m_Target = 0.0f;
        float m_Elapsed = 0.0f;
        float m_Duration = 0.0f;
        Easing m_Easing;
    };
}
