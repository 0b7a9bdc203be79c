#pragma once
#include <box2d/b2_math.h>

namespace ZUtil
{
    // An angle in radians, always kept within [-pi, pi] (single precision).
    class Angle
    {
    public:
        Angle() = default;
        // The direction's angle, atan2(y, x).
        explicit Angle(const b2Vec2& direction);

        void SetRadians(float radians);
        float GetRadians() const { return m_Radians; }
        void SetDegrees(float degrees);
        float GetDegrees() const;
        void SetDirection(const b2Vec2& direction);
        // The unit vector (cos, sin).
        b2Vec2 GetDirection() const;

        void Normalise();

        // from + (to - from) x t along the shorter arc; t is not clamped.
        static Angle Lerp(const Angle& from, const Angle& to, float t);
        // Moves toward target by at most maxStep along the shorter arc.
        void RotateTowards(const Angle& target, float maxStep);

        // The value wrapped into [-pi, pi]; a value that is not finite gives 0.
        static float Wrap(float radians);

    private:
        float m_Radians = 0.0f;
    };

    // atan2(y, x) in single precision.
    float Atan2(float y, float x);
}
