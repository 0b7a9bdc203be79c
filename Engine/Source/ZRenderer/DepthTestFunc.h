#pragma once
#include <cstdint>

namespace ZRenderer
{
    // Depth comparison of a material (stored as a 32-bit integer). The GL
    // back end sends any other value as GL_LESS.
    namespace DepthTestFunc
    {
        enum Enum : int32_t
        {
            Less = 0,
            LessEqual = 1,
            Greater = 2,
            GreaterEqual = 3,
            Never = 4,
            Always = 5,
            Equal = 6,
            NotEqual = 7
        };
    }
}
