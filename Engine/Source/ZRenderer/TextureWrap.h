#pragma once
#include <cstdint>

namespace ZRenderer
{
    // Texture coordinate wrapping along one axis (a plain integer in the
    // interfaces; -1 on a texture means "not set yet").
    namespace TextureWrap
    {
        enum Enum : int32_t
        {
            Repeat = 0,
            Clamp = 1
        };
    }
}
