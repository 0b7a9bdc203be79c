/*
 * Checks that ComputeUIScale steps the UI scale by the screen's smaller side, and that zero,
 * negative or NaN sizes fall back to scale 1.
 */
#include "ZEngine/ComputeUIScale.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ComputeUIScaleTest, ScaleFollowsTheSmallerSide)
{
    struct Case
    {
        float width, height, scale;
    };
    // The cases pin each step edge: 479 gives 1 but 480 gives 1.5, 599 gives 1.5 but 600 gives 2,
    // 959 gives 2 but 960 gives 3, and 1440 gives 4.
    const Case cases[] = {
        {1920, 1080, 3.0f}, {1280, 720, 2.0f}, {800, 600, 2.0f},  {640, 480, 1.5f},  {320, 240, 1.0f},
        {1024, 768, 2.0f},  {2560, 1440, 4.0f}, {600, 800, 2.0f}, {640, 640, 2.0f},  {660, 660, 2.0f},
        {599, 1000, 1.5f},  {479, 479, 1.0f},  {959, 959, 2.0f},  {960, 960, 3.0f},  {300, 300, 1.0f},
        {0, 0, 1.0f},       {-50, 100, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZEngine::ComputeUIScale(b2Vec2(c.width, c.height)), c.scale) << c.width << " x " << c.height;
}

TEST(ComputeUIScaleTest, ANonNumericSizeGivesTheSmallestScale)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(ZEngine::ComputeUIScale(b2Vec2(nan, nan)), 1.0f);
}
