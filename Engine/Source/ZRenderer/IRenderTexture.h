#pragma once
#include "ZRenderer/ITexture2D.h"

#include <cstdint>

namespace ZRenderer
{
    class IRenderBuffer;
    class IRenderTarget;

    // A texture that can be drawn into.
    class IRenderTexture : public ITexture2D
    {
    public:
        // The texture's own target (its colour buffer, no depth), made on
        // first request and kept.
        virtual IRenderTarget* GetRenderTarget() = 0;
        virtual IRenderBuffer* GetColourBuffer() = 0;
        virtual IRenderBuffer* GetDepthBuffer() = 0;
        // A hint that the contents of the given buffers are no longer
        // needed; the OpenGL textures ignore it.
        virtual void DiscardBuffers(int32_t buffers) = 0;
    };
}
