#pragma once
#include "ZRenderer/DrawCall.h"

namespace ZRenderer
{
    class IBufferAttribute;
}

namespace ZRenderer::OpenGLES2
{
    class Renderer;

    // The renderer's draw call: remembers where its vertex buffer keeps the
    // "Position", "Colour" and "TexCoords" attributes (null when absent),
    // which the batcher reads. Call Prepare again after giving it a vertex
    // buffer of another layout.
    class OpenGLES2DrawCall : public DrawCall
    {
    public:
        OpenGLES2DrawCall(Renderer* renderer, int32_t primitiveType, const BufferRange& vertices,
                          const BufferRange& indices, IMaterial* material);

        void Prepare() override;

        Renderer* GetRenderer() const { return m_Renderer; }
        const IBufferAttribute* GetPositionAttribute() const { return m_Position; }
        const IBufferAttribute* GetColourAttribute() const { return m_Colour; }
        const IBufferAttribute* GetTexCoordsAttribute() const { return m_TexCoords; }

    private:
        Renderer* m_Renderer;
        const IBufferAttribute* m_Position = nullptr;
        const IBufferAttribute* m_Colour = nullptr;
        const IBufferAttribute* m_TexCoords = nullptr;
    };
}
