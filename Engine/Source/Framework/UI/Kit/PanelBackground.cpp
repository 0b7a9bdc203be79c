/*
 * Draws a panel backdrop as one indexed triangle list. A static index buffer is written once at
 * construction. A vertex buffer is rewritten on every Update from the element's current rectangle.
 * The material comes from a cache that holds it only weakly. Render only submits the draw call, so
 * it shows what the latest Update wrote. If any resource is missing, no draw call exists, and both
 * Update and Render do nothing.
 */
#include "Framework/UI/Kit/PanelBackground.h"

#include "ZRenderer/BufferFlags.h"
#include "ZRenderer/FlatBuffer.h"
#include "ZRenderer/FlatVertexBuffer.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/IMaterial.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/VertexTypes.h"

namespace App
{
    namespace
    {
        // The solid rectangle (0, 4, 3), (0, 1, 4) ... over vertices 3, 4, 7
        // and 8, four edge strips and four corner fans.
        constexpr unsigned short Indices[PanelBackground::IndexCount] = {
            0,  4, 3,  0,  1, 4,  2, 6,  7,  2,  3, 7,  3,  8, 7,  3, 4, 8,  4, 9, 8,  4, 5, 9,
            7,  11, 10, 7, 8, 11, 12, 3, 2,  13, 3, 12, 0,  3, 13, 14, 4, 1, 15, 4, 14, 5, 4, 15,
            6,  7, 16, 16, 7, 17, 17, 7, 10, 8,  18, 11, 8, 19, 18, 8, 9, 19};

        // Shared by the backgrounds of one renderer while any of them lives: a
        // material never outlives the renderer that made it.
        std::shared_ptr<ZRenderer::IMaterial> SharedMaterial(ZRenderer::IRendererFactory* factory)
        {
            // The cache keeps the factory pointer beside a weak reference. Either a different
            // factory or the release of the last owning background makes the next call create a
            // new material.
            static ZRenderer::IRendererFactory* s_Factory = nullptr;
            static std::weak_ptr<ZRenderer::IMaterial> s_Material;
            std::shared_ptr<ZRenderer::IMaterial> material = s_Material.lock();
            if (material && s_Factory == factory)
                return material;
            // Each background owns a strong reference. The static holds only the weak one, so it
            // never keeps the material alive on its own.
            material = std::shared_ptr<ZRenderer::IMaterial>(factory->CreateMaterial(true));
            s_Factory = factory;
            s_Material = material;
            return material;
        }
    }

    PanelBackground::PanelBackground(ZRenderer::IRenderer* renderer)
    {
        // A null renderer or factory leaves every member empty. Update and Render then return at
        // once, since there is no draw call.
        ZRenderer::IRendererFactory* factory = renderer ? renderer->GetFactory() : nullptr;
        if (!factory)
            return;
        m_Material = SharedMaterial(factory);
        // The vertices follow the panel every frame; the triangles never change.
        m_Vertices = factory->CreateFlatVertexBuffer<ZRenderer::VertexPosCol>(0, VertexCount, 1);
        m_Indices = factory->CreateFlatBuffer<unsigned short>(ZRenderer::BufferFlags::Static, IndexCount, 1);
        // If any creation fails, the draw call stays null, which is what Update and Render test.
        if (!m_Material || !m_Vertices || !m_Indices)
            return;
        const ZRenderer::BufferWriteView indices = m_Indices->Lock();
        // The loop also stops at the view's count, so a shorter buffer receives only the first
        // indices.
        for (uint32_t i = 0; i < IndexCount && i < indices.GetCount(); ++i)
            *static_cast<unsigned short*>(indices.At(i)) = Indices[i];
        m_Indices->Unlock();
        m_DrawCall = renderer->CreateDrawCall(ZRenderer::PrimitiveType::Triangles,
                                              ZRenderer::BufferRange(m_Vertices.get()),
                                              ZRenderer::BufferRange(m_Indices.get()), m_Material.get());
    }

    PanelBackground::~PanelBackground() = default;

    void PanelBackground::GetDesiredSize(float& width, float& height) const
    {
        // Zero both ways, so the background adds nothing when the panel measures its children.
        width = 0.0f;
        height = 0.0f;
    }

    void PanelBackground::Update(const ZUtil::TimeStep& /*step*/)
    {
        if (!m_DrawCall)
            return;
        // For an area at (10, 20) of 100 by 50: l=10, b=20, r=110 and t=70. The outer vertices sit
        // 20 units beyond, for example vertex 0 at (10, 0).
        const float l = GetX(), b = GetY(), r = GetX() + GetWidth(), t = GetY() + GetHeight();
        const float e = EdgeWidth;
        // The corner fans' inner points: 30 and 60 degrees round a circle of
        // radius e about the rectangle's corner.
        const float s = e * 0.8660254f;
        const float c = e * 0.5f;
        const b2Vec2 positions[VertexCount] = {
            {l, b - e},     {r, b - e},     {l - e, b},     {l, b},         {r, b},         {r + e, b},     {l - e, t},
            {l, t},         {r, t},         {r + e, t},     {l, t + e},     {r, t + e},     {l - s, b - c}, {l - c, b - s},
            {r + c, b - s}, {r + s, b - c}, {l - s, t + c}, {l - c, t + s}, {r + c, t + s}, {r + s, t + c}};
        // The clear colour copies the solid RGB, so edge vertices differ only in alpha and the
        // fade changes opacity alone.
        const ZUtil::Colour<unsigned char> solid(m_Colour);
        ZUtil::Colour<unsigned char> clear = solid;
        clear.a = 0;
        // Every vertex is rewritten each frame, so the geometry follows any change of the
        // element's position or size.
        const ZRenderer::BufferWriteView vertices = m_Vertices->LockWrite(ZRenderer::BufferAccess::Write);
        for (uint32_t i = 0; i < VertexCount && i < vertices.GetCount(); ++i)
        {
            auto* vertex = static_cast<ZRenderer::VertexPosCol*>(vertices.At(i));
            vertex->position = positions[i];
            // Only the rectangle's own corners keep the colour's alpha.
            vertex->colour = (i == 3 || i == 4 || i == 7 || i == 8) ? solid : clear;
        }
        m_Vertices->Unlock();
    }

    void PanelBackground::Render(ZRenderer::IRenderer* renderer)
    {
        // Without a renderer nothing is submitted.
        if (m_DrawCall && renderer)
            renderer->Submit(m_DrawCall.get());
    }
}
