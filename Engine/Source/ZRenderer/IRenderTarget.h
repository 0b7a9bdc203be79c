#pragma once
#include <cstdint>

namespace ZRenderer
{
    class IRenderBuffer;

    // A colour buffer and a depth buffer to draw into; either may be null.
    // The target does not own its buffers. Its size is its colour buffer's,
    // so the size is only asked of targets that have one.
    class IRenderTarget
    {
    public:
        virtual ~IRenderTarget() = default;
        virtual int32_t GetWidth() const = 0;
        virtual int32_t GetHeight() const = 0;
        virtual IRenderBuffer* GetColourBuffer() const = 0;
        virtual void SetColourBuffer(IRenderBuffer* buffer) = 0;
        virtual IRenderBuffer* GetDepthBuffer() const = 0;
        virtual void SetDepthBuffer(IRenderBuffer* buffer) = 0;
    };
}
