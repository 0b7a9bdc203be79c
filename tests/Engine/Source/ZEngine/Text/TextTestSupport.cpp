/*
 * Supplies font paths and FreeType reference metrics for the text tests. FontPath and
 * LoadReferenceGlyph both resolve a face name through the build tree's media folder, so the engine
 * and FreeType read the same file. Each reference load opens and closes its own FreeType library.
 */
#include "TextTestSupport.h"

#include "TestFolders.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace TextTest
{
    namespace
    {
        std::string FontFile(const std::string& face)
        {
            return (FenmoorTest::BuildMediaDir() / "Font" / (face + ".ttf")).string();
        }
    }

    std::wstring FontPath(const std::string& face)
    {
        const std::string path = FontFile(face);
        // Widened one byte per wide character, with no decoding of the narrow path.
        return std::wstring(path.begin(), path.end());
    }

    ReferenceGlyph LoadReferenceGlyph(const std::string& face, int pixelSize, std::uint32_t codepoint)
    {
        FT_Library library = nullptr;
        FT_Face ftFace = nullptr;
        if (FT_Init_FreeType(&library) != 0)
            throw std::runtime_error("FreeType");
        if (FT_New_Face(library, FontFile(face).c_str(), 0, &ftFace) != 0 ||
            FT_Set_Pixel_Sizes(ftFace, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
            FT_Load_Char(ftFace, codepoint, FT_LOAD_RENDER) != 0)
        {
            // FT_Done_FreeType also releases a face already opened by FT_New_Face, so a failure at
            // any of the three steps leaks nothing.
            FT_Done_FreeType(library);
            throw std::runtime_error("cannot load reference glyph from " + face);
        }
        ReferenceGlyph g;
        g.left = ftFace->glyph->bitmap_left;
        g.top = ftFace->glyph->bitmap_top;
        g.width = ftFace->glyph->bitmap.width;
        g.rows = ftFace->glyph->bitmap.rows;
        // horiAdvance is in 26.6 fixed point, so dividing by 64 gives pixels; for example, 640
        // becomes 10.0.
        g.advance = static_cast<float>(ftFace->glyph->metrics.horiAdvance) / 64.0f;
        FT_Done_Face(ftFace);
        FT_Done_FreeType(library);
        return g;
    }
}
