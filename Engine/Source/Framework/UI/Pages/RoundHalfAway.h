#pragma once
#include <cmath>

namespace App
{
    // Rounds to the nearest whole number, halves away from zero (2.5 → 3,
    // −2.5 → −3), whatever the floating-point rounding mode.
    inline float RoundHalfAway(float value)
    {
        return value >= 0.0f ? std::floor(value + 0.5f) : std::ceil(value - 0.5f);
    }
}
