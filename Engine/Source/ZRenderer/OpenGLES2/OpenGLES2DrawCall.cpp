/*
 * Looks up the three vertex attributes that the batcher reads from a draw call's vertex buffer, so
 * that the name lookup is not repeated on every submission.
 */
#include "ZRenderer/OpenGLES2/OpenGLES2DrawCall.h"

#include "ZRenderer/IBuffer.h"
#include "ZRenderer/VertexFormat.h"

namespace ZRenderer::OpenGLES2
{
    OpenGLES2DrawCall::OpenGLES2DrawCall(Renderer* renderer, int32_t primitiveType, const BufferRange& vertices,
                                         const BufferRange& indices, IMaterial* material)
        : DrawCall(primitiveType, vertices, indices, material), m_Renderer(renderer)
    {
        // The qualified call runs this class's Prepare directly; a virtual call made from a
        // constructor could not reach a further override in any case.
        OpenGLES2DrawCall::Prepare();
    }

    void OpenGLES2DrawCall::Prepare()
    {
        IBuffer* buffer = GetVertices().buffer;
        // A range without a buffer leaves all three attributes null instead of failing.
        m_Position = buffer != nullptr ? buffer->FindAttribute(PositionAttributeName) : nullptr;
        m_TexCoords = buffer != nullptr ? buffer->FindAttribute(TexCoordsAttributeName) : nullptr;
        m_Colour = buffer != nullptr ? buffer->FindAttribute(ColourAttributeName) : nullptr;
    }
}
