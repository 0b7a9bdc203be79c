#pragma once
#include <cstdint>

namespace ZRenderer
{
    // Kinds a render buffer reports.
    namespace RenderBufferKind
    {
        enum Enum : int32_t
        {
            ScreenColour = 5,
            ScreenDepth = 6,
            TextureColour = 9
        };
    }

    // One buffer a render target draws into. The depth format is 16 for the
    // screen's buffers and 0 for a texture's colour buffer; the colour format
    // is a TextureFormat (the screen's is RGB, a texture's its own format).
    class IRenderBuffer
    {
    public:
        virtual ~IRenderBuffer() = default;
        virtual int32_t GetKind() const = 0;
        virtual int32_t GetWidth() const = 0;
        virtual int32_t GetHeight() const = 0;
        virtual int32_t GetDepthFormat() const = 0;
        virtual int32_t GetColourFormat() const = 0;
    };
}
