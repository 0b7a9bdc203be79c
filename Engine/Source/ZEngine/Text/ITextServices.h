#pragma once

namespace ZRenderer
{
    class IRenderer;
    class IRendererFactory;
}

namespace ZEngine
{
    class GlyphAtlas;

    // The engine services that fonts, the glyph atlas and labels draw with.
    // The application owns them and implements this interface, so text code
    // takes the application without depending on everything it owns. Each
    // getter may answer null: without an atlas, glyphs are measured but have
    // no bitmap; without a renderer or factory, labels lay out but draw
    // nothing. GetRenderer has the signature of ZRenderer::IRenderHost's, so
    // one accessor of the application serves both.
    class ITextServices
    {
    public:
        virtual ZRenderer::IRenderer* GetRenderer() const = 0;
        virtual ZRenderer::IRendererFactory* GetRendererFactory() const = 0;
        virtual GlyphAtlas* GetGlyphAtlas() const = 0;

    protected:
        ~ITextServices() = default;
    };
}
