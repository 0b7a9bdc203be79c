/*
 * Lays one line of marked-up text out as positioned characters and picture glyphs, from font
 * metrics alone. Build walks the text with WalkMarkup. Each character moves a pen by its kerning
 * and advance times the current scale, and each closed span changes the colour or scale or places
 * a picture glyph from the glyph provider. The colour and scale the line ends with stay in `end`
 * for the next line to start from, and the characters are finally grouped by texture.
 */
#include "ZEngine/Text/LabelTextLayout.h"

#include "ZEngine/Text/Font.h"
#include "ZEngine/Text/ILabelGlyphProvider.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace ZEngine
{
    namespace
    {
        // Any codepoint that is not a hexadecimal digit reads as 0, so a span "zz8000" sets red 0,
        // green 128 and blue 0.
        unsigned HexValue(std::uint32_t c)
        {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return 0;
        }

        bool StartsWithG(std::string_view name) { return name.size() >= 2 && name[0] == 'g' && name[1] == ':'; }
    }

    bool ApplyColourSpan(std::string_view name, ZUtil::Colour<unsigned char>& colour)
    {
        // Only eight codepoints are stored; a ninth sets tooLong instead, so a longer name is
        // rejected and the array is never overrun.
        std::uint32_t digits[8];
        std::size_t n = 0;
        bool tooLong = false;
        ForEachCodepoint(name, [&](std::uint32_t c) {
            if (n < 8)
                digits[n++] = c;
            else
                tooLong = true;
        });
        if (tooLong || (n != 6 && n != 8))
            return false;
        // Digit i is the high half and digit i + 1 the low: "8" and "0" give 8 * 16 + 0 = 128.
        const auto pair = [&](std::size_t i) {
            return static_cast<unsigned char>(HexValue(digits[i]) * 16 + HexValue(digits[i + 1]));
        };
        colour.r = pair(0);
        colour.g = pair(2);
        colour.b = pair(4);
        if (n == 8)
            colour.a = pair(6);
        return true;
    }

    void LabelTextLayout::Build(Font& font, std::string_view text, const LabelLayoutSettings& settings,
                                const LabelStyleState& start)
    {
        characters.clear();
        inlineGlyphs.clear();
        width = 0;
        end = start;
        walkEnd = MarkupWalkEnd::Complete;
        if (text.empty())
            return;

        const float d = font.GetDescender() * settings.inverseScale;
        float pen = 0;
        // This is -1 until the first character, and the first drawn character then moves the pen
        // so its left ink edge sits at 0. A picture glyph sets it to 0, which neither kerns nor
        // resets the pen.
        std::int64_t previous = -1;
        ZUtil::Colour<unsigned char>& colour = end.colour;
        float& scale = end.scale;

        const auto onChar = [&](std::uint32_t c) {
            // With fixed-width digits every digit is measured as '0' for kerning, advance and ink
            // edges, but drawn with its own glyph.
            const std::uint32_t m = settings.fixedWidthDigits && c >= '0' && c <= '9' ? std::uint32_t('0') : c;
            const Glyph& g = font.GetGlyph(c);
            const Glyph& gm = m == c ? g : font.GetGlyph(m);
            const float s = scale;
            if (previous > 0)
                pen += font.GetKerning(static_cast<std::int32_t>(previous), m) * s;
            // These move the pen and draw nothing, so width stays at the last ink edge: 31 moves
            // by half an advance, 32 and 160 by a whole one.
            if (c == 31)
                pen += gm.advance * 0.5f * s;
            else if (c == 32 || c == 160)
                pen += gm.advance * s;
            else
            {
                if (previous < 0)
                    pen = -gm.x0 * s;
                characters.push_back(LabelCharacter{pen, &g, s, colour});
                width = gm.x1 * s + pen;
                pen += gm.advance * s;
            }
            previous = m;
        };

        const auto pictureGlyph = [&](std::string_view spanName) {
            if (!settings.glyphProvider)
                return;
            std::string name;
            ForEachCodepoint(spanName.substr(2), [&](std::uint32_t c) { name += static_cast<char>(c & 0xFF); });
            const LabelGlyphInfo r = settings.glyphProvider->FindGlyph(name);
            const float f = settings.glyphProvider->GetGlyphSizeFactor();
            // Four coordinates are read: a shorter view counts as no glyph.
            if (!r.texCoords.IsValid() || r.texCoords.GetCount() < 4 || !r.placement)
                return;
            const Glyph& M = font.GetGlyph('M');
            font.GetGlyph(' ');
            // The square is centred on the height of 'M' and is f times as high. With y0 = 0, y1 =
            // 10, f = 0.5, s = 1 and d = -2, bottom is 4.5 and top 9.5, which round to side 5 and
            // bottom 5.
            const float h = f * 0.5f;
            const float s = scale;
            const float bottom = ((0.5f + h) * M.y0 + (0.5f - h) * M.y1) * s - d;
            const float top = ((0.5f - h) * M.y0 + (0.5f + h) * M.y1) * s - d;
            const float side = std::round(top - bottom);
            const float b = std::round(bottom);
            const float left = M.x0 * s + pen;
            LabelInlineGlyph glyph;
            for (std::uint32_t i = 0; i < 4; ++i)
            {
                glyph.texCoords[i] = *r.texCoords.At(i);
                glyph.placement[i] = r.placement[i];
            }
            glyph.left = left;
            glyph.bottom = b;
            glyph.right = left + side;
            glyph.top = b + side;
            inlineGlyphs.push_back(glyph);
            width = pen + side;
            pen = pen + side + (M.advance - M.x1 + M.x0) * f * s;
            previous = 0;
        };

        const auto onSpan = [&](std::string_view name, bool closed) {
            // An unclosed span runs to the end of the text: nothing follows
            // it that a size or colour could change, and a picture it names
            // was never finished.
            if (!closed)
                return;
            if (name.empty())
                colour = settings.colour;
            else if (StartsWithG(name))
                pictureGlyph(name);
            else if (name == "h")
                scale = settings.inverseScale * 0.5f;
            else if (name == "f")
                scale = settings.inverseScale;
            else
                ApplyColourSpan(name, colour);
        };

        walkEnd = WalkMarkup(text, onChar, onSpan);

        // The sort is stable, so characters on one texture keep their order where pens are equal.
        // std::less gives a total order over texture pointers, which plain < does not promise.
        std::stable_sort(characters.begin(), characters.end(), [](const LabelCharacter& a, const LabelCharacter& b) {
            const std::less<const void*> before;
            if (a.glyph->texture != b.glyph->texture)
                return before(a.glyph->texture, b.glyph->texture);
            return a.pen < b.pen;
        });
    }
}
