#pragma once
#include "Framework/Entities/AlmostEqual.h"

#include <cmath>

namespace App
{
    // A coordinate of a pixel-perfect layer placed on the pixel grid of
    // pixelScale pixels per unit: a value whose fraction is (almost exactly)
    // one half stays on the pixel centre it names; any other is rounded to
    // the nearest pixel, halves away from zero (so -2.5, whose fraction is
    // -0.5, goes to -3).
    inline float SnapToPixel(float value, float pixelScale)
    {
        if (AlmostEqual(std::fmod(value, 1.0f), 0.5f))
            return std::floor(pixelScale * value) / pixelScale + 0.5f;
        return std::round(pixelScale * value) / pixelScale;
    }
}
