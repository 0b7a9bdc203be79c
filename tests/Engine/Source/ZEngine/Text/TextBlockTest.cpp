#include "TextTestSupport.h"

#include "ZEngine/Text/Font.h"
#include "ZEngine/Text/Label.h"
#include "ZEngine/Text/TextBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ZEngine;

namespace
{
    // Wrapping needs measuring only, not drawing: the block runs without
    // graphics here.
    class TextBlockTest : public testing::Test
    {
    protected:
        void TearDown() override { Font::ClearCache(); }

        std::vector<std::string> Lines(const TextBlock& block)
        {
            std::vector<std::string> lines;
            for (unsigned i = 0; i < block.GetLineCount(); ++i)
                lines.push_back(block.GetLine(i).GetText());
            return lines;
        }

        std::vector<std::string> Wrap(const std::string& text, float width)
        {
            TextBlock block(&services, font, 1.0f);
            block.SetMaxWidth(width);
            block.SetText(text);
            return Lines(block);
        }

        float Width(const std::string& text) { return font->MeasureText(text, 1.0f); }

        TextTest::Services services;
        std::shared_ptr<Font> font = Font::Get(&services, TextTest::FontPath("DejaVuSans"), 20);
    };

    using V = std::vector<std::string>;
}

TEST_F(TextBlockTest, WrapsAtUnicodeBreakOpportunities)
{
    struct Case
    {
        std::string text;
        float width;
        V lines;
    };
    const float oneTwo = Width("one two");
    const Case cases[] = {
        // Wrap width 0 (the initial value): every word on a line of its own.
        {"one two three", 0, {"one", "two", "three"}},
        // The space between wrapped words is in neither line.
        {"one two", oneTwo - 1, {"one", "two"}},
        {"one two", oneTwo, {"one two"}},
        {"one two  ", oneTwo, {"one two"}},
        // A break may follow a hyphen.
        {"well-known", 0, {"well-", "known"}},
        // Ideographs break between characters, but never before a closing
        // punctuation mark.
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 0, {"\xE6\x97\xA5", "\xE6\x9C\xAC", "\xE8\xAA\x9E"}},
        {"\xE4\xB8\xAD\xE6\x96\x87\xEF\xBC\x8C\xE6\xA0\x87", 0,
         {"\xE4\xB8\xAD", "\xE6\x96\x87\xEF\xBC\x8C", "\xE6\xA0\x87"}},
        // Between nobrk and brk, spaces allow no break, however narrow.
        {"|nobrk|one two|brk| three", 0, {"|nobrk|one two|brk|", "three"}},
        {"a |nobrk|b c d", 0, {"a", "|nobrk|b c d"}},
        // A span stays with the word after it.
        {"one |FF0000|two", 0, {"one", "|FF0000|two"}},
        // Line feeds force breaks; a carriage return before one stays in the line.
        {"one\ntwo", 1000, {"one", "two"}},
        {"one\r\ntwo", 1000, {"one\r", "two"}},
        {"one\n\ntwo", 1000, {"one", "", "two"}},
        // Text before an unclosed span is kept; the span is not.
        {"one two |FF", 1000, {"one two"}},
        {"one tw|FF", 1000, {"one tw"}},
        {"|oops", 1000, {}},
        {"ab|FF0000|", 1000, {"ab"}},
        {"", 100, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wrap(c.text, c.width), c.lines) << testing::PrintToString(c.text) << " at " << c.width;
}

TEST_F(TextBlockTest, FlagsAndEmojiSequencesWrapWhole)
{
    const std::string germany = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";
    const std::string france = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";
    const std::string zwj = "\xE2\x80\x8D";
    const std::string family = "\xF0\x9F\x91\xA8" + zwj + "\xF0\x9F\x91\xA9" + zwj + "\xF0\x9F\x91\xA7";
    const std::string thumbsUp = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"; // with a skin tone
    const std::string keycap = "1\xEF\xB8\x8F\xE2\x83\xA3";
    struct Case
    {
        std::string text;
        float width;
        V lines;
    };
    const Case cases[] = {
        // On one line, as on several.
        {"one " + germany + " two", 1000, {"one " + germany + " two"}},
        {germany + france, 1000, {germany + france}},
        {germany + " " + france, 0, {germany, france}},
        {"a" + germany + france + "b", 0, {"a", germany, france, "b"}},
        {family + thumbsUp + " " + keycap + "\n" + germany, 0, {family, thumbsUp, keycap, germany}},
        // Bytes that are not UTF-8 stay in the text, read as U+FFFD.
        {"one \xF0\xDF\x87\x6F two", 0, {"one", "\xF0\xDF\x87\x6F", "two"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wrap(c.text, c.width), c.lines) << testing::PrintToString(c.text) << " at " << c.width;
}

TEST_F(TextBlockTest, LinesAreSpacedAndPlacedFromTheBottomUp)
{
    TextBlock block(&services, font, 1.0f);
    block.BeginUpdate();
    block.SetMaxWidth(1000);
    block.SetPositionXY(10, 20);
    block.SetText("a\nb\nc");
    block.EndUpdate();
    const float lh = font->GetLineHeight();
    ASSERT_EQ(block.GetLineCount(), 3u);
    EXPECT_FLOAT_EQ(block.GetSize().y, 3 * lh);
    EXPECT_FLOAT_EQ(block.GetSize().x, 1000);
    for (unsigned i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(block.GetLine(i).GetPosition().y, 20 + lh * (2 - i)) << i;
        EXPECT_FLOAT_EQ(block.GetLine(i).GetPosition().x, 10) << i;
    }

    // After a paragraph break the paragraph spacing applies, unless the line
    // ended in two or more white-space bytes.
    block.SetParagraphSpacing(2);
    block.SetText("a\nb  \nc");
    EXPECT_FLOAT_EQ(block.GetSize().y, (2 + 1 + 1) * lh);
    EXPECT_FLOAT_EQ(block.GetLine(0).GetPosition().y, 20 + 3 * lh);
    EXPECT_FLOAT_EQ(block.GetLine(1).GetPosition().y, 20 + lh);

    // Anchored at its top-right corner.
    block.SetAnchor(1, 1);
    EXPECT_FLOAT_EQ(block.GetLine(2).GetPosition().y, 20 - 4 * lh);
    EXPECT_FLOAT_EQ(block.GetLine(2).GetPosition().x, 10 - 1000);

    block.SetText("");
    EXPECT_EQ(block.GetLineCount(), 0u);
    EXPECT_EQ(block.GetSize().y, 0.0f);
    EXPECT_EQ(block.GetMaxLineWidth(), 0.0f);
}

TEST_F(TextBlockTest, AlignmentPutsLineEdgesOnTheWrapWidth)
{
    TextBlock block(&services, font, 1.0f);
    const float wrap = Width("short line") + 1;
    block.SetMaxWidth(wrap);
    block.SetText("short line a much longer one");
    ASSERT_GE(block.GetLineCount(), 2u);
    for (float alignment : {0.0f, 0.5f, 1.0f})
    {
        block.SetAlignment(alignment);
        for (unsigned i = 0; i < block.GetLineCount(); ++i)
        {
            const Label& line = block.GetLine(i);
            const float w = line.GetSize().x;
            EXPECT_NEAR(line.GetPosition().x, (wrap - w) * alignment, 1e-3) << i;
            EXPECT_LE(w, wrap) << line.GetText();
        }
    }
    EXPECT_FLOAT_EQ(block.GetMaxLineWidth(), std::max(block.GetLine(0).GetSize().x, block.GetLine(1).GetSize().x));
}

TEST_F(TextBlockTest, MarkupStateCarriesAcrossWrappedLines)
{
    TextBlock block(&services, font, 1.0f);
    block.SetText("|FF0000|one two |00FF00|three four");
    ASSERT_EQ(block.GetLineCount(), 4u);
    const auto firstColour = [&](unsigned line) { return block.GetLine(line).GetLaidOutText().characters.at(0).colour; };
    EXPECT_EQ(firstColour(1), ZUtil::Colour<unsigned char>(255, 0, 0, 255));
    EXPECT_EQ(firstColour(2), ZUtil::Colour<unsigned char>(0, 255, 0, 255));
    EXPECT_EQ(firstColour(3), ZUtil::Colour<unsigned char>(0, 255, 0, 255));

    // Later lines whose own text is unchanged follow the new state too.
    block.SetText("one two |00FF00|three four");
    EXPECT_EQ(firstColour(1), ZUtil::Colour<unsigned char>(255, 255, 255, 255));

    // Half size carries on as well.
    block.SetText("|h|one two");
    EXPECT_FLOAT_EQ(block.GetLine(1).GetSize().x, font->MeasureText("two", 0.5f));
}

TEST_F(TextBlockTest, ChangesWhileSuspendedCostOneLayoutAndPlacementOnlyRearranges)
{
    TextBlock block(&services, font, 1.0f);
    const unsigned before = block.GetLayoutCount();
    block.BeginUpdate();
    block.SetText("one two");
    block.SetMaxWidth(10);
    block.SetLineSpacing(1.5f);
    EXPECT_EQ(block.GetLayoutCount(), before);
    block.EndUpdate();
    EXPECT_EQ(block.GetLayoutCount(), before + 1);

    block.SetPositionXY(5, 5);
    block.SetAnchor(0.5f, 0.5f);
    block.SetAlignment(0.5f);
    block.SetScale(2, 2);
    block.SetText("one two");
    EXPECT_EQ(block.GetLayoutCount(), before + 1);
    EXPECT_FLOAT_EQ(block.GetLine(0).GetScale().x, 2);
}

TEST_F(TextBlockTest, AnUnclosedSpanIsReportedOncePerText)
{
    TextTest::LogCapture log;
    TextBlock block(&services, font, 1.0f);
    block.SetText("one two |FF00");
    EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 1);
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "Unclosed markup span"));

    // Laid out again for the same text: another width, colour and language.
    const unsigned layouts = block.GetLayoutCount();
    block.SetMaxWidth(Width("one"));
    block.SetColour(ZUtil::Colour<unsigned char>(255, 0, 0, 255));
    block.SetLanguage("fr");
    EXPECT_EQ(block.GetLayoutCount(), layouts + 2);
    EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 1);
    EXPECT_EQ(Lines(block), (V{"one", "two"})) << "still shown without the span";

    block.SetText("three |00");
    EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 2) << "a new text warns again";
}
