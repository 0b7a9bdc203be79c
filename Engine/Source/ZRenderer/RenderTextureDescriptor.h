#pragma once
#include <cstdint>

namespace ZRenderer
{
    // What a render texture must be. The pool matches free textures on width,
    // height and depth format only: a request that differs in the other
    // words receives a texture made for another request.
    struct RenderTextureDescriptor
    {
        uint32_t screenSized = 0; // non-zero: must match the screen size
        uint32_t width = 0;
        uint32_t height = 0;
        int32_t depthFormat = 0; // 0 for none
        int32_t colourFormat = 0;
        // Passed through to the factory: wrap S, wrap T, minification and
        // magnification filter.
        int32_t settings[4] = {0, 0, 0, 0};
    };

    // The pool's order: width, then height, then depth format, each as an
    // unsigned number.
    struct RenderTextureDescriptorLess
    {
        bool operator()(const RenderTextureDescriptor& a, const RenderTextureDescriptor& b) const
        {
            if (a.width != b.width)
                return a.width < b.width;
            if (a.height != b.height)
                return a.height < b.height;
            return static_cast<uint32_t>(a.depthFormat) < static_cast<uint32_t>(b.depthFormat);
        }
    };
}
