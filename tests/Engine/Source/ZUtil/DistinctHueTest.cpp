/*
 * Checks a hue sequence that halves its spacing level by level, each level filling the midpoints
 * the last one left. GetDistinctHue gives the same fraction in degrees.
 */
#include "ZUtil/DistinctHue.h"

#include <gtest/gtest.h>

// Each test runs in its own process, so the shared sequence starts empty.

TEST(DistinctHue, HalvesTheSpacingLevelByLevel)
{
    const float expected[] = {0.0f, 0.5f, 0.25f, 0.75f, 0.125f, 0.375f, 0.625f, 0.875f, 0.0625f, 0.1875f};
    for (unsigned i = 0; i < 10; ++i)
        EXPECT_EQ(ZUtil::GetDistinctHueFraction(i), expected[i]) << i;
    EXPECT_EQ(ZUtil::GetDistinctHue(0), 0.0f);
    EXPECT_EQ(ZUtil::GetDistinctHue(1), 180.0f);
    EXPECT_EQ(ZUtil::GetDistinctHue(2), 90.0f);
    EXPECT_EQ(ZUtil::GetDistinctHue(3), 270.0f);
    EXPECT_EQ(ZUtil::GetDistinctHue(4), 45.0f);
}

TEST(DistinctHue, AFarIndexAskedFirstGeneratesEverythingBeforeIt)
{
    EXPECT_EQ(ZUtil::GetDistinctHueFraction(5), 0.375f);
    // Index 1000 is k = 488 in the level that starts at index 512, where the k-th fraction is
    // (2k+1)/1024, so 977/1024.
    EXPECT_EQ(ZUtil::GetDistinctHueFraction(1000), (2 * (1000 - 512) + 1) / 1024.0f);
    EXPECT_EQ(ZUtil::GetDistinctHueFraction(4), 0.125f);
}
