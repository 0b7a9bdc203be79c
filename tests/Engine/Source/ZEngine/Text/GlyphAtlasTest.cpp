#include "TextGLRig.h"

#include "ZEngine/Text/GlyphAtlas.h"
#include "ZEngine/Text/GlyphBitmap.h"
#include "ZRenderer/ITexture2D.h"
#include "ZRenderer/OpenGLES2/Texture2D.h"
#include "ZRenderer/TextureFormat.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <vector>

using namespace ZEngine;

namespace
{
    constexpr float Texel = 1.0f / 1024.0f;

    struct Bitmap
    {
        Bitmap(unsigned width, unsigned rows, unsigned char value, unsigned char mode = 2)
            : bytes(std::size_t(width) * rows, value)
        {
            bitmap.width = width;
            bitmap.rows = rows;
            bitmap.pitch = static_cast<int>(width);
            bitmap.buffer = bytes.data();
            bitmap.pixelMode = mode;
        }
        std::vector<unsigned char> bytes;
        GlyphBitmap bitmap;
    };

    // Luminance and alpha of every texel of an atlas page, read from GL.
    std::vector<unsigned char> PageTexels(TextTest::GLRig& rig, const ZRenderer::ITexture2D* texture)
    {
        const auto* gl = dynamic_cast<const ZRenderer::OpenGLES2::Texture2D*>(texture);
        std::vector<unsigned char> texels(std::size_t(GlyphAtlas::PageSize) * GlyphAtlas::PageSize * 2);
        if (!gl)
            return texels;
        glBindTexture(GL_TEXTURE_2D, gl->GetName());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, texels.data());
        rig.Renderer().ResetState(); // the bind above went around the renderer's cache
        return texels;
    }

    std::pair<int, int> TexelAt(const std::vector<unsigned char>& texels, unsigned x, unsigned y)
    {
        const std::size_t i = (std::size_t(y) * GlyphAtlas::PageSize + x) * 2;
        return {texels[i], texels[i + 1]};
    }

    class GlyphAtlasTest : public testing::Test
    {
    protected:
        void SetUp() override { FENMOOR_REQUIRE_DISPLAY(); }
    };
}

TEST_F(GlyphAtlasTest, GlyphsArePlacedInRowsOneTexelApartAndUploadedAsLuminanceAlpha)
{
    TextTest::GLRig rig;
    GlyphAtlas& atlas = *rig.GetGlyphAtlas();
    Bitmap first(10, 12, 128), second(10, 12, 255);
    ZRenderer::ITexture2D* texture = nullptr;
    float rect[4] = {};

    ASSERT_TRUE(atlas.Insert(first.bitmap, texture, rect));
    ASSERT_EQ(atlas.GetPageCount(), 1u);
    EXPECT_EQ(texture, atlas.GetPageTexture(0));
    EXPECT_EQ(texture->GetFormat(), ZRenderer::TextureFormat::LuminanceAlpha);
    EXPECT_EQ(texture->GetWidth(), 1024u);
    EXPECT_FLOAT_EQ(rect[0], 0);
    EXPECT_FLOAT_EQ(rect[1], 12 * Texel);
    EXPECT_FLOAT_EQ(rect[2], 10 * Texel);
    EXPECT_FLOAT_EQ(rect[3], 0);

    ASSERT_TRUE(atlas.Insert(second.bitmap, texture, rect));
    EXPECT_FLOAT_EQ(rect[0], 11 * Texel);
    EXPECT_FLOAT_EQ(rect[2], 21 * Texel);

    const auto texels = PageTexels(rig, texture);
    EXPECT_EQ(TexelAt(texels, 0, 0), std::make_pair(255, 128));
    EXPECT_EQ(TexelAt(texels, 9, 11), std::make_pair(255, 128));
    EXPECT_EQ(TexelAt(texels, 10, 0), std::make_pair(0, 0)) << "the gap column stays empty";
    EXPECT_EQ(TexelAt(texels, 0, 12), std::make_pair(0, 0)) << "the gap row stays empty";
    EXPECT_EQ(TexelAt(texels, 11, 0), std::make_pair(255, 255));
}

TEST_F(GlyphAtlasTest, OneBitBitmapsLightTheirSetBitsMostSignificantFirst)
{
    TextTest::GLRig rig;
    Bitmap mono(10, 2, 0, GlyphBitmap::MonoPixelMode);
    mono.bitmap.pitch = 2; // ten pixels in two bytes a row
    mono.bytes = {0x80, 0x00, 0x00, 0x40};
    mono.bitmap.buffer = mono.bytes.data();
    ZRenderer::ITexture2D* texture = nullptr;
    float rect[4] = {};
    ASSERT_TRUE(rig.GetGlyphAtlas()->Insert(mono.bitmap, texture, rect));

    const auto texels = PageTexels(rig, texture);
    for (unsigned x = 0; x < 10; ++x)
    {
        EXPECT_EQ(TexelAt(texels, x, 0).second, x == 0 ? 255 : 0) << x;
        EXPECT_EQ(TexelAt(texels, x, 1).second, x == 9 ? 255 : 0) << x;
    }
}

TEST_F(GlyphAtlasTest, NewPagesOpenWhenFullAndSmallGlyphsStillFillOlderOnes)
{
    TextTest::GLRig rig;
    GlyphAtlas& atlas = *rig.GetGlyphAtlas();
    Bitmap small(10, 10, 200), huge(1022, 1022, 50);
    ZRenderer::ITexture2D* texture = nullptr;
    float rect[4] = {};

    ASSERT_TRUE(atlas.Insert(small.bitmap, texture, rect));
    ASSERT_TRUE(atlas.Insert(huge.bitmap, texture, rect)); // page 0 has no room left for it
    ASSERT_EQ(atlas.GetPageCount(), 2u);
    EXPECT_EQ(texture, atlas.GetPageTexture(1));
    EXPECT_NE(atlas.GetPageTexture(0), atlas.GetPageTexture(1));

    // Page 1 is full: page 0 is tried before a third page is made.
    ASSERT_TRUE(atlas.Insert(small.bitmap, texture, rect));
    EXPECT_EQ(atlas.GetPageCount(), 2u);
    EXPECT_EQ(texture, atlas.GetPageTexture(0));
    // The row that the huge glyph closed is not revisited: the next row.
    EXPECT_FLOAT_EQ(rect[0], 0);
    EXPECT_FLOAT_EQ(rect[3], 11 * Texel);

    ASSERT_TRUE(atlas.Insert(huge.bitmap, texture, rect));
    EXPECT_EQ(atlas.GetPageCount(), 3u);
    EXPECT_EQ(atlas.GetPageTexture(3), nullptr);
}

TEST_F(GlyphAtlasTest, ABitmapLargerThanAPageIsRefusedWithoutTouchingTheRectangle)
{
    TextTest::GLRig rig;
    GlyphAtlas& atlas = *rig.GetGlyphAtlas();
    Bitmap tooWide(1100, 4, 255);
    ZRenderer::ITexture2D* texture = nullptr;
    float rect[4] = {7, 7, 7, 7};
    EXPECT_FALSE(atlas.Insert(tooWide.bitmap, texture, rect));
    EXPECT_EQ(atlas.GetPageCount(), 1u);
    EXPECT_EQ(texture, atlas.GetPageTexture(0));
    EXPECT_EQ(rect[0], 7);
    EXPECT_EQ(rect[3], 7);

    // An empty bitmap (a space) takes its one-texel place and a zero-size rectangle.
    Bitmap space(0, 0, 0);
    ASSERT_TRUE(atlas.Insert(space.bitmap, texture, rect));
    EXPECT_EQ(rect[0], rect[2]);
    EXPECT_EQ(rect[1], rect[3]);
}
