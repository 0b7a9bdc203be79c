/*
 * Tests ToString for integers, bools and reals. Integers are written as plain decimals. Reals use
 * fixed notation from a thousandth up to a hundred thousand and exponent form outside that range,
 * with at most three decimals and at least one. Each written value is read back with TryParse to
 * the precision it was written with.
 */
#include "ZUtil/ToString.h"
#include "ZUtil/TryParse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using ZUtil::ToString;

namespace
{
    template <typename T>
    std::string Text(T value)
    {
        // Starting from other text checks that ToString replaces out instead of appending to it.
        std::string out = "previous text";
        EXPECT_TRUE(ToString(value, out));
        return out;
    }

    // Every value of an integer type's extremes reads back through TryParse.
    template <typename T>
    void ExpectExtremesReadBack()
    {
        for (T value : {std::numeric_limits<T>::min(), T(0), std::numeric_limits<T>::max()})
        {
            // back starts at 1, which is neither min nor 0, so those two must really be written by
            // the parse.
            T back = T(1);
            ASSERT_TRUE(ZUtil::TryParse(Text(value), back)) << Text(value);
            EXPECT_EQ(back, value);
        }
    }
}

TEST(ToString, IntegersAreDecimalNumbers)
{
    EXPECT_EQ(Text<signed char>(-5), "-5");
    EXPECT_EQ(Text<unsigned char>(200), "200");
    EXPECT_EQ(Text<short>(-32768), "-32768");
    EXPECT_EQ(Text<unsigned short>(65535), "65535");
    EXPECT_EQ(Text(0), "0");
    EXPECT_EQ(Text(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(Text(4294967295u), "4294967295");
    EXPECT_EQ(Text(-7L), "-7");
    EXPECT_EQ(Text(std::numeric_limits<long long>::min()), "-9223372036854775808");
    EXPECT_EQ(Text(std::numeric_limits<unsigned long long>::max()), "18446744073709551615");
    EXPECT_EQ(Text(true), "1");
    EXPECT_EQ(Text(false), "0");
}

TEST(ToString, IntegersReadBack)
{
    ExpectExtremesReadBack<signed char>();
    ExpectExtremesReadBack<unsigned char>();
    ExpectExtremesReadBack<short>();
    ExpectExtremesReadBack<unsigned short>();
    ExpectExtremesReadBack<int>();
    ExpectExtremesReadBack<unsigned int>();
    ExpectExtremesReadBack<long long>();
    ExpectExtremesReadBack<unsigned long long>();
    ExpectExtremesReadBack<bool>();
}

TEST(ToString, RealNumbersUseFixedNotationOnlyBetweenAThousandthAndAHundredThousand)
{
    struct Case
    {
        double value;
        std::string text;
    };
    // Outside the fixed range the exponent keeps at least two digits and takes a sign only when
    // negative: 100000 is 1.0e05, 0.00099 is 9.9e-04, and 16777216 keeps three decimals as
    // 1.678e07.
    const Case cases[] = {
        {0.0, "0.0"},          {1.0, "1.0"},         {-1.0, "-1.0"},      {0.5, "0.5"},
        {1234.5678, "1234.568"}, {0.001, "0.001"},   {99999.5, "99999.5"}, {100000.0, "1.0e05"},
        {0.00099, "9.9e-04"},  {1e-4, "1.0e-04"},   {1e20, "1.0e20"},    {3.14159, "3.142"},
        {0.9995, "1.0"},       {16777216.0, "1.678e07"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Text(c.value), c.text) << c.value;
        // Each value is also written as a float and must give the same text; 0.9995 rounds to 1.0
        // either way.
        EXPECT_EQ(Text(float(c.value)), c.text) << c.value;
    }
    EXPECT_EQ(Text(std::numeric_limits<float>::quiet_NaN()), "nan");
    EXPECT_EQ(Text(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(Text(-std::numeric_limits<float>::infinity()), "-inf");
}

TEST(ToString, RealNumbersReadBackToThreeDecimals)
{
    for (float value : {0.125f, -2.5f, 123.456f, 1.0e-5f, 6.02e23f, -99999.5f})
    {
        float back = 0.0f;
        ASSERT_TRUE(ZUtil::TryParse(Text(value), back)) << Text(value);
        // The allowed error is 0.0005, half the last written decimal, or a thousandth of the value
        // where exponent form keeps three decimals of mantissa, so 6.02e23 may be off by about
        // 6e20.
        EXPECT_NEAR(back, value, std::max(0.0005f, std::fabs(value) * 1e-3f)) << Text(value);
    }
    float back = 0.0f;
    ASSERT_TRUE(ZUtil::TryParse(Text(std::numeric_limits<float>::infinity()), back));
    EXPECT_TRUE(std::isinf(back));
    ASSERT_TRUE(ZUtil::TryParse(Text(std::numeric_limits<float>::quiet_NaN()), back));
    EXPECT_TRUE(std::isnan(back));
}
