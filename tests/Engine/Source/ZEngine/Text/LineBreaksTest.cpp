#include "ZEngine/Text/LineBreaks.h"
#include "ZEngine/Text/Utf8Walk.h"
#include "ZUtil/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ZEngine;

namespace
{
    // Break classes as a string of digits, one per byte.
    std::string Classes(const std::string& text, const std::string& language = "")
    {
        std::vector<char> breaks;
        ComputeLineBreaks(text, language, breaks);
        std::string digits;
        for (char c : breaks)
            digits += static_cast<char>('0' + c);
        return digits;
    }

    // The classes of one character (or sequence read as one) of n bytes:
    // inside it, then the class after it.
    std::string Unit(std::size_t n, char after) { return std::string(n - 1, '3') + after; }

    // Flags (pairs of regional indicators) and emoji sequences.
    const std::string D = "\xF0\x9F\x87\xA9", E = "\xF0\x9F\x87\xAA", F = "\xF0\x9F\x87\xAB",
                      R = "\xF0\x9F\x87\xB7";
    const std::string Germany = D + E, France = F + R;
    const std::string Zwj = "\xE2\x80\x8D";
    const std::string Family = "\xF0\x9F\x91\xA8" + Zwj + "\xF0\x9F\x91\xA9" + Zwj + "\xF0\x9F\x91\xA7";
    const std::string ThumbsUpMediumSkin = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";
    const std::string KeycapOne = "1\xEF\xB8\x8F\xE2\x83\xA3";
    const std::string England = "\xF0\x9F\x8F\xB4\xF3\xA0\x81\xA7\xF3\xA0\x81\xA2\xF3\xA0\x81\xA5"
                                "\xF3\xA0\x81\xAE\xF3\xA0\x81\xA7\xF3\xA0\x81\xBF";
}

TEST(LineBreaks, MarkupSpansBelongToTheCharacterAfterThem)
{
    struct Case
    {
        const char* text;
        const char* classes;
    };
    const Case cases[] = {
        {"ab cd", "22120"},
        {"a|x|b c", "2333210"},     // the span is inside b's "character"
        {"ab|x|", "20333"},         // a trailing span: b ends the text, the span is no character
        {"|x|", "330"},             // nothing but a span: left as prepared
        {"ab|x", "2033"},           // an unclosed span runs to the end
        {"a\nb", "200"},            // mandatory break after the line feed
        {"a\r\nb", "2200"},         // no break between CR and LF
        {"\xC3\xA9 x", "3210"},     // the first byte of a sequence is inside it
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Classes(c.text), c.classes) << testing::PrintToString(std::string(c.text));
}

TEST(LineBreaks, FlagsAndEmojiSequencesBreakOnlyAroundThemselves)
{
    struct Case
    {
        std::string text;
        std::string classes;
    };
    const Case cases[] = {
        {Germany, Unit(8, '0')},
        {"a" + Germany + "b", "1" + Unit(8, '1') + "0"},    // breaks as other emoji do
        {Germany + France, Unit(8, '1') + Unit(8, '0')},     // between two flags, never inside one
        {Germany + F, Unit(8, '1') + Unit(4, '0')},          // a lone third indicator
        {"a " + Germany + " b", "21" + Unit(8, '2') + "10"},
        {D + "|x|" + E, Unit(11, '0')},                      // a span between the halves joins them
        {ThumbsUpMediumSkin + "a", Unit(8, '1') + "0"},
        {Family + "a", Unit(18, '1') + "0"},
        {KeycapOne + "a", Unit(7, '2') + "0"},
        {England + "a", Unit(28, '1') + "0"},
        // Spaces and line ends never join a sequence.
        {"a " + ThumbsUpMediumSkin.substr(4), "21" + Unit(4, '0')},
        {"a" + Zwj + "\nb", Unit(4, '2') + "00"},
        // Bytes that are not UTF-8 are U+FFFD, never a regional indicator.
        {"a\xF0\xDF\x87\x6F" "b", "223220"},
        // U+FFFF is the library's end-of-text marker, not the end of this text.
        {"a\xEF\xBF\xBF b", "233210"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Classes(c.text), c.classes) << testing::PrintToString(c.text);
}

// libunibreak aborts the process on a class it cannot take: every scalar
// value goes through it at the start of a line, after a letter and before
// one. Breaks fall only after the last byte of a character, and a line feed
// always ends its line.
TEST(LineBreaks, EveryScalarValueIsTakenAnywhere)
{
    std::wstring wide;
    for (std::uint32_t c = 1; c <= 0x10FFFF; ++c)
    {
        if ((c >= 0xD800 && c <= 0xDFFF) || c == '|')
            continue;
        wide += L'\n';
        wide += static_cast<wchar_t>(c);
        wide += L'a';
        wide += static_cast<wchar_t>(c);
    }
    const std::string text = ZUtil::ToUtf8(wide);
    std::vector<char> breaks;
    ComputeLineBreaks(text, "", breaks);
    ASSERT_EQ(breaks.size(), text.size());

    std::size_t misplaced = 0, unbrokenLineFeeds = 0;
    for (std::size_t pos = 0; pos < text.size();)
    {
        const Utf8Char c = DecodeUtf8(text, pos);
        for (std::size_t i = pos; i + 1 < pos + c.length; ++i)
            misplaced += breaks[i] != LineBreakInsideChar;
        unbrokenLineFeeds += c.codepoint == '\n' && breaks[pos] != LineBreakMust;
        pos += c.length;
    }
    EXPECT_EQ(misplaced, 0u);
    EXPECT_EQ(unbrokenLineFeeds, 0u);
}

TEST(LineBreaks, NextCharacterFunctionSkipsSpansAndStopsBeforeATrailingOne)
{
    const std::string text = "a|FF0000|b||";
    std::size_t pos = 0;
    EXPECT_EQ(NextCharSkippingMarkup(text.data(), text.size(), &pos), 'a');
    EXPECT_EQ(pos, 1u);
    EXPECT_EQ(NextCharSkippingMarkup(text.data(), text.size(), &pos), 'b');
    EXPECT_EQ(pos, 10u);
    EXPECT_EQ(NextCharSkippingMarkup(text.data(), text.size(), &pos), 0xFFFFu);
    EXPECT_EQ(pos, 10u) << "position set back when only a span remains";
}

TEST(LineBreaks, OnlyAsciiBytesAreWhiteSpace)
{
    for (int b : {' ', '\t', '\n', '\r', '\v', '\f'})
        EXPECT_TRUE(IsWhiteSpaceByte(static_cast<unsigned char>(b))) << b;
    // 0x85 and 0xA0 are white space as wide characters but are parts of
    // UTF-8 sequences here.
    for (int b : {0x61, 0x7C, 0x85, 0xA0, 0xC2, 0xFF, 0x00})
        EXPECT_FALSE(IsWhiteSpaceByte(static_cast<unsigned char>(b))) << b;
}
