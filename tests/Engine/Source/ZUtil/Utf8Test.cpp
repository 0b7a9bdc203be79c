/*
 * Tests the ToUtf8 and FromUtf8 conversions between wide strings and UTF-8. It checks one- to
 * four-byte sequences in both directions, the pointer-range overloads and embedded nulls. A round
 * trip covers a sample of every valid code point. Wide input that cannot be encoded, and malformed
 * UTF-8 input, must turn into the replacement character U+FFFD (bytes EF BF BD).
 */
#include "ZUtil/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using ZUtil::FromUtf8;
using ZUtil::ToUtf8;

TEST(Utf8, EncodesEveryLengthOfSequence)
{
    EXPECT_EQ(ToUtf8(std::wstring(L"\u00E9")), "\xC3\xA9");
    // Holds one code point of each encoded length (ASCII, U+00E9, U+20AC, U+1F600), with ASCII at
    // both ends so the boundaries between sequences are checked.
    const std::wstring wide = L"a\u00E9\u20AC\U0001F600z";
    const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";
    EXPECT_EQ(ToUtf8(wide), utf8);
    EXPECT_EQ(FromUtf8(utf8), wide);
    EXPECT_EQ(FromUtf8(std::string("\xC3\xA9")), std::wstring(1, wchar_t(0xE9)));

    // The pointer pair is a half-open range [first, last), so elements 1 and 2 give the two- and
    // three-byte characters.
    EXPECT_EQ(ToUtf8(wide.data() + 1, wide.data() + 3), "\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(ToUtf8(wide.data(), wide.data()), "");
    EXPECT_EQ(FromUtf8(utf8.data(), utf8.data()), L"");
    // With the length given, the embedded null is kept as one zero byte and does not end the
    // conversion.
    EXPECT_EQ(ToUtf8(std::wstring(L"a\0b", 3)), std::string("a\0b", 3));
}

TEST(Utf8, RoundTripsTheWholeCodeSpace)
{
    std::wstring wide;
    // Every code point below 0x800 is taken, then every 97th above it, so the three- and four-byte
    // ranges are sampled. Surrogates are skipped. The stride never lands exactly on 0x10FFFF, so
    // it is appended after the loop.
    for (wchar_t c = 1; c <= 0x10FFFF; c += (c < 0x800 ? 1 : 97))
        if (c < 0xD800 || c > 0xDFFF)
            wide += c;
    wide += wchar_t(0x10FFFF);
    EXPECT_EQ(FromUtf8(ToUtf8(wide)), wide);
}

TEST(Utf8, CharactersThatCannotBeEncodedBecomeReplacementCharacters)
{
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case
    {
        std::wstring wide;
        std::string utf8;
    };
    // A valid high/low pair becomes one four-byte sequence. Any unpaired surrogate becomes one
    // replacement and the next character is kept. Values above U+10FFFF, and wchar_t(-1), become
    // one replacement too.
    const Case cases[] = {
        {std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}, "\xF0\x9F\x98\x80"}, // a surrogate pair
        {std::wstring{wchar_t(0xD83D)}, replacement},                        // lone high surrogate
        {std::wstring{wchar_t(0xDE00), L'a'}, replacement + "a"},            // lone low surrogate
        {std::wstring{wchar_t(0xD83D), L'a'}, replacement + "a"},
        {std::wstring{wchar_t(0x110000)}, replacement},
        {std::wstring{wchar_t(-1)}, replacement},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToUtf8(c.wide), c.utf8);
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters)
{
    const wchar_t r = 0xFFFD;
    struct Case
    {
        std::string utf8;
        std::wstring wide;
    };
    // A rejected lead byte, and each byte after it, gives its own U+FFFD. A sequence cut short by
    // the end or by a byte that cannot continue it gives a single U+FFFD, and that byte is then
    // decoded afresh.
    const Case cases[] = {
        {"\x80", {r}},                               // stray continuation byte
        {"\xC0\xAF", {r, r}},                        // overlong lead byte
        {"\xE0\x80\xAF", {r, r, r}},                 // overlong three-byte form
        {"\xED\xA0\x80", {r, r, r}},                 // encoded surrogate
        {"\xF4\x90\x80\x80", {r, r, r, r}},          // beyond U+10FFFF
        {"\xF5\x80", {r, r}},
        {"\xE2\x82", {r}},                           // cut short at the end
        {"\xE2\x82" "a", {r, L'a'}},                 // cut short before an ASCII byte
        {"\xF0\x9F\x98" "\xC3\xA9", {r, wchar_t(0xE9)}},
        {"\xFF" "a", {r, L'a'}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromUtf8(c.utf8), c.wide) << ::testing::PrintToString(c.utf8);
}
