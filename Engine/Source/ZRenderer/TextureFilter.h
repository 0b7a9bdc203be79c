#pragma once
#include <cstdint>

namespace ZRenderer
{
    // Minification and magnification filter of a texture (a plain integer in
    // the interfaces; -1 on a texture means "not set yet").
    namespace TextureFilter
    {
        enum Enum : int32_t
        {
            Nearest = 0,
            Linear = 1
        };
    }
}
