#include "ZEngine/Text/MarkupWalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ZEngine;

namespace
{
    struct DecodeCase
    {
        std::string bytes;
        std::uint32_t codepoint;
        std::size_t length;
    };

    // Tokens of a walk: characters as "c:<hex>", spans as "s:<name>" (with
    // "!" for an unclosed one).
    std::vector<std::string> Walk(const std::string& text, MarkupWalkEnd* end = nullptr)
    {
        std::vector<std::string> tokens;
        const MarkupWalkEnd e = WalkMarkup(
            text, [&](std::uint32_t c) { tokens.push_back("c:" + std::to_string(c)); },
            [&](std::string_view name, bool closed) { tokens.push_back("s:" + std::string(name) + (closed ? "" : "!")); });
        if (end)
            *end = e;
        return tokens;
    }
}

TEST(Utf8Walk, DecodesEachSequenceLengthAndStrayBytesWithoutValidating)
{
    const DecodeCase cases[] = {
        {"A", 'A', 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\x80", 0x80, 1},       // lone continuation byte: a character of its own value
        {"\xFF", 0xFF, 1},       // no lead byte at all
        {"\xC3(", 0xE8, 2},      // continuation not checked, low bits taken as they are
        {"\xE2\x82", 0, 0},      // cut short by the end: nothing read past it
        {"\xF0\x9F\x98", 0, 0},
    };
    for (const DecodeCase& c : cases)
    {
        const Utf8Char decoded = DecodeUtf8(c.bytes, 0);
        EXPECT_EQ(decoded.codepoint, c.codepoint) << testing::PrintToString(c.bytes);
        EXPECT_EQ(decoded.length, c.length) << testing::PrintToString(c.bytes);
    }
}

TEST(MarkupWalk, SpansAreReportedAndNeverWalkedAsCharacters)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(Walk("A|FF0000|B||C"), (V{"c:65", "s:FF0000", "c:66", "s:", "c:67"}));
    EXPECT_EQ(Walk("|h|AB"), (V{"s:h", "c:65", "c:66"}));
    EXPECT_EQ(Walk("||"), (V{"s:"}));
    EXPECT_EQ(Walk("\x80Z"), (V{"c:128", "c:90"}));

    MarkupWalkEnd end;
    EXPECT_EQ(Walk("A|unclosed", &end), (V{"c:65", "s:unclosed!"}));
    EXPECT_EQ(end, MarkupWalkEnd::UnclosedSpan);
    EXPECT_EQ(Walk("A\xE2\x82", &end), (V{"c:65"}));
    EXPECT_EQ(end, MarkupWalkEnd::CutSequence);
    EXPECT_EQ(Walk("A|x|", &end), (V{"c:65", "s:x"}));
    EXPECT_EQ(end, MarkupWalkEnd::Complete);
}

TEST(MarkupWalk, StrictUtf8CheckFlagsWhatTheLenientWalkWouldMisread)
{
    EXPECT_TRUE(IsValidUtf8("plain \xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"));
    for (const char* bad : {"\x80", "\xC3(", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"})
        EXPECT_FALSE(IsValidUtf8(bad)) << testing::PrintToString(std::string(bad));
}
