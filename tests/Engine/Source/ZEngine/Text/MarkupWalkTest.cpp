#include "ZEngine/Text/MarkupWalk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace ZEngine;

namespace
{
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

    // A whole text decoded as "<hex>/<length>" per character, "?" marking the
    // U+FFFD of an ill-formed sequence.
    std::string Decoded(const std::string& text)
    {
        std::string out;
        char buffer[32];
        for (std::size_t pos = 0; pos < text.size();)
        {
            const Utf8Char c = DecodeUtf8(text, pos);
            if (c.length == 0)
                return out + " stuck";
            std::snprintf(buffer, sizeof buffer, "%s%X/%zu%s", out.empty() ? "" : " ", c.codepoint, c.length,
                          c.wellFormed ? "" : "?");
            out += buffer;
            pos += c.length;
        }
        return out;
    }
}

TEST(Utf8Walk, IllFormedSequencesReadAsOneReplacementPerMaximalSubpart)
{
    struct Case
    {
        std::string bytes;
        const char* decoded;
    };
    const Case cases[] = {
        {"A", "41/1"},
        {"\xC3\xA9", "E9/2"},
        {"\xE2\x82\xAC", "20AC/3"},
        {"\xF0\x9F\x98\x80", "1F600/4"},
        {"\xEF\xBF\xBD", "FFFD/3"},                      // a replacement character the text holds
        {"\xED\x9F\xBF", "D7FF/3"},                      // just below the surrogates
        {"\xF4\x8F\xBF\xBF", "10FFFF/4"},               // the last scalar value
        {"\x80", "FFFD/1?"},                               // a stray continuation byte
        {"\xFF", "FFFD/1?"},                               // no lead byte at all
        {"\xC0\xAF", "FFFD/1? FFFD/1?"},                  // overlong "/": C0 never leads
        {"\xE0\x80\xAF", "FFFD/1? FFFD/1? FFFD/1?"},     // overlong three-byte form
        {"\xF0\x8F\xBF\xBF", "FFFD/1? FFFD/1? FFFD/1? FFFD/1?"},
        {"\xED\xA0\x80", "FFFD/1? FFFD/1? FFFD/1?"},     // a surrogate
        {"\xF4\x90\x80\x80", "FFFD/1? FFFD/1? FFFD/1? FFFD/1?"}, // past U+10FFFF
        {"\xF5\x80", "FFFD/1? FFFD/1?"},
        {"\xF0\xDF\x87\x6F", "FFFD/1? 7C7/2 6F/1"},     // not a regional indicator
        {"\xC3(", "FFFD/1? 28/1"},                         // the byte that breaks a sequence starts afresh
        {"\xE2\x82(", "FFFD/2? 28/1"},
        {"\xF0\x9F\x98" "A", "FFFD/3? 41/1"},
        {"\xE2|x|", "FFFD/1? 7C/1 78/1 7C/1"},             // a markup bar is never swallowed
        {"A\xE2\x82", "41/1 FFFD/2?"},                    // cut short by the end: nothing read past it
        {"\xF0\x9F\x98", "FFFD/3?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decoded(c.bytes), c.decoded) << testing::PrintToString(c.bytes);
    EXPECT_EQ(DecodeUtf8("A", 1).length, 0u) << "at the end";
}

TEST(MarkupWalk, SpansAreReportedAndNeverWalkedAsCharacters)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(Walk("A|FF0000|B||C"), (V{"c:65", "s:FF0000", "c:66", "s:", "c:67"}));
    EXPECT_EQ(Walk("|h|AB"), (V{"s:h", "c:65", "c:66"}));
    EXPECT_EQ(Walk("||"), (V{"s:"}));
    EXPECT_EQ(Walk("\x80Z"), (V{"c:65533", "c:90"}));
    // A broken sequence before a span leaves the span whole.
    EXPECT_EQ(Walk("\xC3|h|B"), (V{"c:65533", "s:h", "c:66"}));

    MarkupWalkEnd end;
    EXPECT_EQ(Walk("A|unclosed", &end), (V{"c:65", "s:unclosed!"}));
    EXPECT_EQ(end, MarkupWalkEnd::UnclosedSpan);
    EXPECT_EQ(Walk("A\xE2\x82", &end), (V{"c:65", "c:65533"}));
    EXPECT_EQ(end, MarkupWalkEnd::Complete);
    EXPECT_EQ(Walk("A|x|", &end), (V{"c:65", "s:x"}));
    EXPECT_EQ(end, MarkupWalkEnd::Complete);
}

TEST(MarkupWalk, StrictUtf8CheckFlagsWhatTheWalkReadsAsReplacements)
{
    EXPECT_TRUE(IsValidUtf8("plain \xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBD"));
    for (const char* bad :
         {"\x80", "\xC3(", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF", "\xF0\xDF\x87\x6F"})
        EXPECT_FALSE(IsValidUtf8(bad)) << testing::PrintToString(std::string(bad));
}
