/*
 * Checks ZUtil::Angle. Its setters reduce an angle to the range from -pi to pi. Very large values
 * are reduced at once, and infinities and NaN become zero. Lerp and RotateTowards cross the seam
 * at plus or minus pi by the shorter arc.
 */
#include "ZUtil/Angle.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{
    // pi rounded to single precision, so it compares equal to the float values the class returns.
    const float Pi = 3.1415927f;

    TEST(AngleTest, SettersWrapIntoOneTurn)
    {
        ZUtil::Angle angle;
        EXPECT_EQ(0.0f, angle.GetRadians());
        // 270 degrees is one quarter turn short of a full turn, so it wraps to -90 degrees, that
        // is -pi / 2.
        angle.SetDegrees(270.0f);
        EXPECT_NEAR(-1.5707964f, angle.GetRadians(), 1e-6f);
        EXPECT_NEAR(-90.0f, angle.GetDegrees(), 1e-4f);
        angle.SetRadians(Pi);
        // Both ends of the range are kept as given: pi stays pi and -pi stays -pi.
        EXPECT_EQ(Pi, angle.GetRadians());
        angle.SetRadians(-Pi);
        EXPECT_EQ(-Pi, angle.GetRadians());
        angle.SetRadians(7.0f);
        // 7 lies one turn above the range, so it becomes 7 - 2pi, about 0.717.
        EXPECT_FLOAT_EQ(7.0f - 6.2831855f, angle.GetRadians());
        // Ordinary angles wrap turn by turn in single precision, bit for bit.
        angle.SetRadians(-20.0f);
        // -20 plus three float turns is about -1.150; the setter must match this repeated
        // single-precision addition exactly.
        float stepwise = -20.0f;
        for (int turn = 0; turn < 3; ++turn)
            stepwise += 6.2831855f;
        EXPECT_EQ(stepwise, angle.GetRadians());

        // Only the direction counts: (0, -2) points straight down, so -pi / 2 whatever its length.
        angle.SetDirection(b2Vec2(0.0f, -2.0f));
        EXPECT_FLOAT_EQ(-Pi / 2, angle.GetRadians());
        // (-1, 1) is 135 degrees, whose unit direction is (-sqrt(0.5), sqrt(0.5)).
        const b2Vec2 direction = ZUtil::Angle(b2Vec2(-1.0f, 1.0f)).GetDirection();
        EXPECT_NEAR(-std::sqrt(0.5f), direction.x, 1e-6f);
        EXPECT_NEAR(std::sqrt(0.5f), direction.y, 1e-6f);
    }

    TEST(AngleTest, HugeAndNonFiniteAnglesWrapAtOnce)
    {
        // Without reduction these would loop for ages or forever.
        ZUtil::Angle angle;
        for (float huge : {1e9f, -1e9f, 3e38f, 1e5f})
        {
            angle.SetRadians(huge);
            EXPECT_LE(std::fabs(angle.GetRadians()), Pi) << huge;
            // The reference is the double-precision remainder, with 0.01 of tolerance for
            // single-precision rounding.
            EXPECT_NEAR(std::remainder(static_cast<double>(huge), static_cast<double>(6.2831855f)), angle.GetRadians(), 1e-2) << huge;
        }
        for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()})
        {
            // Each non-finite input resets the angle to exactly 0.
            angle.SetRadians(bad);
            EXPECT_EQ(0.0f, angle.GetRadians());
        }
    }

    TEST(AngleTest, LerpAndRotateTakeTheShorterArc)
    {
        ZUtil::Angle from;
        ZUtil::Angle to;
        // 3 and -3 are about 0.28 apart across the seam, but 6 apart the long way round through 0.
        from.SetRadians(3.0f);
        to.SetRadians(-3.0f);

        // Halfway across the seam lands near +-pi, not near 0.
        EXPECT_NEAR(Pi, std::fabs(ZUtil::Angle::Lerp(from, to, 0.5f).GetRadians()), 1e-5f);
        EXPECT_NEAR(-3.0f, ZUtil::Angle::Lerp(from, to, 1.0f).GetRadians(), 1e-5f);

        ZUtil::Angle moving = from;
        // One step of 0.1 moves away from 0 towards the seam: 3.0 becomes 3.1.
        moving.RotateTowards(to, 0.1f);
        EXPECT_NEAR(3.1f, moving.GetRadians(), 1e-5f);
        moving.RotateTowards(to, 0.1f);
        // 3.2 passes pi, so it is stored wrapped as 3.2 - 2pi, about -3.083.
        EXPECT_NEAR(3.2f - 6.2831855f, moving.GetRadians(), 1e-5f);
        // Within reach: lands exactly on the target.
        moving.RotateTowards(to, 0.5f);
        EXPECT_EQ(to.GetRadians(), moving.GetRadians());

        ZUtil::Angle up;
        up.SetRadians(1.0f);
        ZUtil::Angle zero;
        // A step of 0.25 towards 1.0 stops at 0.25.
        zero.RotateTowards(up, 0.25f);
        EXPECT_FLOAT_EQ(0.25f, zero.GetRadians());
    }
}
