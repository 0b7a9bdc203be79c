#pragma once
#include "ZEngine/Text/ITextServices.h"
#include "ZLog/LogOutput.h"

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

    // Collects what is logged while it exists.
    class LogCapture : public ZLog::LogOutput
    {
    public:
        LogCapture();
        ~LogCapture() override;
        void Write(const ZLog::LogEntry& entry) override;
        // True when some entry's tag or message contains the text.
        bool Contains(const std::string& text) const;
        std::vector<ZLog::LogEntry> entries;
    };
}
