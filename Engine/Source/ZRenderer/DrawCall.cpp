/*
 * Forwards the stored primitive type, ranges and material to IRenderer::Draw.
 */
#include "ZRenderer/DrawCall.h"

#include "ZRenderer/IRenderer.h"

namespace ZRenderer
{
    void DrawCall::Draw(IRenderer* renderer)
    {
        renderer->Draw(m_PrimitiveType, m_Vertices, m_Indices, m_Material);
    }
}
