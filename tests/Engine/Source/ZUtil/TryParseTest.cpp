/*
 * Tests TryParse and the FromString helpers on text from data: integers, bools, reals, rgba
 * colours, two-float vectors and strings. A parse that succeeds reads a leading value and ignores
 * what follows, and one that fails leaves the target as it was. Each integer type keeps its own
 * range, with long held to 32 bits. Reals read exponents of any size as the value they make,
 * failing on overflow and giving a signed 0 on underflow.
 */
#include "ZUtil/FromString.h"
#include "ZUtil/TryParse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using ZUtil::FromStringOrDefault;
using ZUtil::TryFromString;
using ZUtil::TryParse;

namespace
{
    // Parses text into a T that starts at a sentinel; returns whether it
    // succeeded and the value (the sentinel when it failed).
    template <typename T>
    std::pair<bool, T> Parse(const std::string& text, T sentinel)
    {
        // A failed parse must leave value at the sentinel, which is how the tests tell that it
        // wrote nothing.
        T value = sentinel;
        const bool ok = TryParse(text, value);
        return {ok, value};
    }
}

TEST(TryParse, IntegersReadAPrefixAndRejectOverflow)
{
    struct Case
    {
        std::string text;
        bool ok;
        long long value;
    };
    // Integers read from the first byte, with one optional sign and no leading blanks, up to the
    // first non-digit. "1.5" gives 1 and "5 " gives 5, while " 5", "-" and "+-5" fail. A value
    // past int's range fails instead of wrapping, so 2147483648 fails and -2147483648 reads.
    const Case intCases[] = {
        {"12abc", true, 12},      {"1.5", true, 1},         {"5 ", true, 5},      {"5x", true, 5},
        {"+7", true, 7},          {"-0", true, 0},          {"007", true, 7},     {" 5", false, 0},
        {"", false, 0},           {"abc", false, 0},        {"-", false, 0},      {"+-5", false, 0},
        {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483648LL},
        {"2147483648", false, 0}, {"-2147483649", false, 0}, {"99999999999999999999", false, 0},
    };
    for (const Case& c : intCases)
    {
        const auto [ok, value] = Parse<int>(c.text, -99);
        EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : -99) << '"' << c.text << '"';
    }
}

TEST(TryParse, EachIntegerTypeKeepsItsOwnRange)
{
    // Each bound is exact: 300 fails for both char types but reads as a short, and one past a
    // type's min or max fails.
    EXPECT_FALSE(Parse<signed char>("300", 9).first);
    EXPECT_FALSE(Parse<unsigned char>("300", 9).first);
    EXPECT_EQ(Parse<short>("300", 9), std::make_pair(true, short(300)));
    EXPECT_EQ(Parse<signed char>("-128", 9), std::make_pair(true, (signed char)(-128)));
    EXPECT_FALSE(Parse<signed char>("-129", 9).first);
    EXPECT_EQ(Parse<unsigned char>("255", 9), std::make_pair(true, (unsigned char)(255)));
    EXPECT_FALSE(Parse<short>("32768", 9).first);
    EXPECT_EQ(Parse<unsigned short>("65535", 9), std::make_pair(true, (unsigned short)(65535)));
    EXPECT_EQ(Parse<unsigned int>("4294967295", 9), std::make_pair(true, 4294967295u));
    EXPECT_FALSE(Parse<unsigned int>("4294967296", 9).first);
    EXPECT_EQ(Parse<long long>("-9223372036854775808", 9).second, std::numeric_limits<long long>::min());
    EXPECT_FALSE(Parse<long long>("9223372036854775808", 9).first);
    EXPECT_EQ(Parse<unsigned long long>("18446744073709551615", 9).second,
              std::numeric_limits<unsigned long long>::max());
    EXPECT_FALSE(Parse<unsigned long long>("18446744073709551616", 9).first);
}

TEST(TryParse, LongHasTheDataPlatformsThirtyTwoBitRange)
{
    // long and unsigned long are held to 32 bits whatever size long has on the build, so
    // 2147483648 fails for long.
    EXPECT_EQ(Parse<long>("-2147483648", 9), std::make_pair(true, -2147483648L));
    EXPECT_FALSE(Parse<long>("2147483648", 9).first);
    EXPECT_EQ(Parse<unsigned long>("4294967295", 9), std::make_pair(true, 4294967295UL));
    EXPECT_FALSE(Parse<unsigned long>("4294967296", 9).first);
}

TEST(TryParse, UnsignedTypesTakeNoSign)
{
    // Unsigned types take no sign: "-1" fails instead of wrapping to the maximum, and "+1" fails
    // too.
    EXPECT_FALSE(Parse<unsigned char>("-1", 9).first);
    EXPECT_FALSE(Parse<unsigned short>("-1", 9).first);
    EXPECT_FALSE(Parse<unsigned int>("-1", 9).first);
    EXPECT_FALSE(Parse<unsigned long>("-1", 9).first);
    EXPECT_FALSE(Parse<unsigned long long>("-1", 9).first);
    EXPECT_FALSE(Parse<unsigned int>("+1", 9).first);
}

TEST(TryParse, BoolIsAnIntegerNotAWord)
{
    // A bool reads as an integer, and any nonzero value, even -1, is true. The words "true" and
    // "false" fail, and so does a number too long to read.
    EXPECT_EQ(Parse<bool>("1", false), std::make_pair(true, true));
    EXPECT_EQ(Parse<bool>("-1", false), std::make_pair(true, true));
    EXPECT_EQ(Parse<bool>("2", false), std::make_pair(true, true));
    EXPECT_EQ(Parse<bool>("0", true), std::make_pair(true, false));
    EXPECT_EQ(Parse<bool>("true", false), std::make_pair(false, false));
    EXPECT_EQ(Parse<bool>("false", true), std::make_pair(false, true));
    EXPECT_FALSE(Parse<bool>("99999999999", false).first);
}

TEST(TryParse, RealNumbers)
{
    struct Case
    {
        std::string text;
        bool ok;
        double value;
    };
    // Reals take a sign, digits on at least one side of the point and an optional exponent. "1e"
    // reads as 1 because an exponent with no digits is left unread, while "." and "e5" have no
    // digits and fail.
    const Case cases[] = {
        {"1.5", true, 1.5},   {"-.5", true, -0.5},  {"1.", true, 1.0},     {"3e2", true, 300.0},
        {"1e", true, 1.0},    {"2.5E-1", true, 0.25}, {"+4", true, 4.0},   {"1.25kg", true, 1.25},
        {"12abc", true, 12.0}, {" 1", false, 0},    {".", false, 0},       {"e5", false, 0},
        {"", false, 0},       {"-inf", true, -HUGE_VAL}, {"Infinity", true, HUGE_VAL},
    };
    for (const Case& c : cases)
    {
        const auto [okD, d] = Parse<double>(c.text, -99.0);
        EXPECT_EQ(okD, c.ok) << '"' << c.text << '"';
        EXPECT_EQ(d, c.ok ? c.value : -99.0) << '"' << c.text << '"';
        const auto [okF, f] = Parse<float>(c.text, -99.0f);
        EXPECT_EQ(okF, c.ok) << '"' << c.text << '"';
        EXPECT_EQ(f, c.ok ? float(c.value) : -99.0f) << '"' << c.text << '"';
    }
    EXPECT_TRUE(std::isnan(Parse<float>("nan", 0.0f).second));
    EXPECT_TRUE(std::isnan(Parse<double>("NaN", 0.0).second));
}

TEST(TryParse, ColourText)
{
    using Bytes = ZUtil::Colour<unsigned char>;
    // unchanged is the value each failed case must leave in the colour.
    const Bytes unchanged(1, 2, 3, 4);
    struct Case
    {
        std::string text;
        bool ok;
        Bytes colour;
    };
    // Alpha is a real turned into a byte by 255 times it, rounded: 0.5 gives 127.5 and so 128,
    // 0.25 gives 63.75 and so 64, and 0.999 gives 254.745 and so 255. Components and alpha are
    // clamped, so 300 becomes 255 and -4 becomes 0, and a nan alpha gives 0. A fractional or
    // over-long component, a missing alpha, upper case, or a space before the parenthesis fails.
    const Case cases[] = {
        {"rgba(255,128,0,0.5)", true, Bytes(255, 128, 0, 128)},
        {"rgba(300,-4,7,1)", true, Bytes(255, 0, 7, 255)},
        {" \t rgba( 10 ,\n20 , 30 , 0.25 ) \r\n", true, Bytes(10, 20, 30, 64)},
        {"rgba(0,0,0,0.999)", true, Bytes(0, 0, 0, 255)},
        {"rgba(0,0,0,0.2)", true, Bytes(0, 0, 0, 51)},
        {"rgba(0,0,0,1.5)", true, Bytes(0, 0, 0, 255)},
        {"rgba(0,0,0,-0.5)", true, Bytes(0, 0, 0, 0)},
        {"rgba(1,2,3,1)trailing", true, Bytes(1, 2, 3, 255)},
        {"rgba(0,0,0,nan)", true, Bytes(0, 0, 0, 0)},
        {"rgba(1,2,3,1)\xFF", true, Bytes(1, 2, 3, 255)},
        {"rgba(1,\xA0 2,3,1)", false, unchanged}, // only the C library's blanks are skipped
        {"rgba(1,2,3)", false, unchanged},
        {"RGBA(1,2,3,1)", false, unchanged},
        {"rgba (1,2,3,1)", false, unchanged},
        {"rgba(1,2,3,1", false, unchanged},
        {"rgba(1.5,2,3,1)", false, unchanged},
        {"rgba(99999999999,2,3,1)", false, unchanged},
        {"", false, unchanged},
    };
    for (const Case& c : cases)
    {
        Bytes colour = unchanged;
        EXPECT_EQ(TryParse(c.text, colour), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(colour, c.colour) << '"' << c.text << '"';
    }
}

TEST(TryParse, FloatColourIsTheByteColourOver255)
{
    ZUtil::Colour<float> colour;
    ASSERT_TRUE(TryParse("rgba(255, 0, 51, 0.5)", colour));
    // The float colour is the byte colour over 255, so alpha 0.5 becomes 128/255 and not 0.5.
    EXPECT_EQ(colour, ZUtil::Colour<float>(1.0f, 0.0f, 51 / 255.0f, 128 / 255.0f));

    const ZUtil::Colour<float> before(0.1f, 0.2f, 0.3f, 0.4f);
    colour = before;
    EXPECT_FALSE(TryParse("rgba(1,2,3)", colour));
    EXPECT_EQ(colour, before);
}

TEST(TryParse, VectorOfTwoFloats)
{
    b2Vec2 v(-1.0f, -1.0f);
    // A vector is two reals joined by a lower-case x, with blanks allowed around them and anything
    // after the second ignored.
    ASSERT_TRUE(TryParse("  1.5 x -2  tail", v));
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, -2.0f);
    ASSERT_TRUE(TryParse("3x4", v));
    EXPECT_EQ(v.x, 3.0f);
    EXPECT_EQ(v.y, 4.0f);
    for (const char* bad : {"3X4", "3,4", "3x", "x4", "", "3\x85x4"})
    {
        v.Set(7.0f, 7.0f);
        EXPECT_FALSE(TryParse(bad, v)) << bad;
        EXPECT_EQ(v.x, 7.0f) << bad;
    }
}

TEST(TryParse, StringIsTakenAsItIs)
{
    // Strings are copied as they are, blanks and emptiness included, and both calls succeed.
    std::string out = "old";
    EXPECT_TRUE(TryParse("", out));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(TryParse(" any text ", out));
    EXPECT_EQ(out, " any text ");
}

TEST(FromStringOrDefault, GivesTheDefaultForTextThatDoesNotRead)
{
    // FromStringOrDefault returns the parsed value, or the default when TryParse fails, under the
    // same rules: "12abc" gives 12, and 256 for unsigned char gives the default.
    EXPECT_EQ(FromStringOrDefault<int>("abc", 7), 7);
    EXPECT_EQ(FromStringOrDefault<int>("", 7), 7);
    EXPECT_EQ(FromStringOrDefault<int>("12abc", 7), 12);
    EXPECT_EQ(FromStringOrDefault<unsigned char>("256", 3), 3);
    EXPECT_EQ(FromStringOrDefault<bool>("true", false), false);
    EXPECT_EQ(FromStringOrDefault<float>("0.25", 1.0f), 0.25f);
    EXPECT_EQ(FromStringOrDefault(std::string("rgba(1,2,3,1)"), ZUtil::Colour<unsigned char>()),
              ZUtil::Colour<unsigned char>(1, 2, 3, 255));
    EXPECT_EQ(FromStringOrDefault(std::string("rgba(1,2,3)"), ZUtil::Colour<float>(0.5f, 0.5f, 0.5f, 1.0f)),
              ZUtil::Colour<float>(0.5f, 0.5f, 0.5f, 1.0f));

    // TryFromString reports failure like TryParse does and leaves value at 5.
    long long value = 5;
    EXPECT_FALSE(TryFromString("x", value));
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(TryFromString("-9000000000", value));
    EXPECT_EQ(value, -9000000000LL);
}

TEST(TryParse, LongFractionsAndHugeExponentsReadSafely)
{
    // Eighty zeros after the point and then a 1 make 1e-81, below any float, so it reads as 0 with
    // an empty or hugely negative exponent. A hugely positive exponent makes it overflow and fail.
    const std::string tinyFloat = "0." + std::string(80, '0') + "1";
    EXPECT_EQ(Parse<float>(tinyFloat, -1.0f), std::make_pair(true, 0.0f));
    EXPECT_EQ(Parse<float>(tinyFloat + "e", -1.0f), std::make_pair(true, 0.0f));
    EXPECT_EQ(Parse<float>(tinyFloat + "e-99999999999", -1.0f), std::make_pair(true, 0.0f));
    EXPECT_FALSE(Parse<float>(tinyFloat + "e99999999999", -1.0f).first) << "10^99999999918 is beyond any float";
    // Underflow keeps the sign, so this value becomes -0.
    const auto negative = Parse<double>("-0." + std::string(700, '0') + "1", -1.0);
    EXPECT_TRUE(negative.first);
    EXPECT_EQ(negative.second, 0.0);
    EXPECT_TRUE(std::signbit(negative.second));

    // Leading zeros that still leave a representable value keep it.
    const auto small = Parse<double>("0." + std::string(100, '0') + "1", -1.0);
    EXPECT_TRUE(small.first);
    // 100 zeros and then a 1 make 1e-101, which a double holds. Forty zeros make 1e-41, a float
    // denormal. Both must keep their value.
    EXPECT_NEAR(small.second / 1e-101, 1.0, 1e-9);
    EXPECT_NEAR(Parse<float>("0." + std::string(40, '0') + "1", -1.0f).second, 1e-41f, 1e-44f);

    // Exponents at the int limits are too large for any value, or so small
    // that the value is 0.
    EXPECT_FALSE(Parse<double>(std::string(25, '1') + "e2147483647", -1.0).first);
    // A fraction with exponent INT_MIN underflows to 0, just as the 25 ones with exponent INT_MAX
    // above overflow.
    EXPECT_EQ(Parse<double>("0." + std::string(25, '1') + "e-2147483648", -1.0), std::make_pair(true, 0.0));
    EXPECT_FALSE(Parse<float>("1e2147483647", -1.0f).first);
    // 1e50 is past the largest float, about 3.4e38, so it fails instead of reading as infinity.
    EXPECT_FALSE(Parse<float>("1e50", -1.0f).first);
}

// An exponent is read whatever its size: a value beyond the largest T does
// not read (as "1e39" for a float does not), one below the smallest is 0 with
// its sign, and neither is ever taken for its mantissa.
TEST(TryParse, ExponentsBeyondAnIntReadAsTheNumberTheyMake)
{
    struct Case
    {
        std::string text;
        bool ok; // false: beyond the range of the type
        double value;
    };
    const std::string manyDigits(400, '7');
    // The digits and the exponent are combined before the range is judged: 1e-2001 written out,
    // times 1e2001, is 1, though each alone is out of range.
    const Case cases[] = {
        {"1e2147483648", false, 0},
        {"5e99999999999", false, 0},
        {"2.5E+4294967296", false, 0},
        {"-7e2147483648", false, 0},
        {".5e18446744073709551617", false, 0},
        {"3e-99999999999", true, 0.0},
        {"-3e-99999999999", true, -0.0},
        {"2.5E-4294967296", true, 0.0},
        {"1e-2147483649", true, 0.0},
        {"-.5e-1000", true, -0.0},
        {"5.e-400000 tail", true, 0.0},
        // A zero is 0 whatever its exponent.
        {"0e99999999999", true, 0.0},
        {"-0.000e400", true, -0.0},
        // Digits enough to bring the exponent back into range.
        {"0." + std::string(2000, '0') + "1e2001", true, 1.0},
        {"1" + std::string(2000, '0') + "e-2000", true, 1.0},
        // An exponent that is no number is not read, and the number keeps
        // all its digits.
        {"4e+", true, 4.0},
        {"4e-x", true, 4.0},
        {"1" + std::string(10, '0') + "e", true, 1e10},
        // Leading zeros take none of the digits a number keeps.
        {"0000000001234", true, 1234.0},
        {"-000000000000000000001.5", true, -1.5},
        {"+0002000114", true, 2000114.0},
        {"000.25e1", true, 2.5},
    };
    for (const Case& c : cases)
    {
        // Texts longer than 40 bytes are cut to 20 in failure messages.
        const std::string shown = c.text.size() > 40 ? c.text.substr(0, 20) + "..." : c.text;
        const auto [okD, d] = Parse<double>(c.text, -99.0);
        EXPECT_EQ(okD, c.ok) << shown;
        EXPECT_EQ(d, c.ok ? c.value : -99.0) << shown;
        // -0 and 0 compare equal, so the sign is checked on its own. A failed parse keeps -99,
        // whose sign is set.
        EXPECT_EQ(std::signbit(d), std::signbit(c.ok ? c.value : -99.0)) << shown;
        const auto [okF, f] = Parse<float>(c.text, -99.0f);
        EXPECT_EQ(okF, c.ok) << shown;
        EXPECT_EQ(f, c.ok ? float(c.value) : -99.0f) << shown;
        EXPECT_EQ(std::signbit(f), std::signbit(c.ok ? c.value : -99.0)) << shown;
    }
    // An exponent with no digits leaves the mantissa whole: a 1 and 20 zeros read as 1e20, and a 1
    // and 40 zeros make 1e40, past the float range, so it fails.
    EXPECT_EQ(Parse<double>("1" + std::string(20, '0') + "e+", 0.0).second, 1e20);
    EXPECT_FALSE(Parse<float>("1" + std::string(40, '0') + "E", 0.0f).first);
    // The edges of each type: the largest exponents that still give a value,
    // and the first that give 0.
    EXPECT_EQ(Parse<double>("1e308", 0.0).second, 1e308);
    EXPECT_FALSE(Parse<double>("1e309", 0.0).first);
    EXPECT_EQ(Parse<double>("5e-324", 0.0).second, std::numeric_limits<double>::denorm_min());
    // 400 sevens times 10^-726 is about 7.8e-327, well under the smallest double denormal of about
    // 4.9e-324, so it reads as 0.
    EXPECT_EQ(Parse<double>(manyDigits + "e-726", -1.0).second, 0.0);
    EXPECT_EQ(Parse<float>("3e38", 0.0f).second, 3e38f);
    EXPECT_EQ(Parse<float>("1.4e-45", 0.0f).second, std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(Parse<float>("1e-99", -1.0f).second, 0.0f);
    // Integers keep the data format's rule: the leading number, exponent and
    // all left unread.
    EXPECT_EQ(Parse<int>("1e2147483648", 0), std::make_pair(true, 1));
    EXPECT_EQ(Parse<long long>("-3e-99999999999", 0), std::make_pair(true, -3LL));
    EXPECT_EQ(Parse<unsigned int>("0x10", 9u), std::make_pair(true, 0u));
}

// The same number rule inside the colour and vector texts.
TEST(TryParse, ColourAndVectorReadExponentsWhateverTheirSize)
{
    ZUtil::Colour<unsigned char> colour(9, 9, 9, 9);
    // An alpha that underflows to 0 gives alpha 0. One that overflows fails instead of being read
    // as its mantissa 1, and the colour keeps the earlier result.
    ASSERT_TRUE(TryParse("rgba(1,2,3,5e-99999999999)", colour));
    EXPECT_EQ(colour, ZUtil::Colour<unsigned char>(1, 2, 3, 0));
    EXPECT_FALSE(TryParse("rgba(1,2,3,1e2147483648)", colour)) << "not read as alpha 1";
    EXPECT_EQ(colour, ZUtil::Colour<unsigned char>(1, 2, 3, 0));

    b2Vec2 v(7.0f, 7.0f);
    // Here -2e-99999999999 is -0 with its sign kept and 0e400 is 0. An overflowing x fails the
    // whole parse and leaves x at 7.
    ASSERT_TRUE(TryParse(" -2e-99999999999 x 0e400", v));
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_TRUE(std::signbit(v.x));
    EXPECT_EQ(v.y, 0.0f);
    v.Set(7.0f, 7.0f);
    EXPECT_FALSE(TryParse("1e2147483648x1", v));
    EXPECT_EQ(v.x, 7.0f);
}
