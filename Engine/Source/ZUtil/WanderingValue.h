#pragma once
#include "Framework/RandomVariable.h"
#include "ZUtil/Random.h"

#include <functional>

namespace ZUtil
{
    // A value that drifts towards a random target over a random duration and,
    // on arriving, picks the next target and duration.
    class WanderingValue
    {
    public:
        typedef std::function<float(float start, float target, float fraction)> Easing;

        // The value starts at a sample of the target variable; the first drift
        // begins at once. The generator must outlive the value.
        WanderingValue(const App::RandomVariable& target, const App::RandomVariable& duration, Random& random);

        void Update(float dt);
        float GetValue() const;

    private:
        void ChooseNext();

        App::RandomVariable m_TargetVariable;
        App::RandomVariable m_DurationVariable;
        Random* m_Random;
        float m_Start = 0.0f;
        float m_Target = 0.0f;
        float m_Elapsed = 0.0f;
        float m_Duration = 0.0f;
        Easing m_Easing;
    };
}
