// Text from data as log lines show it: escaped where it is no printable
// UTF-8, cut at 200 bytes as shown, between characters and escapes.
#include "ZUtil/ShownText.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    std::string Repeat(const std::string& part, int times)
    {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += part;
        return text;
    }

    // A text and how a log line shows it.
    struct Shown
    {
        std::string text;
        std::string shown;
    };

    void ExpectShown(std::string (*show)(const std::string&), const std::vector<Shown>& cases)
    {
        for (const Shown& c : cases)
        {
            SCOPED_TRACE(c.shown);
            EXPECT_EQ(show(c.text), c.shown);
        }
    }

    TEST(ShownTextTest, DataIsShownEscapedAndCutBetweenCharacters)
    {
        const std::string euro = "\xe2\x82\xac";    // 3 bytes
        const std::string clef = "\xf0\x9d\x84\x9e"; // 4 bytes
        ExpectShown(ZUtil::ShowDataName, {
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
            // Escapes count as shown, and one that would cross the limit is
            // left out whole.
            {std::string(199, 'x') + "\xff\xfe", std::string(199, 'x') + "..."},
            {std::string(196, 'x') + "\xff\xfe", std::string(196, 'x') + "\\xff..."},
            {std::string(300, '\xff'), Repeat("\\xff", 50) + "..."},
            {std::string(195, 'x') + "\n\n", std::string(195, 'x') + "\\x0a..."},
            // Controls of more than one byte are escaped as characters: C1,
            // the line and paragraph separators, the bidirectional controls.
            {"a\xc2\x85" "b\xc2\x9f", "a\\u{0085}b\\u{009f}"},
            {"\xc2\x80\xc2\xa0", "\\u{0080}\xc2\xa0"},                 // no-break space kept
            {"1\xe2\x80\xa8" "2\xe2\x80\xa9", "1\\u{2028}2\\u{2029}"},
            {"user\xe2\x80\xaegpj.exe", "user\\u{202e}gpj.exe"},         // right-to-left override
            {"\xe2\x80\xaa\xe2\x80\xac\xe2\x81\xa6\xe2\x81\xa9", "\\u{202a}\\u{202c}\\u{2066}\\u{2069}"},
            {"\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c", "\\u{200e}\\u{200f}\\u{061c}"}, // the marks
            {"\xe2\x80\xaf\xe2\x81\xa5", "\xe2\x80\xaf\xe2\x81\xa5"},       // neighbours kept
            {std::string(193, 'x') + "\xe2\x80\xae", std::string(193, 'x') + "..."},
            {std::string(192, 'x') + "\xe2\x80\xae", std::string(192, 'x') + "\\u{202e}"},
        });
    }

    TEST(ShownTextTest, QuotedTextCannotEndItsQuotesEarly)
    {
        ExpectShown(ZUtil::QuoteDataName, {
            {"TITLE", "\"TITLE\""},
            {"", "\"\""},
            {"a\" is fine; \"b", "\"a\\x22 is fine; \\x22b\""},
            {"C:\\x41", "\"C:\\x5cx41\""},
            {"\xff\n", "\"\\xff\\x0a\""},
            {std::string(250, 'y'), "\"" + std::string(200, 'y') + "...\""},
        });
    }

    // Names of 100 KB that escaping would make four or eight times as long
    // are shown in at most the limit, quotes and "..." aside.
    TEST(ShownTextTest, HostileNamesStayWithinTheLimitAsShown)
    {
        const std::string hostile[] = {
            Repeat("\x01\xff", 50000), Repeat("\xc2\x85", 50000), Repeat("\xe2\x80\xae", 33000),
            Repeat("\"\\", 50000), Repeat("\xf0\x9d\x84", 33000), Repeat("\r\n", 50000),
        };
        for (const std::string& text : hostile)
        {
            const std::string shown = ZUtil::ShowDataName(text);
            const std::string quoted = ZUtil::QuoteDataName(text);
            SCOPED_TRACE(shown);
            EXPECT_LE(shown.size(), ZUtil::MaxShownDataName + 3);
            EXPECT_GE(shown.size(), ZUtil::MaxShownDataName - 8 + 3) << "the limit is used";
            EXPECT_LE(quoted.size(), ZUtil::MaxShownDataName + 5);
            EXPECT_EQ(shown.substr(shown.size() - 3), "...");
        }
    }

    // A reader's message in a warning: its line breaks would end the
    // warning's line early.
    TEST(ShownTextTest, MessagesAreShownOnOneLine)
    {
        ExpectShown(ZUtil::ShowMessageInLine, {
            {"Engine/Source/ZUtil/BinaryReader.cpp:101:\neof", "Engine/Source/ZUtil/BinaryReader.cpp:101: eof"},
            {"a\r\n\r\nb\rc\n", "a b c"},
            {"\nx", " x"},
            {"tab\there \x1b[2J \xe2\x80\xa8 C:\\x", "tab\\x09here \\x1b[2J \\u{2028} C:\\x"},
            {Repeat("line\n", 200000), Repeat("line ", 120) + "..."},
        });
    }
}
