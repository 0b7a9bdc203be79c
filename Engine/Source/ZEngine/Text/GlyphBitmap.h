#pragma once
#include <cstdint>

namespace ZEngine
{
    // A rendered glyph bitmap as FreeType hands it over.
    struct GlyphBitmap
    {
        unsigned rows = 0;
        unsigned width = 0;             // pixels
        int pitch = 0;                  // bytes from one row to the next (negative: rows run upwards)
        const unsigned char* buffer = nullptr;
        unsigned char pixelMode = 0;    // 1: one bit a pixel; anything else: one coverage byte a pixel

        static constexpr unsigned char MonoPixelMode = 1;
    };
}
