/*
 * Draws a rectangle outline as a five-vertex line strip whose last point repeats the first to
 * close it. The constructor makes the material, the vertex buffer and the draw call once. Render
 * rewrites the positions from the element's current area on every call and submits them. Colour
 * reaches the material only when it is a standard material.
 */
#include "Framework/UI/Kit/UIOutline.h"

#include "ZRenderer/BufferFlags.h"
#include "ZRenderer/FlatVertexBuffer.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZUtil/Colour.h"

namespace App
{
    namespace
    {
        // Four corners plus the first one again to close the strip.
        constexpr uint32_t OutlineVertexCount = 5;
    }

    UIOutline::UIOutline(ZRenderer::IRenderer* renderer)
    {
        ZRenderer::IRendererFactory* factory = renderer ? renderer->GetFactory() : nullptr;
        if (!factory)
            return;
        m_Material = factory->CreateMaterial(false);
        // If the material is not a standard material, the colour setters do nothing and GetColour
        // answers opaque white.
        m_StandardMaterial = dynamic_cast<ZRenderer::IStandardMaterial*>(m_Material.get());
        // Rewritten every frame it is drawn.
        m_Vertices = factory->CreateFlatVertexBuffer<ZRenderer::VertexPos>(0, OutlineVertexCount, 1);
        // The draw call is made only when both the material and the buffer exist. Render checks
        // m_DrawCall, so if either creation fails nothing is ever drawn.
        if (m_Material && m_Vertices)
            m_DrawCall = renderer->CreateDrawCall(ZRenderer::PrimitiveType::LineStrip,
                                                  ZRenderer::BufferRange(m_Vertices.get()), ZRenderer::BufferRange(),
                                                  m_Material.get());
    }

    UIOutline::~UIOutline() = default;

    void UIOutline::Update(const ZUtil::TimeStep& /*step*/) {}

    void UIOutline::GetDesiredSize(float& width, float& height) const
    {
        width = 0.0f;
        height = 0.0f;
    }

    void UIOutline::SetColour(float r, float g, float b, float a)
    {
        if (m_StandardMaterial)
            m_StandardMaterial->SetColour(ZUtil::Colour<float>(r, g, b, a));
    }

    void UIOutline::SetAlpha(float a)
    {
        if (m_StandardMaterial)
            m_StandardMaterial->SetAlpha(a);
    }

    ZUtil::Colour<float> UIOutline::GetColour() const
    {
        return m_StandardMaterial ? m_StandardMaterial->GetColour() : ZUtil::Colour<float>(1.0f, 1.0f, 1.0f, 1.0f);
    }

    void UIOutline::Render(ZRenderer::IRenderer* renderer)
    {
        if (!m_DrawCall || !renderer)
            return;
        // For example, x = 10, y = 20, w = 100 and h = 50 give (10.5, 69.5), (109.5, 69.5),
        // (109.5, 20.5), (10.5, 20.5), and then (10.5, 69.5) again.
        const float x = GetX(), y = GetY(), w = GetWidth(), h = GetHeight();
        // Half a unit inside the area: one-pixel lines land on pixel centres.
        const b2Vec2 corners[OutlineVertexCount] = {
            {x + 0.5f, y + h - 0.5f}, {x + w - 0.5f, y + h - 0.5f}, {x + w - 0.5f, y + 0.5f}, {x + 0.5f, y + 0.5f},
            {x + 0.5f, y + h - 0.5f}};
        const ZRenderer::BufferWriteView positions =
            m_Vertices->LockAttributeWrite(ZRenderer::VertexFormat::Position2, ZRenderer::BufferAccess::Write);
        // Writes no more vertices than the locked view reports, so a shorter view leaves the
        // remaining corners unwritten.
        for (uint32_t i = 0; i < OutlineVertexCount && i < positions.GetCount(); ++i)
            *static_cast<b2Vec2*>(positions.At(i)) = corners[i];
        m_Vertices->Unlock();
        renderer->Submit(m_DrawCall.get());
    }
}
