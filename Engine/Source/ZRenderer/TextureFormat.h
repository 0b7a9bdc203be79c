#pragma once
#include <cstdint>

namespace ZRenderer
{
    // Pixel layout of a texture. Interfaces pass it as a plain integer; the
    // values are stored in data, so they never change (1 is unused).
    namespace TextureFormat
    {
        enum Enum : int32_t
        {
            RGBA = 0,           // 4 bytes a pixel: red, green, blue, alpha
            RGB = 2,            // 3 bytes: red, green, blue
            Alpha = 3,          // 1 byte: alpha
            Luminance = 4,      // 1 byte: the red channel
            LuminanceAlpha = 5, // 2 bytes: red, then alpha
            None = 6            // pixels never given
        };

        // Bytes one pixel of the format takes in an upload; 0 for None and
        // for values that are not formats.
        constexpr unsigned BytesPerPixel(int32_t format)
        {
            switch (format)
            {
            case RGBA: return 4;
            case RGB: return 3;
            case Alpha: return 1;
            case Luminance: return 1;
            case LuminanceAlpha: return 2;
            default: return 0;
            }
        }
    }
}
