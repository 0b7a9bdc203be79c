#pragma once
#include <cstdint>

namespace App
{
    // A font size from data under a pixel scale, in pixels before they are
    // made whole. An odd size at a scale of exactly 1.5 is made even first:
    // it would land between pixels. The size is widened before it gains its
    // one, so a size at the end of the int range does not overflow; callers
    // limit the result to the pixel sizes they accept before truncating it.
    inline float ScaledFontSize(int32_t size, float scale)
    {
        int64_t even = size;
        if (size % 2 != 0 && scale == 1.5f)
            even += 1;
        return static_cast<float>(even) * scale;
    }
}
