#pragma once
#include "ZEngine/Text/ITextServices.h"
#include "LogCapture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TextTest
{
    // Services as the application would hand them out; tests fill in what
    // they have (nothing at all for layout without graphics).
    struct Services : ZEngine::ITextServices
    {
        ZRenderer::IRenderer* renderer = nullptr;
        ZRenderer::IRendererFactory* factory = nullptr;
        ZEngine::GlyphAtlas* atlas = nullptr;

        ZRenderer::IRenderer* GetRenderer() const override { return renderer; }
        ZRenderer::IRendererFactory* GetRendererFactory() const override { return factory; }
        ZEngine::GlyphAtlas* GetGlyphAtlas() const override { return atlas; }
    };

    // "Media/Font/" + face + ".ttf" in the build tree's demo data.
    std::wstring FontPath(const std::string& face);

    // A glyph's metrics straight from FreeType, to check the engine against.
    struct ReferenceGlyph
    {
        int left = 0, top = 0;
        unsigned width = 0, rows = 0;
        float advance = 0;
    };
    ReferenceGlyph LoadReferenceGlyph(const std::string& face, int pixelSize, std::uint32_t codepoint);

    using FenmoorTest::LogCapture;
}
