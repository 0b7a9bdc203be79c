#pragma once
#include <cstdint>

namespace ZRenderer
{
    // How a texture picks between its mip levels when minified (a plain
    // integer in the interfaces; -1 on a texture means "not set yet").
    namespace TextureMipMode
    {
        enum Enum : int32_t
        {
            None = 0,
            Nearest = 1,
            Linear = 2
        };
    }
}
