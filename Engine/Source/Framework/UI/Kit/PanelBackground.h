#pragma once
#include "ZUI/StandardUIElement.h"
#include "ZUtil/Colour.h"

#include <cstdint>
#include <memory>

namespace ZRenderer
{
    class IDrawCall;
    class IMaterial;
    class IRenderer;
    template <class T>
    class FlatBuffer;
    template <class T>
    class FlatVertexBuffer;
    struct VertexPosCol;
}

namespace App
{
    // The panel's dark translucent backdrop: a solid rectangle over the
    // element's area with a 20-unit edge beyond it on every side that fades
    // to transparent, round at the corners (fans in 30-degree steps). It
    // wants no size of its own: the panel's content decides it.
    class PanelBackground : public ZUI::StandardUIElement
    {
    public:
        static constexpr uint32_t VertexCount = 20;
        static constexpr uint32_t IndexCount = 66;
        // How far the soft edge reaches beyond the area.
        static constexpr float EdgeWidth = 20.0f;

        // Without a renderer it draws nothing.
        explicit PanelBackground(ZRenderer::IRenderer* renderer);
        ~PanelBackground() override;

        // Writes the geometry for the area granted this frame.
        void Update(const ZUtil::TimeStep& step) override;
        void Render(ZRenderer::IRenderer* renderer) override;
        void GetDesiredSize(float& width, float& height) const override;

        // The colour of the solid part; opaque black after construction.
        void SetColour(float r, float g, float b, float a) { m_Colour = ZUtil::Colour<float>(r, g, b, a); }
        void SetAlpha(float a) { m_Colour.a = a; }
        const ZUtil::Colour<float>& GetColour() const { return m_Colour; }

    private:
        ZUtil::Colour<float> m_Colour{0.0f, 0.0f, 0.0f, 1.0f};
        // One material for every panel background of a renderer.
        std::shared_ptr<ZRenderer::IMaterial> m_Material;
        std::unique_ptr<ZRenderer::FlatVertexBuffer<ZRenderer::VertexPosCol>> m_Vertices;
        std::unique_ptr<ZRenderer::FlatBuffer<unsigned short>> m_Indices;
        std::unique_ptr<ZRenderer::IDrawCall> m_DrawCall;
    };
}
