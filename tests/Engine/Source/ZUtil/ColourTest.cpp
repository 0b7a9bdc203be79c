/*
 * Tests ZUtil::Colour conversions between unsigned-char and float channels, its memory layout and
 * its text form. Float channels map to bytes through ChannelToByte, and bytes map back by dividing
 * by 255. The stream operators and TryParse share the "rgba(r, g, b, a)" text, with alpha written
 * as a fraction.
 */
#include "ZUtil/Colour.h"
#include "ZUtil/TryParse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

using Bytes = ZUtil::Colour<unsigned char>;
using Floats = ZUtil::Colour<float>;

TEST(Colour, FloatChannelsBecomeBytesByTheChannelRule)
{
    struct Case
    {
        float channel;
        int byte;
    };
    // The values fit channel × 255 rounded to nearest and clamped to 0–255: 0.25 gives 63.75 → 64,
    // 0.5 gives 127.5 → 128, 0.2 gives 51; NaN gives 0 and the infinities clamp.
    const Case cases[] = {
        {0.0f, 0},   {0.25f, 64},   {0.5f, 128},  {0.999f, 255}, {1.0f, 255},
        {-0.1f, 0},  {1.5f, 255},   {0.2f, 51},   {1.0f / 255.0f, 1},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 255}, {-std::numeric_limits<float>::infinity(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(int(ZUtil::ChannelToByte(c.channel)), c.byte) << c.channel;

    EXPECT_EQ(Bytes(Floats(1.0f, 0.5f, 0.25f, 0.0f)), Bytes(255, 128, 64, 0));
}

TEST(Colour, BytesBecomeFloatsDividedBy255AndConvertBackUnchanged)
{
    EXPECT_EQ(Floats(Bytes(255, 128, 0, 51)), Floats(1.0f, 128 / 255.0f, 0.0f, 0.2f));
    // Every byte value survives the trip to float and back.
    for (int v = 0; v <= 255; ++v)
    {
        const Bytes bytes(v, v, v, v);
        EXPECT_EQ(Bytes(Floats(bytes)), bytes) << v;
    }
}

TEST(Colour, ChannelsArePackedInOrder)
{
    const Bytes colour(1, 2, 3, 4);
    // The first constructor argument sits at byte 0 and the fourth at byte 3.
    const unsigned char* raw = reinterpret_cast<const unsigned char*>(&colour);
    EXPECT_EQ(raw[0], 1);
    EXPECT_EQ(raw[3], 4);
}

TEST(Colour, StreamInputReadsTheColourText)
{
    // Spaces are allowed around the brackets and commas; alpha 0.5 goes through the channel rule
    // to 128.
    std::istringstream in("rgba ( 10 , 20 , 30 , 0.5 )");
    Bytes colour;
    in >> colour;
    EXPECT_FALSE(in.fail());
    EXPECT_EQ(colour, Bytes(10, 20, 30, 128));

    // Red, green and blue keep their low 8 bits rather than being clamped.
    std::istringstream wrapped("rgba(300,-1,256,1)");
    wrapped >> colour;
    // 300 wraps to 44 (300 − 256), −1 to 255 and 256 to 0, while alpha 1 becomes 255.
    EXPECT_EQ(colour, Bytes(44, 255, 0, 255));
}

TEST(Colour, StreamInputThatDoesNotMatchFailsAndLeavesTheColour)
{
    // A missing closing bracket, the rgb name, upper case, three channels and empty input all
    // fail.
    for (const char* bad : {"rgba(10,20,30,0.5", "rgb(10,20,30,0.5)", "RGBA(1,2,3,1)", "rgba(1,2,3)", ""})
    {
        std::istringstream in(bad);
        Bytes colour(9, 8, 7, 6);
        in >> colour;
        EXPECT_TRUE(in.fail()) << bad;
        // A failed read leaves the colour at its previous value.
        EXPECT_EQ(colour, Bytes(9, 8, 7, 6)) << bad;
    }
}

TEST(Colour, StreamOutputReadsBackThroughBothReaders)
{
    for (int v = 0; v <= 255; ++v)
    {
        // Alpha is printed as a fraction (255 prints as 1), so round-tripping each of the 256
        // values checks that the printed text recovers the same byte in both readers.
        const Bytes colour(v, 255 - v, v / 2, v);
        std::ostringstream out;
        out << colour;

        Bytes parsed;
        ASSERT_TRUE(ZUtil::TryParse(out.str(), parsed)) << out.str();
        EXPECT_EQ(parsed, colour) << out.str();

        std::istringstream in(out.str());
        Bytes streamed;
        in >> streamed;
        EXPECT_EQ(streamed, colour) << out.str();
    }
    std::ostringstream out;
    out << Bytes(255, 128, 0, 255);
    EXPECT_EQ(out.str(), "rgba(255, 128, 0, 1)");
}
