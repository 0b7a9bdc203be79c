#pragma once
#include "ZEngine/Text/MarkupWalk.h"
#include "ZUtil/Colour.h"

#include <box2d/b2_math.h>
#include <string>
#include <string_view>
#include <vector>

namespace ZEngine
{
    class Font;
    class ILabelGlyphProvider;
    struct Glyph;

    // The markup state a line ends with, carried into the next line of a
    // text block.
    struct LabelStyleState
    {
        ZUtil::Colour<unsigned char> colour;
        float scale = 1.0f;
    };

    // One drawn character: its pen position, glyph, size and colour.
    struct LabelCharacter
    {
        float pen;
        const Glyph* glyph;
        float scale;
        ZUtil::Colour<unsigned char> colour;
    };

    // One picture glyph: texture coordinates and placement from the provider,
    // and the square it occupies in label units.
    struct LabelInlineGlyph
    {
        b2Vec2 texCoords[4];
        float placement[4];
        float left, bottom, right, top;
    };

    struct LabelLayoutSettings
    {
        float inverseScale = 1.0f;
        ZUtil::Colour<unsigned char> colour;  // what an empty span restores
        bool fixedWidthDigits = false;
        ILabelGlyphProvider* glyphProvider = nullptr;
    };

    struct LabelTextLayout
    {
        std::vector<LabelCharacter> characters; // sorted by texture, then pen
        std::vector<LabelInlineGlyph> inlineGlyphs;
        float width = 0;
        LabelStyleState end;
        MarkupWalkEnd walkEnd = MarkupWalkEnd::Complete;

        // Lays one line of marked-up text out, starting from `start`. Works
        // without any graphics: glyphs come from the font (whose bitmaps may
        // or may not be in an atlas).
        void Build(Font& font, std::string_view text, const LabelLayoutSettings& settings, const LabelStyleState& start);
    };

    // A colour span: six hexadecimal digits set red, green and blue, eight set
    // alpha too (a character that is no hexadecimal digit counts as 0). False
    // for a name of any other length.
    bool ApplyColourSpan(std::string_view name, ZUtil::Colour<unsigned char>& colour);
}
