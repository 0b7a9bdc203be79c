// Input: one byte of options, one byte of wrap width (also the limit the
// text is cut to, in characters and in bytes), then the text.
#include "ZEngine/Text/Font.h"
#include "ZEngine/Text/GraphemeExtend.h"
#include "ZEngine/Text/ILabelGlyphProvider.h"
#include "ZEngine/Text/ITextServices.h"
#include "ZEngine/Text/Label.h"
#include "ZEngine/Text/MarkupWalk.h"
#include "ZEngine/Text/TextBlock.h"
#include "ZEngine/Text/TextLimits.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

namespace
{
    struct NoGraphics : ZEngine::ITextServices
    {
        ZRenderer::IRenderer* GetRenderer() const override { return nullptr; }
        ZRenderer::IRendererFactory* GetRendererFactory() const override { return nullptr; }
        ZEngine::GlyphAtlas* GetGlyphAtlas() const override { return nullptr; }
    };

    // Knows every picture whose name starts with "s"; one of them with too
    // few texture coordinates.
    struct Pictures : ZEngine::ILabelGlyphProvider
    {
        float GetGlyphSizeFactor() override { return 1.5f; }
        ZRenderer::ITexture2D* GetGlyphTexture() override { return nullptr; }
        ZEngine::LabelGlyphInfo FindGlyph(const std::string& name) override
        {
            ZEngine::LabelGlyphInfo info;
            if (!name.empty() && name[0] == 's')
            {
                const std::uint32_t count = name == "short" ? 2 : 4;
                info.texCoords = ZUtil::Array<const b2Vec2>(uvs, count, sizeof(b2Vec2), sizeof(b2Vec2));
                info.placement = placement;
            }
            return info;
        }
        b2Vec2 uvs[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        float placement[4] = {0, 0, 1, 1};
    };

    // A cut of the text to a limit: within it, the longest start for a
    // little more, itself whole when cut again, and never between a
    // character (a line end aside) and a mark that extends it.
    void CheckCut(std::string_view text, const ZEngine::TextPrefix& cut, std::size_t characterLimit,
                  std::size_t byteLimit)
    {
        const bool ok = [&] {
            if (cut.bytes > text.size() || cut.bytes > byteLimit || cut.characters > characterLimit ||
                cut.whole != (cut.bytes == text.size()))
                return false;
            const ZEngine::TextPrefix again =
                ZEngine::FitTextToLimits(text.substr(0, cut.bytes), characterLimit, byteLimit);
            if (!again.whole || again.characters != cut.characters)
                return false;
            const auto more = [](std::size_t v) { return v == SIZE_MAX ? v : v + 1; };
            if (ZEngine::FitTextToLimits(text, more(characterLimit), more(byteLimit)).bytes < cut.bytes)
                return false;
            // The last character kept and the first left out, spans aside.
            bool before = false, after = false;
            std::uint32_t last = 0, next = 0;
            const auto noSpan = [](std::string_view, bool) {};
            ZEngine::WalkMarkup(
                text.substr(0, cut.bytes),
                [&](std::uint32_t c) {
                    before = true;
                    last = c;
                },
                noSpan);
            ZEngine::WalkMarkup(
                text.substr(cut.bytes),
                [&](std::uint32_t c) {
                    if (!after)
                        next = c;
                    after = true;
                },
                noSpan);
            const bool lineEnd = last < 0x20 || (last >= 0x7F && last <= 0x9F) || last == 0x2028 || last == 0x2029;
            return !(before && after && !lineEnd && ZEngine::IsGraphemeExtend(next));
        }();
        if (!ok)
        {
            std::cerr << "bad cut at " << cut.bytes << " of " << text.size() << " bytes\n";
            std::abort();
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static NoGraphics services;
    static Pictures pictures;
    static const bool quiet = [] {
        // Warnings about bad text are expected for most inputs.
        std::cout.setstate(std::ios::badbit);
        return true;
    }();
    (void)quiet;
    static const std::wstring path = [] {
        const std::string narrow = FENMOOR_FUZZ_FONT;
        return std::wstring(narrow.begin(), narrow.end());
    }();
    static auto font = ZEngine::Font::Get(&services, path, 16);

    if (size < 2)
        return 0;
    const std::uint8_t options = data[0];
    const float wrap = static_cast<float>(data[1]) * 2.0f;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

    const std::size_t limit = data[1];
    CheckCut(text, ZEngine::FitTextToCharacterLimit(text, limit), limit, SIZE_MAX);
    CheckCut(text, ZEngine::FitTextToByteLimit(text, limit), SIZE_MAX, limit);

    font->MeasureText(text, (options & 8) ? 0.5f : 1.0f);

    ZEngine::Label label(&services, font, (options & 16) ? 1.5f : 1.0f, false);
    label.BeginUpdate();
    label.SetFixedWidthNumbers(options & 1);
    label.SetGlyphProvider((options & 2) ? &pictures : nullptr);
    label.SetStrokeEnabled(options & 32);
    label.SetText(text);
    label.EndUpdate();
    label.GetSize();

    ZEngine::TextBlock block(&services, font, 1.0f);
    block.BeginUpdate();
    block.SetGlyphProvider((options & 2) ? &pictures : nullptr);
    block.SetMaxWidth(wrap);
    block.SetLanguage((options & 4) ? "zh" : "");
    block.SetAlignment((options & 64) ? 0.5f : 0.0f);
    block.SetText(text);
    block.EndUpdate();
    block.GetMaxLineWidth();
    return 0;
}
