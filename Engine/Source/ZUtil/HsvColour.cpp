/*
 * Converts an RGB colour to hue in degrees, saturation and value, with alpha copied as given; the
 * byte overload hands its input to the float version.
 */
#include "ZUtil/HsvColour.h"

#include <algorithm>

namespace ZUtil
{
    void HsvColour::FromRgb(const Colour<float>& rgb)
    {
        const float max = std::max(rgb.r, std::max(rgb.g, rgb.b));
        const float min = std::min(rgb.r, std::min(rgb.g, rgb.b));
        a = rgb.a;
        // Greys, black included, leave here, so max − min is never 0 in the division below.
        if (max == min)
        {
            h = 0.0f;
            s = 0.0f;
            v = max;
            return;
        }

        v = max;
        s = (max - min) / max;
        // The sector is decided by which channel is smallest.
        float d;
        float k;
        if (rgb.r == min)
        {
            d = rgb.g - rgb.b;
            k = 3.0f;
        }
        else if (rgb.b == min)
        {
            d = rgb.r - rgb.g;
            k = 1.0f;
        }
        else
        {
            d = rgb.b - rgb.r;
            k = 5.0f;
        }
        // Each branch covers 120 degrees, and h stays below 360. For (1, 0.5, 0) blue is smallest,
        // so d = 0.5 and k = 1, giving h = 60 × (1 − 0.5) = 30.
        h = 60.0f * (k - d / (max - min));
    }

    void HsvColour::FromRgb(const Colour<unsigned char>& rgb)
    {
        FromRgb(Colour<float>(rgb));
    }
}
