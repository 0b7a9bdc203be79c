/*
 * Keeps an angle in radians inside [-pi, pi]: every setter goes through SetRadians, which wraps
 * the value, and Lerp and RotateTowards wrap the difference between two angles so they travel the
 * shorter arc.
 */
#include "ZUtil/Angle.h"
#include <cmath>

namespace ZUtil
{
    namespace
    {
        const float Pi = 3.1415927f;
        const float TwoPi = 6.2831855f;
        const float DegreesToRadians = 0.017453292f;
        const float RadiansToDegrees = 57.29578f;
        // Beyond this many turns the angle is reduced with fmod before the
        // stepwise wrap, which would otherwise take very long or, once the
        // float spacing exceeds a turn, never end. Closer angles keep the
        // stepwise result exactly.
        const float StepwiseLimit = TwoPi * 64.0f;
    }

    float Angle::Wrap(float radians)
    {
        if (!std::isfinite(radians))
            return 0.0f;
        // fmod keeps the sign and leaves a value inside (-2pi, 2pi), so each loop below then runs
        // at most once.
        if (std::fabs(radians) > StepwiseLimit)
            radians = std::fmod(radians, TwoPi);
        while (radians > Pi)
            radians -= TwoPi;
        while (radians < -Pi)
            radians += TwoPi;
        return radians;
    }

    Angle::Angle(const b2Vec2& direction)
    {
        SetDirection(direction);
    }

    void Angle::SetRadians(float radians)
    {
        m_Radians = radians;
        Normalise();
    }

    void Angle::SetDegrees(float degrees)
    {
        SetRadians(degrees * DegreesToRadians);
    }

    float Angle::GetDegrees() const
    {
        return m_Radians * RadiansToDegrees;
    }

    void Angle::SetDirection(const b2Vec2& direction)
    {
        SetRadians(Atan2(direction.y, direction.x));
    }

    b2Vec2 Angle::GetDirection() const
    {
        return b2Vec2(std::cos(m_Radians), std::sin(m_Radians));
    }

    void Angle::Normalise()
    {
        m_Radians = Wrap(m_Radians);
    }

    Angle Angle::Lerp(const Angle& from, const Angle& to, float t)
    {
        // From 3.0 to -3.0 the raw difference of -6.0 wraps to about 0.283, so t = 1 gives about
        // 3.283, which SetRadians wraps to -3.0.
        const float difference = Wrap(to.m_Radians - from.m_Radians);
        Angle result;
        result.SetRadians(from.m_Radians + difference * t);
        return result;
    }

    void Angle::RotateTowards(const Angle& target, float maxStep)
    {
        // From 3.0 towards -3.0 this wraps to about -0.283, which is negative, so the angle steps
        // up across pi and SetRadians wraps it; a step that covers the gap lands on the target,
        // which is already wrapped.
        const float difference = Wrap(m_Radians - target.m_Radians);
        if (maxStep >= std::fabs(difference))
            m_Radians = target.m_Radians;
        else if (difference < 0.0f)
            SetRadians(m_Radians + maxStep);
        else
            SetRadians(m_Radians - maxStep);
    }

    float Atan2(float y, float x)
    {
        return std::atan2(y, x);
    }
}
