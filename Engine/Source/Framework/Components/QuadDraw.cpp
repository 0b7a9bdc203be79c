/*
 * Builds a component's vertex buffer, material and draw call into the members that QuadDraw's
 * references point at.
 */
#include "Framework/Components/QuadDraw.h"

#include "ZRenderer/BufferFlags.h"
#include "ZRenderer/BufferRange.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/PrimitiveType.h"

namespace App
{
    void QuadDraw::Create(ZRenderer::IRendererFactory* factory, ZRenderer::IRenderer* renderer)
    {
        // Without a factory or renderer nothing is made, and all three keep their current values.
        if (!factory || !renderer)
            return;
        buffer = factory->CreateFlatVertexBuffer<ZRenderer::VertexPosUvs>(ZRenderer::BufferFlags::ClientMemory, 4, 0);
        std::unique_ptr<ZRenderer::IMaterial> created = factory->CreateMaterial(false);
        // The material is kept only if it is a standard material; any other kind is destroyed when
        // created goes out of scope.
        if (auto* standard = dynamic_cast<ZRenderer::IStandardMaterial*>(created.get()))
        {
            // Ownership moves from created to material, so the object is deleted once.
            created.release();
            material.reset(standard);
        }
        // The draw call needs both the buffer and the material.
        if (buffer && material)
            drawCall = renderer->CreateDrawCall(ZRenderer::PrimitiveType::Quads, ZRenderer::BufferRange(buffer.get()),
                                                ZRenderer::BufferRange(), material.get());
    }
}
