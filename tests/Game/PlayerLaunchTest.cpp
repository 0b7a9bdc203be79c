// The launch of a jump or throw from its height, width and the gravity.
#include "Game/Behaviours/Player.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(PlayerLaunchTest, LaunchesRiseTheHeightAndLandTheWidthFurtherOrAreZero)
{
    struct Row
    {
        float height, width, gravity;
        float vx, vy;
        bool usable;
    };
    const Row rows[] = {
        // T = 1.2649 s: 100 up, 200 across.
        {100.0f, 200.0f, -500.0f, 158.114f, 316.228f, true},
        {60.0f, 120.0f, -500.0f, 122.474f, 244.949f, true},
        // Straight up.
        {100.0f, 0.0f, -500.0f, 0.0f, 316.228f, true},
        // Gravity pointing up reaches no height.
        {100.0f, 200.0f, 500.0f, 0.0f, 0.0f, true},
        {-10.0f, 200.0f, -500.0f, 0.0f, 0.0f, true},
        // No finite time of flight: zero, not NaN or infinity.
        {0.0f, 200.0f, -500.0f, 0.0f, 0.0f, false},
        {0.0f, 0.0f, -500.0f, 0.0f, 0.0f, false},
        {100.0f, 200.0f, 0.0f, 0.0f, 0.0f, false},
        {0.0f, 200.0f, 500.0f, 0.0f, 0.0f, false},
        {-10.0f, 200.0f, 500.0f, 0.0f, 0.0f, false},
        {NAN, 200.0f, -500.0f, 0.0f, 0.0f, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.height << ", " << row.width << ", " << row.gravity);
        bool usable = !row.usable;
        const b2Vec2 launch = App::Player::ComputeLaunchVelocity(row.height, row.width, row.gravity, &usable);
        EXPECT_NEAR(launch.x, row.vx, 0.01f);
        EXPECT_NEAR(launch.y, row.vy, 0.01f);
        EXPECT_EQ(usable, row.usable);
    }
}

TEST(PlayerLaunchTest, TheLaunchLandsAtTakeOffHeightTheWidthAway)
{
    const float g = -500.0f;
    const b2Vec2 v = App::Player::ComputeLaunchVelocity(100.0f, 200.0f, g);
    const float flight = -2.0f * v.y / g;
    EXPECT_NEAR(v.x * flight, 200.0f, 0.01f);
    EXPECT_NEAR(v.y * v.y / (-2.0f * g), 100.0f, 0.01f);
}
