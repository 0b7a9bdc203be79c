#pragma once

namespace ZRenderer
{
    class ITexture2D;
}

namespace ZEngine
{
    // One rendered character of a font: where its bitmap lies in the glyph
    // atlas and the quad it covers, in pixels, x to the right of the pen and
    // y up from the baseline.
    struct Glyph
    {
        ZRenderer::ITexture2D* texture = nullptr; // atlas page; null draws nothing
        float s0 = 0, t0 = 0;                     // texture coordinates, bottom-left
        float s1 = 0, t1 = 0;                     // texture coordinates, top-right
        float x0 = 0, y0 = 0;                     // bitmap left, bitmap top - rows
        float x1 = 0, y1 = 0;                     // bitmap left + width, bitmap top
        float advance = 0;

        // The shared all-zero glyph that stands for a missing one.
        static const Glyph& Empty();
    };
}
