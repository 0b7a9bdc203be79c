#pragma once
#include <cmath>

namespace App
{
    // The interface's easing: what arrives slows down at rest (sine), what
    // leaves starts slowly (one minus cosine). Both map 0..1 onto 0..1.
    namespace UiEasing
    {
        // Single precision, as every interface animation computes it.
        constexpr float Pi = 3.1415927f;

        inline float EaseOut(float t) { return std::sin(t * Pi * 0.5f); }
        inline float EaseIn(float t) { return 1.0f - std::cos(t * Pi * 0.5f); }

        // a to b by the eased value e of t; exactly a at t <= 0 and exactly b
        // at t >= 1, so an animation ends where it should without a jump.
        inline float Between(float a, float b, float t, float e)
        {
            if (t <= 0.0f)
                return a;
            if (t >= 1.0f)
                return b;
            return a * (1.0f - e) + b * e;
        }
        inline float EaseOutBetween(float a, float b, float t) { return Between(a, b, t, EaseOut(t)); }
        inline float EaseInBetween(float a, float b, float t) { return Between(a, b, t, EaseIn(t)); }
    }
}
