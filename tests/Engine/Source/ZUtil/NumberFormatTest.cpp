/*
 * Tests number formatting: zero padding and digit grouping of unsigned 64-bit values, a locale tag
 * that swaps the digits for another form, and minute, second and hundredth timers built from
 * centisecond and millisecond counts.
 */
#include "ZUtil/NumberFormat.h"

#include <gtest/gtest.h>

using ZUtil::FormatNumber;

TEST(NumberFormat, PadsThenGroups)
{
    struct Case
    {
        uint64_t value;
        int minDigits;
        char separator;
        std::string text;
    };
    // Padding to minDigits happens before grouping, so 42 with 5 digits becomes 00042 and then
    // 00,042. A zero separator means no grouping, and a negative minDigits pads nothing.
    const Case cases[] = {
        {1234567, 0, ',', "1,234,567"}, {123, 0, ',', "123"},       {1000, 0, ',', "1,000"},
        {999, 0, ',', "999"},           {0, 0, ',', "0"},           {123456, 0, '.', "123.456"},
        {5, 2, '\0', "05"},             {123, 2, '\0', "123"},      {42, 5, ',', "00,042"},
        {7, -3, '\0', "7"},             {18446744073709551615ULL, 0, ' ', "18 446 744 073 709 551 615"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.minDigits, c.separator), c.text) << c.value;

    EXPECT_EQ(FormatNumber(1234567), "1234567");
    // A char second argument is taken as a separator and an int one as a digit count.
    EXPECT_EQ(FormatNumber(1234567, ','), "1,234,567");
    EXPECT_EQ(FormatNumber(9, 3), "009");
}

TEST(NumberFormat, JapaneseUsesFullWidthDigits)
{
    EXPECT_EQ(ZUtil::FormatLocalisedNumber(4096, "ja"), "\xEF\xBC\x94\xEF\xBC\x90\xEF\xBC\x99\xEF\xBC\x96");
    EXPECT_EQ(ZUtil::FormatLocalisedNumber(1234567890, "ja"),
              "\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93\xEF\xBC\x94\xEF\xBC\x95"
              "\xEF\xBC\x96\xEF\xBC\x97\xEF\xBC\x98\xEF\xBC\x99\xEF\xBC\x90");
    // Only the exact tag ja converts; ja-JP keeps plain ASCII digits.
    EXPECT_EQ(ZUtil::FormatLocalisedNumber(4096, "en"), "4096");
    EXPECT_EQ(ZUtil::FormatLocalisedNumber(4096, "ja-JP"), "4096");
}

TEST(NumberFormat, Times)
{
    // 12345 centiseconds is 123.45 seconds, which is 2 minutes and 3.45 seconds.
    EXPECT_EQ(ZUtil::FormatCentiseconds(12345), "02:03.45");
    EXPECT_EQ(ZUtil::FormatCentiseconds(0), "00:00.00");
    // Minutes are not capped, so 125 minutes prints three digits.
    EXPECT_EQ(ZUtil::FormatCentiseconds(6000 * 125 + 5), "125:00.05");
    EXPECT_EQ(ZUtil::FormatMilliseconds(61234, false), "01:01.23");
    // Milliseconds are truncated to hundredths, so 5678 gives 05.67. Without the flag, the minutes
    // field is left out when the time is under a minute.
    EXPECT_EQ(ZUtil::FormatMilliseconds(5678, false), "05.67");
    EXPECT_EQ(ZUtil::FormatMilliseconds(5678, true), "00:05.67");
    EXPECT_EQ(ZUtil::FormatMilliseconds(59999, false), "59.99");
}
