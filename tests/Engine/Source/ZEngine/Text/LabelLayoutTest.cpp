/*
 * Tests how a Label turns text with bar-delimited markup spans into laid-out characters and inline
 * picture glyphs, without any drawing. The fixture builds every label from one font fetched
 * through Font::Get and clears the font cache after each test. A test glyph provider records each
 * picture name it is asked for and describes only one picture. Tests read the result through
 * GetLaidOutText, GetSize and GetLayoutCount, compare pen positions with the font's own glyph
 * metrics, and check the warnings a LogCapture collects.
 */
#include "TextTestSupport.h"

#include "ZEngine/Text/Font.h"
#include "ZEngine/Text/ILabelGlyphProvider.h"
#include "ZEngine/Text/Label.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace ZEngine;
using Colour = ZUtil::Colour<unsigned char>;

namespace
{
    // Layout needs no graphics: these labels have no renderer and make no
    // meshes, but lay their text out exactly as drawn ones do.
    class LabelLayoutTest : public testing::Test
    {
    protected:
        // Empties the cache that Font::Get fills, so the next test's fixture loads its font again
        // with its own services.
        void TearDown() override { Font::ClearCache(); }

        std::unique_ptr<Label> Make(const std::string& text)
        {
            auto label = std::make_unique<Label>(&services, font, 1.0f, false);
            // SetText lays the text out at once: the tests read Chars straight after Make returns.
            label->SetText(text);
            return label;
        }

        // The reference points into the label's layout, so the label must outlive it.
        const std::vector<LabelCharacter>& Chars(const Label& label) { return label.GetLaidOutText().characters; }

        TextTest::Services services;
        // Members initialise in declaration order, so services is already built when Font::Get
        // receives its address.
        std::shared_ptr<Font> font = Font::Get(&services, TextTest::FontPath("Vera"), 24);
    };

    // Picture glyphs as the project's glyph set would describe them.
    class PictureGlyphs : public ILabelGlyphProvider
    {
    public:
        // The factor scales M's side bearings around a picture, which the last check in
        // PictureGlyphsAreSizedFromTheCapitalM relies on.
        float GetGlyphSizeFactor() override { return 2.0f; }
        ZRenderer::ITexture2D* GetGlyphTexture() override { return nullptr; }
        LabelGlyphInfo FindGlyph(const std::string& name) override
        {
            // Every name is recorded, known or not, so a test can check that each picture span
            // reaches the provider once, in text order.
            asked.push_back(name);
            LabelGlyphInfo info;
            // Only "star" gets coordinates and placement; any other name returns default info,
            // which the label drops.
            if (name == "star")
            {
                // The info refers to this provider's own arrays, so the provider must outlive the
                // label that uses it.
                info.texCoords = ZUtil::Array<const b2Vec2>(uvs, 4, sizeof(b2Vec2), sizeof(b2Vec2));
                info.placement = placement;
            }
            return info;
        }
        std::vector<std::string> asked;
        // Checked through the laid-out picture: texCoords[3].x must read back 0.5 and placement[2]
        // must read back 0.9.
        b2Vec2 uvs[4] = {{0, 0}, {0.5f, 0}, {0, 0.5f}, {0.5f, 0.5f}};
        float placement[4] = {0.1f, 0.2f, 0.9f, 0.8f};
    };
}

TEST_F(LabelLayoutTest, ColourSpansColourWhatFollowsAndAreNeverDrawn)
{
    struct Case
    {
        std::string text;
        std::vector<Colour> colours; // of the drawn characters, in order
    };
    const Colour white(255, 255, 255, 255), red(255, 0, 0, 255);
    // A span needs six or eight hex digits, with the last pair as alpha; "||" returns to white.
    // For example, in "|GG80zz|" each G and z counts as 0, giving red 0, green 0x80, blue 0.
    const Case cases[] = {
        {"|FF0000|A||B", {red, white}},
        {"|ff0000|A", {red}},
        {"|11223344|A", {Colour(0x11, 0x22, 0x33, 0x44)}},
        {"|FF000|A|FF00000|B", {white, white}}, // five and seven characters: no colour
        {"|GG80zz|A", {Colour(0, 0x80, 0, 255)}},   // non-digits count as 0
        {"|x|A|nobrk|B", {white, white}},           // unknown names change nothing
        {"A|FF0000", {white}},                      // unclosed: runs to the end, not drawn
    };
    for (const Case& c : cases)
    {
        auto label = Make(c.text);
        std::vector<Colour> colours;
        for (const LabelCharacter& ch : Chars(*label))
            colours.push_back(ch.colour);
        ASSERT_EQ(colours.size(), c.colours.size()) << c.text;
        for (std::size_t i = 0; i < colours.size(); ++i)
            EXPECT_EQ(colours[i], c.colours[i]) << c.text << " #" << i;
    }

    // Markup takes no room: the text measures as the bare characters do.
    EXPECT_FLOAT_EQ(Make("|FF0000|A||B")->GetSize().x, Make("AB")->GetSize().x);
    // Ties the label's width to the font's own measurement of the bare text at scale 1.
    EXPECT_FLOAT_EQ(Make("AB")->GetSize().x, font->MeasureText("AB", 1.0f));
}

TEST_F(LabelLayoutTest, SizeSpansHalveAndRestoreCharacters)
{
    // "h" halves what follows and "f" restores full size, so the two B's are at half scale between
    // a full-size A and C.
    auto label = Make("A|h|BB|f|C");
    const auto& chars = Chars(*label);
    ASSERT_EQ(chars.size(), 4u);
    const Glyph& A = font->GetGlyph('A');
    const Glyph& B = font->GetGlyph('B');
    EXPECT_EQ(chars[0].scale, 1.0f);
    EXPECT_EQ(chars[1].scale, 0.5f);
    EXPECT_EQ(chars[3].scale, 1.0f);
    // The pen starts at -A.x0, so A's left edge sits at 0 and B starts one advance of A later.
    EXPECT_FLOAT_EQ(chars[1].pen, -A.x0 + A.advance);
    // Each half-size B moves the pen by half its full advance.
    EXPECT_FLOAT_EQ(chars[2].pen - chars[1].pen, B.advance * 0.5f);
    EXPECT_FLOAT_EQ(chars[3].pen - chars[2].pen, B.advance * 0.5f);
}

TEST_F(LabelLayoutTest, FixedWidthDigitsAdvanceAndMeasureLikeZero)
{
    auto ones = Make("11");
    auto zeros = Make("00");
    ones->SetFixedWidthNumbers(true);
    zeros->SetFixedWidthNumbers(true);
    EXPECT_FLOAT_EQ(ones->GetSize().x, zeros->GetSize().x);
    const auto& chars = Chars(*ones);
    ASSERT_EQ(chars.size(), 2u);
    // With fixed-width digits every digit moves the pen by the advance of '0', though the glyph
    // stays the digit's own.
    EXPECT_FLOAT_EQ(chars[1].pen - chars[0].pen, font->GetGlyph('0').advance);
    EXPECT_EQ(chars[0].glyph, &font->GetGlyph('1')) << "the digit itself is still drawn";

    ones->SetFixedWidthNumbers(false);
    // Switching back lays the text out again; the widths differ only because this font's '1' and
    // '0' advance differently.
    EXPECT_NE(ones->GetSize().x, zeros->GetSize().x);
}

TEST_F(LabelLayoutTest, BlankTextLaysOutToNothing)
{
    // Spaces, empty text, a bare span, a two-byte white-space character and a picture with no
    // provider all give zero width and no characters.
    for (const char* text : {"   ", "", "||", "\xC2\xA0", "|g:star|"})
    {
        auto label = Make(text);
        EXPECT_EQ(label->GetSize().x, 0.0f) << text;
        EXPECT_TRUE(Chars(*label).empty()) << text;
    }
    EXPECT_FLOAT_EQ(Make("A|g:star|B")->GetSize().x, Make("AB")->GetSize().x) << "no provider: no room";
}

TEST_F(LabelLayoutTest, PictureGlyphsAreSizedFromTheCapitalM)
{
    PictureGlyphs provider;
    auto label = std::make_unique<Label>(&services, font, 1.0f, false);
    label->SetGlyphProvider(&provider);
    label->SetText("A|g:star|B|g:none|");
    ASSERT_EQ(provider.asked, (std::vector<std::string>{"star", "none"}));

    const auto& layout = label->GetLaidOutText();
    ASSERT_EQ(layout.inlineGlyphs.size(), 1u) << "an unknown picture is ignored";
    const LabelInlineGlyph& g = layout.inlineGlyphs[0];
    const Glyph& A = font->GetGlyph('A');
    const Glyph& M = font->GetGlyph('M');
    const float d = font->GetDescender();
    // Twice the height of M, centred on it; whole pixels.
    const float bottom = std::round((1.5f * M.y0 - 0.5f * M.y1) - d);
    const float side = std::round(((-0.5f * M.y0 + 1.5f * M.y1) - d) - ((1.5f * M.y0 - 0.5f * M.y1) - d));
    const float pen = -A.x0 + A.advance;
    // The picture starts at the pen after A, offset by M's left bearing.
    EXPECT_FLOAT_EQ(g.left, M.x0 + pen);
    EXPECT_FLOAT_EQ(g.bottom, bottom);
    EXPECT_FLOAT_EQ(g.top - g.bottom, side);
    EXPECT_FLOAT_EQ(g.right - g.left, side);
    EXPECT_EQ(g.texCoords[3].x, 0.5f);
    EXPECT_EQ(g.placement[2], 0.9f);

    // B follows the picture with the M's side bearings, scaled by the factor.
    const auto& chars = layout.characters;
    ASSERT_EQ(chars.size(), 2u);
    // The pen after the picture is its start plus its side plus M's two side bearings (advance
    // minus ink width), each doubled by the size factor.
    EXPECT_FLOAT_EQ(chars[1].pen, pen + side + (M.advance - M.x1 + M.x0) * 2.0f);
}

TEST_F(LabelLayoutTest, ChangesWhileSuspendedLayOutOnceAndUnchangedValuesNotAtAll)
{
    auto label = Make("abc");
    // The same text and these colour and placement setters must not raise the layout count.
    const unsigned before = label->GetLayoutCount();
    label->SetText("abc");
    label->SetColour(Colour(255, 255, 255, 255));
    label->SetPosition(4, 5);
    label->SetScale(2, 2);
    label->SetAnchor(0.5f, 0.5f);
    EXPECT_EQ(label->GetLayoutCount(), before);

    // Between BeginUpdate and EndUpdate, changes that need a layout are only noted; EndUpdate
    // performs one layout for all of them.
    label->BeginUpdate();
    label->SetText("abcd");
    label->SetColour(Colour(1, 2, 3, 4));
    label->SetStrokeEnabled(true);
    label->SetStrokeRadius(2);
    EXPECT_EQ(label->GetLayoutCount(), before);
    label->EndUpdate();
    EXPECT_EQ(label->GetLayoutCount(), before + 1);
    EXPECT_EQ(Chars(*label).size(), 4u);
}

TEST_F(LabelLayoutTest, TranslucentStrokedTextSharesItsAlpha)
{
    struct Case
    {
        bool stroke;
        unsigned char alpha, strokeAlpha, mainAlpha;
    };
    const Case cases[] = {
        {true, 200, 3, 255}, // floor(0.1372549 x 0.0992063507 x 256) and 200 / 255 / 0.75 > 1
        {true, 255, 255, 255},
        {true, 0, 0, 0},
        {true, 100, 0, 133},
        {false, 200, 200, 200},
    };
    auto label = Make("A");
    for (const Case& c : cases)
    {
        label->SetStrokeEnabled(c.stroke);
        label->SetAlpha(c.alpha);
        unsigned char strokeAlpha = 0, mainAlpha = 0;
        // Both outputs are written through the references; strokeAlpha is compared only when the
        // stroke is on.
        label->ComputeDrawAlphas(strokeAlpha, mainAlpha);
        if (c.stroke)
        {
            EXPECT_EQ(strokeAlpha, c.strokeAlpha) << int(c.alpha);
        }
        EXPECT_EQ(mainAlpha, c.mainAlpha) << int(c.alpha);
    }
}

TEST_F(LabelLayoutTest, BadTextIsLoggedAndStillLaidOut)
{
    TextTest::LogCapture log;
    // The literal is split because "\xFFB" would be one escape, with B read as a hex digit.
    auto label = Make("A\xFF" "B");
    EXPECT_TRUE(log.Contains("not valid UTF-8"));
    ASSERT_EQ(Chars(*label).size(), 3u);
    EXPECT_EQ(Chars(*label)[1].glyph, &font->GetGlyph(0xFFFD)) << "a stray byte is drawn as U+FFFD";

    // Each ill-formed sequence is one U+FFFD and the characters after it are
    // read as they are: these bytes are not a regional indicator.
    label->SetText("A\xF0\xDF\x87\x6F");
    std::vector<const Glyph*> glyphs;
    for (const LabelCharacter& c : Chars(*label))
        glyphs.push_back(c.glyph);
    EXPECT_EQ(glyphs, (std::vector<const Glyph*>{&font->GetGlyph('A'), &font->GetGlyph(0xFFFD),
                                                  &font->GetGlyph(0x7C7), &font->GetGlyph('o')}));
    // The label's width matches the font's measurement of the same bytes, so both read ill-formed
    // bytes the same way.
    EXPECT_FLOAT_EQ(label->GetSize().x, font->MeasureText(label->GetText(), 1.0f));

    // An unclosed span is logged and dropped, while the characters before it stay.
    label->SetText("AB|FF00");
    EXPECT_TRUE(log.Contains("Unclosed markup span"));
    EXPECT_EQ(Chars(*label).size(), 2u);

    // No font at all: nothing to lay out, nothing drawn, no crash.
    Label empty(&services, nullptr, 1.0f, false);
    empty.SetText("abc");
    EXPECT_EQ(empty.GetSize().x, 0.0f);
    empty.Draw(nullptr);
}

TEST_F(LabelLayoutTest, AnUnclosedSpanIsReportedOncePerText)
{
    TextTest::LogCapture log;
    // Counts entries instead of using Contains, so a repeated warning shows up as a second entry.
    const auto warnings = [&] {
        int n = 0;
        for (const ZLog::LogEntry& entry : log.entries)
            n += entry.message.find("Unclosed markup span") != std::string::npos ? 1 : 0;
        return n;
    };
    auto label = Make("AB|FF00");
    EXPECT_EQ(warnings(), 1);

    // Laid out again for the same text: a colour, the stroke, the digits.
    const unsigned layouts = label->GetLayoutCount();
    label->SetColour(Colour(255, 0, 0, 255));
    label->SetStrokeEnabled(true);
    label->SetFixedWidthNumbers(true);
    label->SetText("AB|FF00");
    // The three setters each cost one layout; repeating the same text costs none, and none of them
    // warns again.
    EXPECT_EQ(label->GetLayoutCount(), layouts + 3);
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(Chars(*label).size(), 2u) << "still laid out without the span";

    // Another text warns again, once; a text without the fault and then the
    // first one back warn as new texts do.
    label->SetText("CD|00");
    // A layout of the same text does not warn, so the count stays at two after the new text's
    // single warning.
    label->SetStrokeEnabled(false);
    EXPECT_EQ(warnings(), 2);
    label->SetText("AB");
    label->SetText("AB|FF00");
    // Only the most recent text is remembered: after the clean text "AB", the faulty text warns as
    // if new.
    EXPECT_EQ(warnings(), 3);
}
