#pragma once
#include "ZUtil/Array.h"

#include <box2d/b2_math.h>
#include <string>

namespace ZRenderer
{
    class ITexture2D;
}

namespace ZEngine
{
    // A picture glyph as a provider describes it: four texture coordinates
    // (bottom-left, bottom-right, top-left, top-right) and where in its square
    // the picture sits, as fractions x0, y0, x1, y1.
    struct LabelGlyphInfo
    {
        ZUtil::Array<const b2Vec2> texCoords; // empty when there is no such glyph
        const float* placement = nullptr;     // four floats
    };

    // The source of the picture glyphs that "g:" markup spans name.
    class ILabelGlyphProvider
    {
    public:
        virtual ~ILabelGlyphProvider() = default;
        // How many times the height of the font's capital M a picture glyph is.
        virtual float GetGlyphSizeFactor() = 0;
        // The texture holding the pictures, or null.
        virtual ZRenderer::ITexture2D* GetGlyphTexture() = 0;
        virtual LabelGlyphInfo FindGlyph(const std::string& name) = 0;
    };
}
