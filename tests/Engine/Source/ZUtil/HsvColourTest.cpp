/*
 * Checks that HsvColour::FromRgb turns RGB into hue in degrees, with saturation and value in 0..1.
 * It uses hand-worked primaries, secondaries, a mixed hue, greys and black. A second test checks
 * that alpha passes through unchanged and that byte colours are scaled by 1/255 before converting.
 */
#include "ZUtil/HsvColour.h"

#include <gtest/gtest.h>

TEST(HsvColour, FromRgb)
{
    struct Case
    {
        ZUtil::Colour<float> rgb;
        float h, s, v;
    };
    // Hue wraps into 0..360. For (1, 0, 0.5) the maximum is red, so hue is 60 * (g - b) / (max -
    // min) = -30, which is reported as 330. Greys and black have no chroma, so they expect hue 0
    // and saturation 0.
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f, 1.0f}, 0.0f, 1.0f, 1.0f},   {{0.0f, 1.0f, 0.0f, 1.0f}, 120.0f, 1.0f, 1.0f},
        {{0.0f, 0.0f, 1.0f, 1.0f}, 240.0f, 1.0f, 1.0f}, {{1.0f, 1.0f, 0.0f, 1.0f}, 60.0f, 1.0f, 1.0f},
        {{0.0f, 1.0f, 1.0f, 1.0f}, 180.0f, 1.0f, 1.0f}, {{1.0f, 0.0f, 1.0f, 1.0f}, 300.0f, 1.0f, 1.0f},
        {{1.0f, 0.0f, 0.5f, 1.0f}, 330.0f, 1.0f, 1.0f}, {{0.5f, 0.25f, 0.25f, 1.0f}, 0.0f, 0.5f, 0.5f},
        {{0.5f, 0.5f, 0.5f, 1.0f}, 0.0f, 0.0f, 0.5f},   {{0.0f, 0.0f, 0.0f, 1.0f}, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        ZUtil::HsvColour hsv;
        hsv.FromRgb(c.rgb);
        EXPECT_FLOAT_EQ(hsv.h, c.h) << c.rgb.r << ' ' << c.rgb.g << ' ' << c.rgb.b;
        EXPECT_FLOAT_EQ(hsv.s, c.s) << c.rgb.r << ' ' << c.rgb.g << ' ' << c.rgb.b;
        EXPECT_FLOAT_EQ(hsv.v, c.v) << c.rgb.r << ' ' << c.rgb.g << ' ' << c.rgb.b;
    }
}

TEST(HsvColour, CopiesAlphaAndDividesBytesBy255)
{
    ZUtil::HsvColour hsv;
    hsv.FromRgb(ZUtil::Colour<float>(0.0f, 1.0f, 0.0f, 0.3f));
    // The exact comparison requires a float colour's alpha to come through unchanged.
    EXPECT_EQ(hsv.a, 0.3f);

    // 51 / 255 gives value 0.2 and alpha 255 gives 1. Only blue is set, so hue is 240.
    hsv.FromRgb(ZUtil::Colour<unsigned char>(0, 0, 51, 255));
    EXPECT_FLOAT_EQ(hsv.h, 240.0f);
    EXPECT_FLOAT_EQ(hsv.v, 0.2f);
    EXPECT_FLOAT_EQ(hsv.a, 1.0f);
}
