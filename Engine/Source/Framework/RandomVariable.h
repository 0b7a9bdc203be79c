#pragma once
#include "ZUtil/Random.h"

#include <boost/random/normal_distribution.hpp>

#include <string>
#include <utility>

namespace App
{
    // A number given as a constant or as a distribution to draw from; an unset
    // variable samples as the fallback its caller supplies.
    class RandomVariable
    {
    public:
        RandomVariable() = default;

        static RandomVariable Constant(float c)
        {
            RandomVariable v;
            v.SetConstant(c);
            return v;
        }
        static RandomVariable Uniform(float a, float b)
        {
            RandomVariable v;
            v.SetUniform(a, b);
            return v;
        }
        static RandomVariable Normal(float mean, float sd)
        {
            RandomVariable v;
            v.SetNormal(mean, sd);
            return v;
        }

        void SetConstant(float c) { Set(State::Constant, c, 0.0f); }
        // The ends in either order; equal ends make a constant.
        void SetUniform(float a, float b)
        {
            if (a > b)
                std::swap(a, b);
            if (a == b)
                SetConstant(a);
            else
                Set(State::Uniform, a, b);
        }
        // A deviation of 0 or less makes the constant mean.
        void SetNormal(float mean, float sd)
        {
            if (sd <= 0.0f)
                SetConstant(mean);
            else
                Set(State::Normal, mean, sd);
        }
        void Clear() { Set(State::Unset, 0.0f, 0.0f); }

        // Sets the state from a property text, tried from its first
        // character: "uniform(a,b)", "normal(mean,sd)" (blanks only inside
        // the parentheses), then a plain number; whatever follows the match
        // is ignored. A text that matches none leaves the variable unset.
        void Parse(const std::string& text);

        // Unset 0; uniform the middle; normal the mean.
        float GetMean() const;
        // Unset 0; uniform its ends; normal the mean -/+ two deviations.
        float GetMinimum() const;
        float GetMaximum() const;

        bool IsSet() const { return m_State != State::Unset; }

        float Sample(ZUtil::Random& random, float fallback) const
        {
            switch (m_State)
            {
            case State::Constant:
                return m_A;
            case State::Uniform:
                return random.Range(m_A, m_B);
            case State::Normal:
                return boost::random::normal_distribution<float>(0.0f, 1.0f)(random.GetGenerator()) * m_B + m_A;
            case State::Unset:
                break;
            }
            return fallback;
        }

    private:
        enum class State
        {
            Unset,
            Constant,
            Uniform,
            Normal
        };

        void Set(State state, float a, float b)
        {
            m_State = state;
            m_A = a;
            m_B = b;
        }

        State m_State = State::Unset;
        float m_A = 0.0f; // constant, minimum or mean
        float m_B = 0.0f; // maximum or deviation
    };
}
