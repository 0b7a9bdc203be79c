// Text from data as log lines show it: escaped where it is no printable
// UTF-8, cut at 200 bytes between characters.
#include "ZUtil/ShownText.h"
#include <gtest/gtest.h>

namespace
{
    TEST(ShownTextTest, DataIsShownEscapedAndCutBetweenCharacters)
    {
        const std::string euro = "\xe2\x82\xac";    // 3 bytes
        const std::string clef = "\xf0\x9d\x84\x9e"; // 4 bytes
        const struct
        {
            std::string text;
            std::string shown;
        } cases[] = {
            {"", ""},
            {"InputHelper", "InputHelper"},
            {"Inp\xfftHelper", "Inp\\xfftHelper"},
            {"a\nb\x7f\x1b[2J", "a\\x0ab\\x7f\\x1b[2J"},              // line feed, DEL, a terminal escape
            {"caf\xc3\xa9 " + euro + clef, "caf\xc3\xa9 " + euro + clef}, // UTF-8 kept whole
            {"\xef\xbf\xbd", "\xef\xbf\xbd"},                           // U+FFFD is a character like others
            {"\xc3", "\\xc3"},                                          // a sequence cut short
            {"\xe2\x82" "A", "\\xe2\\x82A"},                            // ...and followed by ASCII
            {"\xc0\xaf", "\\xc0\\xaf"},                                 // an overlong form
            {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                        // a surrogate
            {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},               // past U+10FFFF
            {"\x80\xbf", "\\x80\\xbf"},                                 // stray continuation bytes
            {"a\\b\"c", "a\\b\"c"},                                     // unquoted, kept
            {std::string(200, 'x'), std::string(200, 'x')},
            {std::string(100000, 'x'), std::string(200, 'x') + "..."},
            // A character that would cross the limit is left out whole.
            {std::string(199, 'x') + euro, std::string(199, 'x') + "..."},
            {std::string(197, 'x') + euro, std::string(197, 'x') + euro},
            {std::string(198, 'x') + clef + "y", std::string(198, 'x') + "..."},
            {std::string(196, 'x') + clef + "y", std::string(196, 'x') + clef + "..."},
            // Escaped bytes count one each; the limit may fall among them.
            {std::string(199, 'x') + "\xff\xfe", std::string(199, 'x') + "\\xff..."},
            {std::string(300, '\xff'), [] {
                 std::string s;
                 for (int i = 0; i < 200; ++i)
                     s += "\\xff";
                 return s + "...";
             }()},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.shown);
            EXPECT_EQ(ZUtil::ShowDataName(c.text), c.shown);
        }
    }

    TEST(ShownTextTest, QuotedTextCannotEndItsQuotesEarly)
    {
        const struct
        {
            std::string text;
            std::string quoted;
        } cases[] = {
            {"TITLE", "\"TITLE\""},
            {"", "\"\""},
            {"a\" is fine; \"b", "\"a\\x22 is fine; \\x22b\""},
            {"C:\\x41", "\"C:\\x5cx41\""},
            {"\xff\n", "\"\\xff\\x0a\""},
            {std::string(250, 'y'), "\"" + std::string(200, 'y') + "...\""},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.quoted);
            EXPECT_EQ(ZUtil::QuoteDataName(c.text), c.quoted);
        }
    }
}
