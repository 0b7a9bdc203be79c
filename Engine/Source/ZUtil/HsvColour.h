#pragma once
#include "ZUtil/Colour.h"

namespace ZUtil
{
    // Hue in degrees (0 up to 360), saturation and value (0 to 1), alpha as given.
    struct HsvColour
    {
        void FromRgb(const Colour<float>& rgb);
        // Divides every channel by 255 first.
        void FromRgb(const Colour<unsigned char>& rgb);

        float h = 0.0f;
        float s = 0.0f;
        float v = 0.0f;
        float a = 0.0f;
    };
}
