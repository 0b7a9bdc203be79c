#include "ZEngine/Text/LineBreaks.h"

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
