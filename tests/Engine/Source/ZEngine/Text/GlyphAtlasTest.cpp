#include "TextGLRig.h"
#include "TextTestSupport.h"

#include "ZEngine/Text/GlyphAtlas.h"
#include "ZEngine/Text/GlyphBitmap.h"
#include "ZEngine/Text/GlyphPageHolds.h"
#include "ZRenderer/ITexture2D.h"
#include "ZRenderer/OpenGLES2/Texture2D.h"
#include "ZRenderer/TextureFormat.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <set>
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

// The coverage each page holds at its first texel: the glyphs below fill
// their pages with a value of their own, so a page is known by its contents
// (a given-back page's texture may come back at the same address).
static std::multiset<int> FirstTexelOfEachPage(TextTest::GLRig& rig, const GlyphAtlas& atlas)
{
    std::multiset<int> values;
    for (std::size_t i = 0; i < atlas.GetPageCount(); ++i)
        values.insert(TexelAt(PageTexels(rig, atlas.GetPageTexture(i)), 0, 0).second);
    return values;
}

TEST_F(GlyphAtlasTest, AtItsBudgetTheAtlasGivesBackTheOldestPageNoLabelHoldsOrElseHasNoRoom)
{
    TextTest::GLRig rig;
    GlyphAtlas atlas(&rig, 2);
    GlyphPageHolds& holds = *atlas.GetHolds();
    ZRenderer::ITexture2D* texture = nullptr;
    float rect[4] = {};
    // Glyphs of 1000 x 1000 pixels: one a page.
    const auto place = [&](unsigned char value) {
        Bitmap glyph(1000, 1000, value);
        return atlas.Place(glyph.bitmap, texture, rect);
    };
    const auto pages = [&] { return FirstTexelOfEachPage(rig, atlas); };

    ASSERT_EQ(place(10), GlyphPlacement::Placed);
    ASSERT_EQ(place(20), GlyphPlacement::Placed);
    ZRenderer::ITexture2D* twenty = texture;
    holds.Hold(twenty);

    // The first page is held by nobody: it goes, the new glyph takes its place.
    ASSERT_EQ(place(30), GlyphPlacement::Placed);
    ZRenderer::ITexture2D* thirty = texture;
    EXPECT_EQ(pages(), (std::multiset<int>{20, 30}));

    // Every page held: no room, nothing given back, no texture reported.
    holds.Hold(thirty);
    const unsigned serial = atlas.GetRoomSerial();
    EXPECT_EQ(place(40), GlyphPlacement::NoRoom);
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(pages(), (std::multiset<int>{20, 30}));

    // Letting go of a page makes room, and says so.
    holds.Release(twenty);
    EXPECT_NE(atlas.GetRoomSerial(), serial);
    ASSERT_EQ(place(50), GlyphPlacement::Placed);
    EXPECT_EQ(pages(), (std::multiset<int>{30, 50}));

    // A bitmap no page could hold is refused at the budget without a page.
    Bitmap tooWide(1100, 4, 255);
    holds.Release(thirty);
    EXPECT_EQ(atlas.Place(tooWide.bitmap, texture, rect), GlyphPlacement::TooLarge);
    EXPECT_EQ(pages(), (std::multiset<int>{30, 50}));
}

TEST_F(GlyphAtlasTest, PagesALayoutPassHasUsedAreNotGivenBackDuringIt)
{
    TextTest::GLRig rig;
    GlyphAtlas atlas(&rig, 2);
    ZRenderer::ITexture2D* texture = nullptr;
    float rect[4] = {};
    const auto place = [&](unsigned char value) {
        Bitmap glyph(1000, 1000, value);
        return atlas.Place(glyph.bitmap, texture, rect);
    };
    ASSERT_EQ(place(10), GlyphPlacement::Placed);
    ZRenderer::ITexture2D* older = texture;
    ASSERT_EQ(place(20), GlyphPlacement::Placed);

    {
        GlyphAtlas::LayoutPass pass(&atlas);
        GlyphAtlas::LayoutPass nested(&atlas); // joins the outer pass
        // A glyph on the older page is asked for: the newer page goes instead.
        atlas.Touch(older);
        ASSERT_EQ(place(30), GlyphPlacement::Placed);
        EXPECT_EQ(FirstTexelOfEachPage(rig, atlas), (std::multiset<int>{10, 30}));
        // Both pages now serve this pass.
        EXPECT_EQ(place(40), GlyphPlacement::NoRoom);
    }
    // After the pass the page used longest ago goes.
    ASSERT_EQ(place(50), GlyphPlacement::Placed);
    EXPECT_EQ(FirstTexelOfEachPage(rig, atlas), (std::multiset<int>{30, 50}));
}

TEST_F(GlyphAtlasTest, GlyphsLargerThanAPageAreReportedOnceForTheirFont)
{
    TextTest::GLRig rig;
    constexpr int Size = 1024;
    std::vector<std::uint32_t> tooLarge;
    for (const std::uint32_t c : {0x57u, 0x416u, 0x428u, 0x429u, 0x42Eu, 0x47Eu, 0x2030u})
    {
        const TextTest::ReferenceGlyph ref = TextTest::LoadReferenceGlyph("DejaVuSans", Size, c);
        if (ref.width >= GlyphAtlas::PageSize || ref.rows >= GlyphAtlas::PageSize)
            tooLarge.push_back(c);
    }
    ASSERT_GE(tooLarge.size(), 2u);

    TextTest::LogCapture log;
    auto font = Font::Get(&rig, TextTest::FontPath("DejaVuSans"), Size);
    for (const std::uint32_t c : tooLarge)
    {
        const Glyph& g = font->GetGlyph(c);
        EXPECT_EQ(g.texture, nullptr) << c;
        EXPECT_GT(g.advance, 0) << c; // it still takes its room in a line
    }
    int reports = 0;
    for (const ZLog::LogEntry& entry : log.entries)
        reports += entry.message.find("larger than a glyph atlas page") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(log.Contains("\"DejaVuSans.ttf\""));
}
