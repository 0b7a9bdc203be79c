// Texts as long as the data allow (a string may hold a megabyte) through the
// real text block and label with the real font and OpenGL: what is shown is
// cut at the line and character limits, at a boundary the line breaker
// keeps, and the cut is logged once; texts at the limits are untouched.
#include "TextGLRig.h"
#include "TextTestSupport.h"

#include "ZEngine/Text/Font.h"
#include "ZEngine/Text/Label.h"
#include "ZEngine/Text/TextBlock.h"
#include "ZEngine/Text/TextLimits.h"
#include "ZLog/Log.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>

using namespace ZEngine;

namespace
{
    const std::string Germany = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"; // two regional indicators
    const std::string Zwj = "\xE2\x80\x8D";
    // Man, woman, girl joined: five codepoints the line breaker reads as one.
    const std::string Family = "\xF0\x9F\x91\xA8" + Zwj + "\xF0\x9F\x91\xA9" + Zwj + "\xF0\x9F\x91\xA7";
    const std::string Acute = "\xCC\x81";     // U+0301, a combining mark
    const std::string DotBelow = "\xCC\xA3";  // U+0323

    std::string Repeat(const std::string& piece, std::size_t times)
    {
        std::string text;
        text.reserve(piece.size() * times);
        for (std::size_t i = 0; i < times; ++i)
            text += piece;
        return text;
    }

    std::size_t Codepoints(const std::string& text)
    {
        std::size_t n = 0;
        for (char c : text)
            n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        return n;
    }

    class TextLimitsTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            rig = std::make_unique<TextTest::GLRig>();
            font = Font::Get(rig.get(), TextTest::FontPath("DejaVuSans"), 16);
        }
        void TearDown() override
        {
            font.reset();
            rig.reset();
        }

        // Every line's text, joined by line feeds.
        static std::string Shown(const TextBlock& block)
        {
            std::string shown;
            for (unsigned i = 0; i < block.GetLineCount(); ++i)
                shown += (i ? "\n" : "") + block.GetLine(i).GetText();
            return shown;
        }

        // Quads the lines hold on the atlas pages.
        std::size_t Quads(const TextBlock& block)
        {
            std::size_t quads = 0;
            for (unsigned i = 0; i < block.GetLineCount(); ++i)
                for (std::size_t p = 0; p < rig->GetGlyphAtlas()->GetPageCount(); ++p)
                    quads += block.GetLine(i).GetQuadCount(rig->GetGlyphAtlas()->GetPageTexture(p));
            return quads;
        }

        std::unique_ptr<TextTest::GLRig> rig;
        std::shared_ptr<Font> font;
    };
}

TEST_F(TextLimitsTest, HostileTextsAreCutToTheLimitsWithOneWarning)
{
    struct Case
    {
        const char* what;
        std::string text;
        float width;
        unsigned lines;           // lines shown
        std::string lastLine;     // the last of them
        std::size_t codepoints;   // codepoints in the lines
        const char* warning;      // what the warning says was beyond the limit
    };
    const std::string flags = Repeat(Germany, 130000);
    const Case cases[] = {
        // Just beyond the limits.
        {"1001 lines", Repeat("a\n", 1000) + "b", 1000, 1000, "a", 1000, "more than 1000 lines"},
        {"16385 characters", std::string(16385, 'x'), 1000, 1, std::string(16384, 'x'), 16384,
         "more than 16384 characters; only its first 16384 characters"},
        // A megabyte of each: many short lines, many flags (a line each at no
        // width), many short words, and one line of words.
        {"short lines", Repeat("a\n", 520000), 1000, 1000, "a", 1000, "more than 1000 lines"},
        {"flags", flags, 0, 1000, Germany, 2000, "more than 1000 lines"},
        {"short words", Repeat("ab ", 346000), 0, 1000, "ab", 2000, "more than 1000 lines"},
        {"one line", std::string(1040000, 'x'), 1000, 1, std::string(16384, 'x'), 16384,
         "more than 16384 characters"},
        // A flag that would cross the limit is left out whole: 16383
        // codepoints, not half a flag more.
        {"flags on one line", "a" + flags, 1e9f, 1, "a" + Repeat(Germany, 8191), 16383,
         "only its first 16383 characters"},
        {"joined emoji on one line", "a" + Repeat(Family, 4000), 1e9f, 1, "a" + Repeat(Family, 3276), 16381,
         "only its first 16381 characters"},
        // A letter whose accent would cross the limit is left out with it.
        {"accent beyond", std::string(16383, 'a') + "e" + Acute + "b", 1e9f, 1, std::string(16383, 'a'), 16383,
         "only its first 16383 characters"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TextTest::LogCapture log;
        TextBlock block(rig.get(), font, 1.0f);
        block.SetOwnerDescription("object 7");
        block.BeginUpdate();
        block.SetMaxWidth(c.width);
        block.SetText(c.text);
        block.EndUpdate();

        ASSERT_EQ(block.GetLineCount(), c.lines);
        EXPECT_EQ(block.GetLine(c.lines - 1).GetText(), c.lastLine);
        const std::string shown = Shown(block);
        EXPECT_EQ(Codepoints(shown) - (c.lines - 1), c.codepoints);
        EXPECT_LE(Quads(block), std::size_t(MaxTextCharacters));
        EXPECT_EQ(block.GetText(), c.text) << "the text as given is kept";

        ASSERT_EQ(log.Count(ZLog::LOG_WARNING), 1);
        EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "The text of object 7 ")) << log.entries[0].message;
        EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, c.warning)) << log.entries[0].message;

        // Laid out again (another width, the same text): no second warning.
        block.SetMaxWidth(c.width + 1);
        block.SetText(c.text);
        EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 1);
    }
}

TEST_F(TextLimitsTest, ALabelShowsAtMostTheCharacterLimit)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::size_t drawn; // characters laid out (spaces take room but draw nothing)
    };
    const Case cases[] = {
        {"one letter beyond", std::string(16385, 'x'), 16384},
        {"short words", Repeat("ab ", 346000), 5461 * 2 + 1},
        {"flags", "a" + Repeat(Germany, 130000), 16383},
        {"accent beyond", std::string(16383, 'a') + "e" + Acute, 16383},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TextTest::LogCapture log;
        Label label(rig.get(), font, 1.0f, false);
        label.SetText(c.text);
        EXPECT_EQ(label.GetLaidOutText().characters.size(), c.drawn);
        std::size_t quads = 0;
        for (std::size_t p = 0; p < rig->GetGlyphAtlas()->GetPageCount(); ++p)
            quads += label.GetQuadCount(rig->GetGlyphAtlas()->GetPageTexture(p));
        EXPECT_EQ(quads, c.drawn);
        ASSERT_EQ(log.Count(ZLog::LOG_WARNING), 1);
        EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "A text (\"")) << "no owner given: the text is quoted";
        EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "more than 16384 characters"));
        label.SetStrokeEnabled(true);
        EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 1) << "laid out again, warned once";
    }
}

TEST_F(TextLimitsTest, TextsAtTheLimitsAreUntouched)
{
    TextTest::LogCapture log;
    TextBlock block(rig.get(), font, 1.0f);
    block.SetMaxWidth(1000);
    const std::string lines = Repeat("a\n", 999) + "a";
    block.SetText(lines);
    EXPECT_EQ(block.GetLineCount(), 1000u);
    EXPECT_EQ(Shown(block), lines);

    const std::string longest = Repeat("abcdefg ", 2047) + "abcdefgh"; // 16384 characters
    block.BeginUpdate();
    block.SetMaxWidth(1e9f);
    block.SetText(longest);
    block.EndUpdate();
    EXPECT_EQ(Shown(block), longest);

    // Wrapped into 1000 lines exactly, spans included.
    const std::string words = Repeat("|FF0000|ab ", 999) + "|FF0000|ab";
    block.BeginUpdate();
    block.SetMaxWidth(0);
    block.SetText(words);
    block.EndUpdate();
    ASSERT_EQ(block.GetLineCount(), 1000u);
    EXPECT_EQ(block.GetLine(999).GetText(), "|FF0000|ab");

    Label label(rig.get(), font, 1.0f, false);
    label.SetText(longest);
    EXPECT_EQ(label.GetLaidOutText().characters.size(), 16384u - 2047u) << "all but the spaces";
    EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 0);
}

// The cut itself, at small limits: a base character and the marks that extend
// it are kept or left out together, in characters as in bytes.
TEST(TextLimitsCutTest, MarksStayWithTheirBase)
{
    const std::string thumbsUp = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"; // with a skin tone
    const std::string zwnj = "\xE2\x80\x8C";
    struct Case
    {
        const char* what;
        std::string text;
        std::size_t limit;
        std::string kept;
        std::size_t characters;
    };
    const Case cases[] = {
        {"base and mark at the limit", "aae" + Acute + "b", 4, "aae" + Acute, 4},
        {"mark beyond the limit", "aae" + Acute, 3, "aa", 2},
        {"several marks beyond", "ae" + Acute + DotBelow, 3, "a", 1},
        {"several marks within", "ae" + Acute + DotBelow + "b", 4, "ae" + Acute + DotBelow, 4},
        {"more marks than the limit", "a" + Repeat(Acute, 12), 5, "", 0},
        {"a mark after a span", "ae|FF0000|" + Acute, 3, "a", 1},
        {"a mark after an emoji", "a" + thumbsUp + Acute, 3, "a", 1},
        {"a mark after joined emoji", "a" + Family + Acute, 6, "a", 1},
        {"zero-width non-joiner", "ab" + zwnj + "c", 2, "a", 1},
        {"marks at the start", Acute + Acute + "a", 1, "", 0},
        {"marks at the start, kept", Acute + Acute + "a", 2, Acute + Acute, 2},
        {"a mark after a line end", "a\n" + Acute + "b", 2, "a\n", 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const TextPrefix fit = FitTextToCharacterLimit(c.text, c.limit);
        EXPECT_EQ(c.text.substr(0, fit.bytes), c.kept);
        EXPECT_EQ(fit.characters, c.characters);
        EXPECT_FALSE(fit.whole);

        // The same cut bounded by the bytes it keeps, and by one byte less.
        const TextPrefix inBytes = FitTextToByteLimit(c.text, c.kept.size());
        EXPECT_EQ(inBytes.bytes, c.kept.size());
        EXPECT_EQ(inBytes.characters, c.characters);
        if (!c.kept.empty())
        {
            EXPECT_LT(FitTextToByteLimit(c.text, c.kept.size() - 1).bytes, c.kept.size());
        }
    }
}

TEST(TextLimitsCutTest, AByteLimitCutsBetweenCharactersOnly)
{
    const std::string text = "a\xC3\xA9|FF0000|e" + Acute + "z"; // a, e-acute, a span, e and its accent
    const std::size_t ends[] = {0, 1, 1, 3, 3, 3, 3, 3, 3, 3, 3, 11, 11, 11, 14, 15};
    ASSERT_EQ(std::size(ends), text.size() + 1);
    for (std::size_t limit = 0; limit <= text.size(); ++limit)
    {
        SCOPED_TRACE(limit);
        const TextPrefix fit = FitTextToByteLimit(text, limit);
        EXPECT_EQ(fit.bytes, ends[limit]);
        EXPECT_EQ(fit.whole, limit == text.size());
    }
    EXPECT_TRUE(FitTextToByteLimit(text, 1000).whole);
}
