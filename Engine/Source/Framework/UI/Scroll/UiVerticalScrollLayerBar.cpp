// The scroll bar: a pill of the bar colour with a soft two-unit rim, drawn
// after everything else of the layer from one index buffer built once and
// one 34-vertex buffer rewritten in place each frame.
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/UI/Scroll/UiVerticalScrollLayer.h"
#include "ZRenderer/BufferFlags.h"
#include "ZRenderer/BufferRange.h"
#include "ZRenderer/FlatBuffer.h"
#include "ZRenderer/FlatVertexBuffer.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/RenderNode.h"
#include "ZRenderer/VertexTypes.h"

#include <cmath>
#include <limits>

namespace App
{
    namespace
    {
        // Twice CornerRadius, so each end of the bar is a half circle.
        constexpr float BarThickness = 10.0f;
        constexpr float CornerRadius = 5.0f;
        // The opaque fill stops at this radius; the rim fades from here out to CornerRadius.
        constexpr float InnerRadius = 3.0f;
        // Displayed overshoot at which the bar has shrunk to nothing.
        constexpr float OvershootForNoBar = 300.0f;
        constexpr float NodeReach = 9999.0f;

        // The unit circle at 30 degree steps, 0 to 360 degrees.
        constexpr float Root3Over2 = 0.8660254f;
        // Entry 12 repeats entry 0 so the bottom-right arc, entries 9 to 12, needs no wrap.
        const b2Vec2 UnitCircle[13] = {{1.0f, 0.0f},         {Root3Over2, 0.5f},   {0.5f, Root3Over2},
                                       {0.0f, 1.0f},         {-0.5f, Root3Over2},  {-Root3Over2, 0.5f},
                                       {-1.0f, 0.0f},        {-Root3Over2, -0.5f}, {-0.5f, -Root3Over2},
                                       {0.0f, -1.0f},        {0.5f, -Root3Over2},  {Root3Over2, -0.5f},
                                       {1.0f, 0.0f}};

        // u at t <= 0, w at t >= 1, linear between, with t = (v - a) / (b - a);
        // u for an empty range.
        float Remap(float v, float a, float b, float u, float w)
        {
            // Render relies on this when m_MaxScroll is 0: the bar then sits at the start.
            if (a == b)
                return u;
            // b may be below a: Remap(-150, 0, -300, 160, 0) has t 0.5 and gives 80.
            const float t = (v - a) / (b - a);
            if (t <= 0.0f)
                return u;
            if (t >= 1.0f)
                return w;
            return u + (w - u) * t;
        }

        std::unique_ptr<ZRenderer::IStandardMaterial> MakeMaterial(ZRenderer::IRendererFactory& factory)
        {
            // The general material is cast down and rewrapped, since a unique_ptr of the base
            // cannot convert to the derived type; on a failed cast `material` destroys it.
            std::unique_ptr<ZRenderer::IMaterial> material = factory.CreateMaterial(false);
            auto* standard = dynamic_cast<ZRenderer::IStandardMaterial*>(material.get());
            if (!standard)
                return nullptr;
            material.release();
            return std::unique_ptr<ZRenderer::IStandardMaterial>(standard);
        }

        // Bar colour channels scale the tint by value / 255; the fade alpha multiplies only alpha,
        // so bar alpha 255, tint alpha 1 and fade 0.5 give 0.5.
        ZUtil::Colour<float> BarMaterialColour(const ZUtil::Colour<float>& tint, const ZUtil::Colour<unsigned char>& bar,
                                               float alpha)
        {
            return ZUtil::Colour<float>(tint.r * bar.r / 255.0f, tint.g * bar.g / 255.0f, tint.b * bar.b / 255.0f,
                                        tint.a * alpha * bar.a / 255.0f);
        }
    }

    void UiVerticalScrollLayer::CreateBarDrawing()
    {
        // Without a factory or renderer no buffers or draw calls exist, yet the render node is
        // still made; Render then returns early.
        ZRenderer::IRendererFactory* factory = GetRendererFactory();
        ZRenderer::IRenderer* renderer = GetRenderer();
        if (factory && renderer)
        {
            m_BarVertices = factory->CreateFlatVertexBuffer<ZRenderer::VertexPosCol>(
                ZRenderer::BufferFlags::ClientMemory, BarVertexCount, 0);
            m_BarIndices = factory->CreateFlatBuffer<unsigned short>(ZRenderer::BufferFlags::ClientMemory,
                                                                     BarIndexCount, 0);
            if (m_BarIndices)
            {
                // A fan from vertex 0 over the even vertices, the inner ring.
                auto* indices = static_cast<unsigned short*>(m_BarIndices->Lock().GetData());
                if (indices)
                {
                    uint32_t n = 0;
                    // i = 2, 4, ..., 30 gives 15 triangles, 45 indices; the last, 0-30-32, uses
                    // vertex 32, the copy of vertex 0, so it adds no area.
                    for (unsigned short i = 2; i <= 30; i = static_cast<unsigned short>(i + 2))
                    {
                        indices[n++] = 0;
                        indices[n++] = i;
                        indices[n++] = static_cast<unsigned short>(i + 2);
                    }
                }
                m_BarIndices->Unlock();
            }
            m_FillMaterial = MakeMaterial(*factory);
            m_RimMaterial = MakeMaterial(*factory);
            // Render checks only the draw calls, so they are made only when all four pieces exist.
            if (m_BarVertices && m_BarIndices && m_FillMaterial && m_RimMaterial)
            {
                m_FillDrawCall = renderer->CreateDrawCall(
                    ZRenderer::PrimitiveType::Triangles, ZRenderer::BufferRange(m_BarVertices.get()),
                    ZRenderer::BufferRange(m_BarIndices.get()), m_FillMaterial.get());
                // The rim strip runs over all 34 vertices unindexed: each inner (opaque) and outer
                // (clear) pair joins the next and the closing pair ends the ring, while the
                // indexed fill reads only the even inner vertices.
                m_RimDrawCall =
                    renderer->CreateDrawCall(ZRenderer::PrimitiveType::TriangleStrip,
                                             ZRenderer::BufferRange(m_BarVertices.get()), ZRenderer::BufferRange(),
                                             m_RimMaterial.get());
            }
        }
        if (m_ShowScrollBar)
        {
            b2AABB everywhere;
            everywhere.lowerBound.Set(-NodeReach, -NodeReach);
            everywhere.upperBound.Set(NodeReach, NodeReach);
            // Always visited, and after every other node of the layer.
            m_RenderNode = std::make_unique<ZRenderer::RenderNode>(GetOwner()->GetRenderNodeTree(), everywhere,
                                                                   std::numeric_limits<int32_t>::max());
            m_RenderNode->SetDelegate(this);
        }
    }

    void UiVerticalScrollLayer::FillBarVertices(float x0, float y0, float x1, float y1)
    {
        // Read-write, because the closing pair is copied back out of this buffer.
        auto* vertices =
            static_cast<ZRenderer::VertexPosCol*>(m_BarVertices->LockWrite(ZRenderer::BufferAccess::ReadWrite).GetData());
        // A failed lock leaves the last frame's vertices, which Render still draws.
        if (!vertices)
        {
            m_BarVertices->Unlock();
            return;
        }
        const ZUtil::Colour<unsigned char> solid(255, 255, 255, 255);
        const ZUtil::Colour<unsigned char> clear(255, 255, 255, 0);
        // Bottom-left, bottom-right, top-right, top-left, each a quarter arc.
        const b2Vec2 centres[4] = {{x0 + CornerRadius, y0 + CornerRadius},
                                   {x1 - CornerRadius, y0 + CornerRadius},
                                   {x1 - CornerRadius, y1 - CornerRadius},
                                   {x0 + CornerRadius, y1 - CornerRadius}};
        // UnitCircle starts at 180, 270, 0 and 90 degrees: corners go counterclockwise, each a
        // quarter turn in four samples.
        const int firstAngle[4] = {6, 9, 0, 3};
        uint32_t n = 0;
        // 4 corners x 4 samples x 2 = 32 vertices, plus the closing pair = BarVertexCount. With y0
        // = 0 the first pair is (x0 + 2, 5) and (x0, 5).
        for (int corner = 0; corner < 4; ++corner)
            for (int k = firstAngle[corner]; k < firstAngle[corner] + 4; ++k)
            {
                const b2Vec2& direction = UnitCircle[k];
                vertices[n].position = centres[corner] + InnerRadius * direction;
                vertices[n++].colour = solid;
                vertices[n].position = centres[corner] + CornerRadius * direction;
                vertices[n++].colour = clear;
            }
        // Closing the ring: the first pair again.
        vertices[n] = vertices[0];
        vertices[n + 1] = vertices[1];
        m_BarVertices->Unlock();
    }

    void UiVerticalScrollLayer::Render(ZRenderer::IRenderer& renderer)
    {
        const LevelLayerEntity* layer = GetOwner();
        const float extent = GetViewExtent();
        const float length = m_BoundsMax - m_BoundsMin;
        // A window of no length has no bar: its length would divide by it.
        if (!layer->IsEffectivelyVisible() || !m_ShowScrollBar || m_BarTimer >= BarGoneAfter ||
            !(extent > 0.0f) || extent >= length || !m_FillDrawCall || !m_RimDrawCall)
            return;

        const float alpha = GetBarAlpha();
        const ZUtil::Colour<float> tint = layer->GetEffectiveTint();
        const float d = GetDisplayedOffset();
        // Visible fraction of the content times the window: extent 400 over length 1000 gives 160.
        float barLength = std::round(extent * extent / length);
        // Past an end the bar shrinks linearly with the displayed overshoot to nothing at 300
        // units; Remap clamps, so it never goes negative.
        if (m_Offset < 0.0f)
            barLength = std::round(Remap(d, 0.0f, -OvershootForNoBar, barLength, 0.0f));
        else if (m_Offset > m_MaxScroll)
            barLength = std::round(Remap(d, m_MaxScroll, m_MaxScroll + OvershootForNoBar, barLength, 0.0f));

        const b2AABB r = GetVisibleRect();
        const float p = m_ScrollBarPosition;
        float x0, y0, x1, y1;
        if (m_Horizontal)
        {
            // Remap clamps d, so the bar stays at its end while overshooting; it runs from the
            // left edge at offset 0 to touching the right edge at m_MaxScroll.
            x0 = Remap(d, 0.0f, m_MaxScroll, r.lowerBound.x, r.upperBound.x - barLength);
            x1 = x0 + barLength;
            // m_ScrollBarPosition is a fraction across the window; this bar starts there and
            // extends upward.
            y0 = r.lowerBound.y + p * (r.upperBound.y - r.lowerBound.y);
            y1 = y0 + BarThickness;
        }
        else
        {
            // At offset 0 the bar's top is the window's top; at m_MaxScroll it is barLength above
            // the bottom.
            y1 = Remap(d, 0.0f, m_MaxScroll, r.upperBound.y, r.lowerBound.y + barLength);
            y0 = y1 - barLength + 1.0f;
            // The bar's right edge sits at that fraction of the width; with the default 1 it is
            // flush with the window's right edge.
            x1 = r.lowerBound.x + p * (r.upperBound.x - r.lowerBound.x);
            x0 = x1 - BarThickness;
        }
        // Both draw calls share this one vertex buffer, refilled each frame.
        FillBarVertices(x0, y0, x1, y1);
        m_FillMaterial->SetColour(BarMaterialColour(tint, m_BarColour, alpha));
        renderer.Submit(m_FillDrawCall.get());
        m_RimMaterial->SetColour(BarMaterialColour(tint, m_BarBorderColour, alpha));
        renderer.Submit(m_RimDrawCall.get());
    }
}
