#pragma once
#include <cstdint>

namespace ZRenderer
{
    // Blend factors of a material (stored as a 32-bit integer). The GL
    // back end sends any other value as GL_ONE.
    namespace MaterialBlendFactor
    {
        enum Enum : int32_t
        {
            Zero = 0,
            One = 1,
            SrcColour = 2,
            OneMinusSrcColour = 3,
            DstColour = 4,
            OneMinusDstColour = 5,
            SrcAlpha = 6,
            OneMinusSrcAlpha = 7,
            DstAlpha = 8,
            OneMinusDstAlpha = 9
        };
    }
}
