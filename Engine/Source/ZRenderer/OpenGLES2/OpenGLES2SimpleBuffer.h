#pragma once
#include "ZRenderer/OpenGLES2/OpenGLES2Buffer.h"
#include "ZRenderer/SimpleBuffer.h"

#include <memory>

namespace ZRenderer::OpenGLES2
{
    class Renderer;

    // A client-memory buffer mirrored into a GL buffer object. Writes and
    // size changes mark the mirror stale; the renderer uploads it right
    // before an indexed draw. Vertices are always drawn from the client copy.
    class OpenGLES2SimpleBuffer : public SimpleBuffer, public OpenGLES2Buffer
    {
    public:
        OpenGLES2SimpleBuffer(Renderer* renderer, uint32_t flags, BufferAttributeList attributes, uint32_t count);
        ~OpenGLES2SimpleBuffer() override;

        void Resize(uint32_t count) override;
        void Reserve(uint32_t count) override;
        void ShrinkToFit() override;
        BufferWriteView LockAttributeWrite(const IBufferAttribute* attribute, int32_t mode) override;
        BufferWriteView LockWrite(int32_t mode) override;
        using SimpleBuffer::LockAttributeWrite;
        using SimpleBuffer::GetFlags;

        void GetAttributePointer(uint32_t first, const IBufferAttribute* attribute, uint32_t& offset,
                                 uint32_t& stride) const override;
        void Upload() override;

    private:
        void Bind();
        // The renderer, or null once it is gone (the buffer outlived it):
        // then no cache is touched.
        Renderer* LiveRenderer() const;

        Renderer* m_Renderer;
        std::weak_ptr<const void> m_RendererLifetime;
    };
}
