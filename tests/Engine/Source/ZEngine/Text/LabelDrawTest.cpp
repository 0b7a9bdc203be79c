#include "TextGLRig.h"
#include "TextTestSupport.h"

#include "ZEngine/Text/Font.h"
#include "ZEngine/Text/GlyphAtlas.h"
#include "ZEngine/Text/ILabelGlyphProvider.h"
#include "ZEngine/Text/Label.h"
#include "ZEngine/Text/TextBlock.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/ITexture2D.h"
#include "ZRenderer/TextureFilter.h"
#include "ZRenderer/TextureFormat.h"
#include "ZRenderer/TextureWrap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

using namespace ZEngine;
using TextTest::GLRig;
using TextTest::PixelBox;
using TextTest::Rgba;

namespace
{
    // A window and a font for labels drawn and read back; each test's SetUp
    // makes them.
    class LabelOnScreenTest : public testing::Test
    {
    protected:
        void TearDown() override
        {
            font.reset();
            rig.reset();
        }

        // Draws the label alone in a frame: the box of lit pixels.
        PixelBox Draw(Label& label)
        {
            rig->BeginFrame();
            label.Draw(&rig->Renderer());
            rig->EndFrame();
            return rig->LitBox();
        }

        std::unique_ptr<GLRig> rig;
        std::shared_ptr<Font> font;
    };

    class LabelDrawTest : public LabelOnScreenTest
    {
    protected:
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            rig = std::make_unique<GLRig>(160, 80);
            font = Font::Get(rig.get(), TextTest::FontPath("VeraBd"), 32);
        }

        std::unique_ptr<Label> Make(const std::string& text, float x, float y)
        {
            auto label = std::make_unique<Label>(rig.get(), font, 1.0f, false);
            label->SetText(text);
            label->SetPosition(x, y);
            return label;
        }

        // The box the layout says a one-character label covers on screen.
        PixelBox LayoutBox(std::uint32_t c, int x, int y)
        {
            const Glyph& g = font->GetGlyph(c);
            const float d = font->GetDescender();
            return PixelBox{x, int(std::lround(y + g.y0 - d)), x + int(g.x1 - g.x0), int(std::lround(y + g.y1 - d))};
        }

        // Centre of the vertical stem of an "I" drawn at (x, y).
        std::pair<int, int> StemCentre(int x, int y)
        {
            const PixelBox box = LayoutBox('I', x, y);
            return {(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
        }
    };

    // Colour on screen; the window's own alpha channel is not looked at.
    Rgba Rgb(const Rgba& c) { return Rgba(c.r, c.g, c.b, 255); }

    void ExpectBox(const PixelBox& actual, const PixelBox& expected)
    {
        EXPECT_EQ(actual.x0, expected.x0);
        EXPECT_EQ(actual.y0, expected.y0);
        EXPECT_EQ(actual.x1, expected.x1);
        EXPECT_EQ(actual.y1, expected.y1);
    }
}

TEST_F(LabelDrawTest, AGlyphReachesTheScreenWhereTheLayoutPutsIt)
{
    auto label = Make("H", 20, 10);
    ASSERT_NE(font->GetGlyph('H').texture, nullptr);
    const PixelBox box = LayoutBox('H', 20, 10);
    ExpectBox(Draw(*label), box);

    const int midX = (box.x0 + box.x1) / 2;
    EXPECT_EQ(Rgb(rig->Pixel(box.x0 + 2, (box.y0 + box.y1) / 2)), Rgba(255, 255, 255, 255)) << "left stem, in white";
    EXPECT_EQ(rig->Pixel(midX, box.y1 - 3).r, 0) << "between the stems above the cross bar";
    EXPECT_EQ(rig->Pixel(midX, box.y0 + 2).r, 0) << "and below it";

    // The label starts on a whole pixel: (10.3, 5.7) draws as (10, 6).
    auto moved = Make("H", 10.3f, 5.7f);
    ExpectBox(Draw(*moved), LayoutBox('H', 10, 6));

    // Anchored at its right edge.
    moved->SetAnchor(1, 0);
    moved->SetPosition(100, 6);
    const PixelBox right = Draw(*moved);
    EXPECT_EQ(right.x1, 100);
}

TEST_F(LabelDrawTest, ColourSpansColourTheirCharactersAndAreNotDrawn)
{
    auto label = Make("|FF0000|I|00FF00|I||I", 10, 10);
    const Glyph& I = font->GetGlyph('I');
    Draw(*label);
    const auto [x, y] = StemCentre(10, 10);
    EXPECT_EQ(Rgb(rig->Pixel(x, y)), Rgba(255, 0, 0, 255));
    EXPECT_EQ(Rgb(rig->Pixel(x + int(I.advance), y)), Rgba(0, 255, 0, 255));
    EXPECT_EQ(Rgb(rig->Pixel(x + 2 * int(I.advance), y)), Rgba(255, 255, 255, 255));
    EXPECT_EQ(label->GetSize().x, font->MeasureText("III", 1.0f));

    // Only markup: nothing reaches the screen.
    label->SetText("|FF0000||||h|");
    EXPECT_TRUE(Draw(*label).Empty());

    // The label's own colour tints characters without a colour span. Its
    // alpha reaches the text twice, through the vertex colours and the
    // material: 128 draws at a quarter over black.
    label->SetText("I");
    label->SetColour(Rgba(0, 0, 255, 128));
    Draw(*label);
    const Rgba blended = rig->Pixel(x, y);
    EXPECT_EQ(blended.r, 0);
    EXPECT_NEAR(blended.b, 64, 2);
}

TEST_F(LabelDrawTest, StrokeShadowUnderlayAndCrossBarAreDrawnAroundTheText)
{
    auto label = Make("I", 40, 30);
    label->SetColour(Rgba(255, 0, 0, 255));
    const PixelBox glyph = LayoutBox('I', 40, 30);
    const auto [x, y] = StemCentre(40, 30);

    label->SetStrokeEnabled(true);
    label->SetStrokeRadius(3);
    label->SetStrokeColour(0, 0, 1, 1);
    Draw(*label);
    EXPECT_EQ(Rgb(rig->Pixel(x, y)), Rgba(255, 0, 0, 255)) << "the text is drawn over its stroke";
    EXPECT_EQ(Rgb(rig->Pixel(glyph.x0 - 2, y)), Rgba(0, 0, 255, 255)) << "the stroke reaches out left";
    EXPECT_EQ(Rgb(rig->Pixel(glyph.x1 + 1, y)), Rgba(0, 0, 255, 255)) << "and right";
    label->SetStrokeEnabled(false);

    label->SetDropShadowEnabled(true);
    label->SetDropShadowOffset(30, -5);
    label->SetDropShadowColour(Rgba(0, 255, 0, 255));
    Draw(*label);
    EXPECT_EQ(Rgb(rig->Pixel(x + 30, y - 5)), Rgba(0, 255, 0, 255)) << "shadow enabled after the text was laid out";
    label->SetDropShadowEnabled(false);

    label->SetUnderlayHeight(6);
    Draw(*label);
    const Rgba under = rig->Pixel(x, 30 - 3);
    EXPECT_NEAR(under.r, 127, 2);
    EXPECT_EQ(under.g, 0);
    EXPECT_EQ(rig->Pixel(x, 30 - 7).r, 0);
    label->SetUnderlayHeight(0);

    label->SetColour(Rgba(255, 255, 0, 255));
    label->SetCrossBarThickness(2);
    Draw(*label);
    const int barY = int(30 + font->GetAscender() * 0.5f);
    EXPECT_EQ(Rgb(rig->Pixel(glyph.x0 - 1, barY)), Rgba(255, 255, 0, 255)) << "the bar sticks out by its thickness";
    EXPECT_EQ(rig->Pixel(glyph.x0 - 1, barY + 3).r, 0);
}

TEST_F(LabelDrawTest, DrawingUnchangedTextLaysNothingOut)
{
    auto label = Make("Hello |FF0000|there", 5, 5);
    const unsigned layouts = label->GetLayoutCount();
    for (int i = 0; i < 3; ++i)
        Draw(*label);
    label->SetPosition(6, 6);
    Draw(*label);
    EXPECT_EQ(label->GetLayoutCount(), layouts);
}

TEST_F(LabelDrawTest, GlyphsOnSeveralAtlasPagesDrawFromOneMeshPerPage)
{
    // Large glyphs fill pages quickly.
    auto big = Font::Get(rig.get(), TextTest::FontPath("DejaVuSans"), 300);
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    Label label(rig.get(), big, 1.0f, false);
    label.SetText(text);
    GlyphAtlas& atlas = *rig->GetGlyphAtlas();
    ASSERT_GE(atlas.GetPageCount(), 2u);

    std::set<const ZRenderer::ITexture2D*> pages;
    for (char c : text)
        pages.insert(big->GetGlyph(static_cast<unsigned char>(c)).texture);
    EXPECT_EQ(pages.size(), atlas.GetPageCount());
    unsigned quads = 0;
    for (std::size_t i = 0; i < atlas.GetPageCount(); ++i)
        quads += label.GetQuadCount(atlas.GetPageTexture(i));
    EXPECT_EQ(quads, text.size());

    // A glyph from the last page shows on screen.
    Label last(rig.get(), big, 1.0f, false);
    last.SetText("z");
    last.SetScale(0.25f, 0.25f);
    last.SetPosition(10, 0);
    rig->BeginFrame();
    last.Draw(&rig->Renderer());
    rig->EndFrame();
    EXPECT_FALSE(rig->LitBox().Empty());
}

TEST_F(LabelDrawTest, TextBlockLinesReachTheScreenRightAligned)
{
    TextBlock block(rig.get(), font, 1.0f);
    block.BeginUpdate();
    block.SetMaxWidth(150);
    block.SetAlignment(1);
    block.SetText("I\nII");
    block.EndUpdate();
    ASSERT_EQ(block.GetLineCount(), 2u);
    rig->BeginFrame();
    block.Draw(&rig->Renderer());
    rig->EndFrame();
    const PixelBox lit = rig->LitBox();
    const float lh = font->GetLineHeight();
    EXPECT_LE(lit.x1, 150);
    EXPECT_GE(lit.x1, 148);
    EXPECT_GT(lit.y1, int(lh)) << "the first line sits one line height up";
    EXPECT_EQ(rig->Pixel(lit.x1 - 3, int(lh * 1.4f)).r, 255);
    EXPECT_EQ(rig->Pixel(lit.x1 - 3, int(lh * 0.4f)).r, 255);
}

TEST_F(LabelDrawTest, AWrappedBlockWithFlagsDrawsEachLine)
{
    // Two flags, too wide for one line; the font has no flag glyphs, so each
    // regional indicator draws as the font's missing-glyph shape.
    const std::string germany = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";
    const std::string france = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";
    TextBlock block(rig.get(), font, 1.0f);
    block.BeginUpdate();
    block.SetMaxWidth(font->MeasureText("I" + germany, 1.0f) + 1);
    block.SetText("I" + germany + " I" + france);
    block.EndUpdate();
    ASSERT_EQ(block.GetLineCount(), 2u);
    EXPECT_EQ(block.GetLine(0).GetText(), "I" + germany);
    EXPECT_EQ(block.GetLine(1).GetText(), "I" + france);
    rig->BeginFrame();
    block.Draw(&rig->Renderer());
    rig->EndFrame();
    const int lh = int(font->GetLineHeight());
    for (int line = 0; line < 2; ++line)
    {
        const auto [x, y] = StemCentre(0, lh * (1 - line));
        EXPECT_EQ(rig->Pixel(x, y).r, 255) << "the I of line " << line;
    }
    EXPECT_GT(rig->LitBox().x1, int(font->GetGlyph('I').advance) + 2) << "the flags are drawn after the I";
}

namespace
{
    // A glyph set of one picture, "star", filling its whole texture in one colour.
    class OnePicture : public ILabelGlyphProvider
    {
    public:
        explicit OnePicture(ZRenderer::IRendererFactory& factory)
            : texture(factory.CreateTexture(4, 4, ZRenderer::TextureFormat::RGBA, ZRenderer::TextureWrap::Clamp,
                                            ZRenderer::TextureWrap::Clamp, ZRenderer::TextureFilter::Nearest,
                                            ZRenderer::TextureFilter::Nearest))
        {
            texture->Fill(Rgba(0, 200, 255, 255));
        }
        float GetGlyphSizeFactor() override { return 1.0f; }
        ZRenderer::ITexture2D* GetGlyphTexture() override { return texture.get(); }
        LabelGlyphInfo FindGlyph(const std::string& name) override
        {
            LabelGlyphInfo info;
            if (name == "star")
            {
                info.texCoords = ZUtil::Array<const b2Vec2>(uvs, 4, sizeof(b2Vec2), sizeof(b2Vec2));
                info.placement = placement;
            }
            return info;
        }
        std::unique_ptr<ZRenderer::ITexture2D> texture;
        b2Vec2 uvs[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        float placement[4] = {0, 0, 1, 1};
    };
}

TEST_F(LabelDrawTest, PictureGlyphsAreDrawnWithTheProvidersTexture)
{
    OnePicture pictures(*rig->GetRendererFactory());
    Label label(rig.get(), font, 1.0f, false);
    label.SetGlyphProvider(&pictures);
    label.SetText("|g:star|");
    label.SetPosition(30, 20);
    ASSERT_EQ(label.GetLaidOutText().inlineGlyphs.size(), 1u);
    const LabelInlineGlyph& square = label.GetLaidOutText().inlineGlyphs[0];

    rig->BeginFrame();
    label.Draw(&rig->Renderer());
    rig->EndFrame();
    const PixelBox lit = rig->LitBox();
    EXPECT_EQ(lit.x0, 30 + int(square.left));
    EXPECT_EQ(lit.y0, 20 + int(square.bottom));
    EXPECT_EQ(lit.x1 - lit.x0, int(square.right - square.left));
    EXPECT_EQ(lit.y1 - lit.y0, int(square.top - square.bottom));
    EXPECT_EQ(Rgb(rig->Pixel((lit.x0 + lit.x1) / 2, (lit.y0 + lit.y1) / 2)), Rgba(0, 200, 255, 255));
}

namespace
{
    // A glyph atlas of three pages and capitals of DejaVu Sans at 1000
    // pixels, each wider and taller than half a page: every capital takes a
    // page of its own. Labels are drawn at 1/25 of their size.
    class LabelAtlasBudgetTest : public LabelOnScreenTest
    {
    protected:
        static constexpr std::size_t Budget = 3;

        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            rig = std::make_unique<GLRig>(240, 60, Budget);
            font = Font::Get(rig.get(), TextTest::FontPath("DejaVuSans"), 1000);
        }

        std::unique_ptr<Label> Make(const std::string& text, float anchorX = 0.0f)
        {
            auto label = std::make_unique<Label>(rig.get(), font, 1.0f, false);
            label->SetAnchor(anchorX, 0.0f);
            label->SetScale(0.04f, 0.04f);
            label->SetPosition(4, 4);
            label->SetText(text);
            return label;
        }

        int RoomWarnings(const TextTest::LogCapture& log, const std::string& tag) const
        {
            int count = 0;
            for (const ZLog::LogEntry& entry : log.entries)
                count += entry.message.find("needs more glyph bitmaps than the glyph atlas holds") != std::string::npos &&
                         entry.tag == tag;
            return count;
        }
    };
}

TEST_F(LabelAtlasBudgetTest, ALabelWaitingForRoomIsDrawnOnceTheLabelsHoldingThePagesAreGone)
{
    TextTest::LogCapture log;
    auto first = Make("MWOQD");
    GlyphAtlas& atlas = *rig->GetGlyphAtlas();
    EXPECT_EQ(atlas.GetPageCount(), Budget);
    EXPECT_EQ(first->GetGlyphsWithoutRoom(), 2u);
    EXPECT_FALSE(Draw(*first).Empty()); // what fits is drawn
    first->Layout();
    EXPECT_EQ(RoomWarnings(log, "Label"), 1); // once for the text

    // Every page is drawn from: the second label waits and shows nothing.
    auto second = Make("NHG");
    EXPECT_EQ(atlas.GetPageCount(), Budget);
    EXPECT_EQ(second->GetGlyphsWithoutRoom(), 3u);
    EXPECT_TRUE(Draw(*second).Empty());
    EXPECT_EQ(RoomWarnings(log, "Label"), 2);

    // The first label's pages come free: the second is drawn, whole.
    first.reset();
    const PixelBox lit = Draw(*second);
    EXPECT_EQ(second->GetGlyphsWithoutRoom(), 0u);
    EXPECT_EQ(atlas.GetPageCount(), Budget);
    EXPECT_GE(lit.x1 - lit.x0, int(second->GetSize().x * 0.04f) - 2);
    EXPECT_EQ(RoomWarnings(log, "Label"), 2);

    // The pages given back took the first text's bitmaps with them; the font
    // renders them again once there is room.
    const Glyph& m = font->GetGlyph('M');
    EXPECT_EQ(m.texture, nullptr);
    EXPECT_TRUE(font->IsWaitingForRoom(m));
    second.reset();
    EXPECT_EQ(&font->GetGlyph('M'), &m);
    EXPECT_NE(m.texture, nullptr);
    EXPECT_FALSE(font->IsWaitingForRoom(m));
}

TEST_F(LabelAtlasBudgetTest, ATextBlockWhoseGlyphsDoNotFitWarnsOnceForTheWholeText)
{
    TextTest::LogCapture log;
    TextBlock block(rig.get(), font, 1.0f);
    block.SetMaxWidth(2000);
    block.SetText("MW OQ DN HG");
    EXPECT_LE(rig->GetGlyphAtlas()->GetPageCount(), Budget);
    EXPECT_EQ(RoomWarnings(log, "TextBlock"), 1);
    EXPECT_EQ(RoomWarnings(log, "Label"), 0);
    block.SetMaxWidth(1500);
    EXPECT_EQ(RoomWarnings(log, "TextBlock"), 1);
}

TEST_F(LabelAtlasBudgetTest, WhatFitsOfATextIsWhatLiesNearestItsAnchor)
{
    // Measured from its start (as a text block measures its words), the
    // text took every page for its first glyphs.
    {
        GlyphAtlas::LayoutPass pass(rig->GetGlyphAtlas());
        font->MeasureText("MWOQDNH", 1.0f);
    }
    ASSERT_EQ(rig->GetGlyphAtlas()->GetPageCount(), Budget);

    // Centred, the middle of the text is what is on screen.
    auto centred = Make("", 0.5f);
    centred->SetPosition(120, 4);
    centred->SetText("MWOQDNH");
    EXPECT_EQ(centred->GetGlyphsWithoutRoom(), 4u);
    std::string drawn;
    for (const char c : std::string("MWOQDNH"))
        if (font->GetGlyph(static_cast<unsigned char>(c)).texture)
            drawn += c;
    EXPECT_EQ(drawn, "OQD");
    const PixelBox lit = Draw(*centred);
    EXPECT_LT(lit.x0, 120);
    EXPECT_GT(lit.x1, 120);
    centred.reset();

    // Anchored on the right, the end of the text.
    auto right = Make("GUAVCZ", 1.0f);
    std::string end;
    for (const char c : std::string("GUAVCZ"))
        if (font->GetGlyph(static_cast<unsigned char>(c)).texture)
            end += c;
    EXPECT_EQ(end, "VCZ");
}
