#pragma once
#include "ZUI/StandardUIElement.h"
#include "ZUtil/Colour.h"

#include <memory>

namespace ZRenderer
{
    class IDrawCall;
    class IMaterial;
    class IRenderer;
    class IStandardMaterial;
    template <class T>
    class FlatVertexBuffer;
    struct VertexPos;
}

namespace App
{
    // A one-unit rectangle outline around the element's area, drawn as a
    // closed line strip through pixel centres half a unit inside it, in one
    // colour. It wants no size of its own and takes no pointer events.
    class UIOutline : public ZUI::StandardUIElement
    {
    public:
        // Without a renderer it draws nothing.
        explicit UIOutline(ZRenderer::IRenderer* renderer);
        ~UIOutline() override;

        void Update(const ZUtil::TimeStep& step) override;
        void Render(ZRenderer::IRenderer* renderer) override;
        void GetDesiredSize(float& width, float& height) const override;

        void SetColour(float r, float g, float b, float a);
        // Keeps red, green and blue.
        void SetAlpha(float a);
        // Opaque white until set; also without a renderer.
        ZUtil::Colour<float> GetColour() const;

    private:
        std::unique_ptr<ZRenderer::IMaterial> m_Material;
        ZRenderer::IStandardMaterial* m_StandardMaterial = nullptr;
        std::unique_ptr<ZRenderer::FlatVertexBuffer<ZRenderer::VertexPos>> m_Vertices;
        std::unique_ptr<ZRenderer::IDrawCall> m_DrawCall;
    };
}
