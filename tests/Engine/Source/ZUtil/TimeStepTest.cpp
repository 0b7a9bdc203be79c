/*
 * Tests TimeStep, a value built from a real frame time, a step count, a step time and a time
 * scale, from which it derives scaled, unpaused and real step times and their inverses. The cases
 * check that a zero or negative time gives an inverse of 0 instead of a division by zero or a
 * negative rate.
 */
#include "ZUtil/TimeStep.h"
#include <gtest/gtest.h>

namespace
{
    struct StepCase
    {
        float realDelta;
        int stepCount;
        float delta;
        float timeScale;
        float expectDelta;
        float expectInverseDelta;
        float expectUnpaused;
        float expectInverseUnpaused;
        float expectInverseReal;
    };

    TEST(TimeStepTest, DerivedValuesNeverDivideByZero)
    {
        // In the fifth case each inverse comes from its own time: 1/0.01 = 100, 1/0.005 = 200 and
        // 1/0.02 = 50.
        const StepCase cases[] = {
            {0.016f, 1, 0.016f, 1.0f, 0.016f, 62.5f, 0.016f, 62.5f, 62.5f},
            // A step that stands for no update keeps its unpaused step time.
            {0.016f, 0, 0.016f, 1.0f, 0.0f, 0.0f, 0.016f, 62.5f, 62.5f},
            {0.0f, 0, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
            // Paused by a zero time scale.
            {0.02f, 1, 0.02f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 50.0f},
            {0.02f, 2, 0.01f, 0.5f, 0.01f, 100.0f, 0.005f, 200.0f, 50.0f},
            // Negative times give no inverse.
            {-0.01f, 1, -0.01f, 1.0f, -0.01f, 0.0f, -0.01f, 0.0f, 0.0f},
        };
        for (const StepCase& c : cases)
        {
            const ZUtil::TimeStep step(c.realDelta, c.stepCount, c.delta, c.timeScale);
            SCOPED_TRACE(testing::Message() << c.realDelta << " " << c.stepCount << " " << c.delta << " " << c.timeScale);
            EXPECT_FLOAT_EQ(c.realDelta, step.GetRealDelta());
            EXPECT_EQ(c.stepCount, step.GetStepCount());
            EXPECT_FLOAT_EQ(c.timeScale, step.GetTimeScale());
            EXPECT_FLOAT_EQ(c.expectDelta, step.GetDelta());
            EXPECT_FLOAT_EQ(c.expectInverseDelta, step.GetInverseDelta());
            EXPECT_FLOAT_EQ(c.expectUnpaused, step.GetUnpausedDelta());
            EXPECT_FLOAT_EQ(c.expectInverseUnpaused, step.GetInverseUnpausedDelta());
            EXPECT_FLOAT_EQ(c.expectInverseReal, step.GetInverseRealDelta());
        }
    }

    TEST(TimeStepTest, WithTimeScaleRecomputesAndZeroIsShared)
    {
        const ZUtil::TimeStep step(0.02f, 1, 0.02f, 1.0f);
        // WithTimeScale keeps the real time and the count and recomputes the step time: 0.02 at
        // scale 0.5 gives 0.01, with an inverse of 100.
        const ZUtil::TimeStep slow = step.WithTimeScale(0.5f);
        EXPECT_FLOAT_EQ(0.02f, slow.GetRealDelta());
        EXPECT_EQ(1, slow.GetStepCount());
        EXPECT_FLOAT_EQ(0.01f, slow.GetDelta());
        EXPECT_FLOAT_EQ(100.0f, slow.GetInverseDelta());

        // Zero() returns one shared object, so every call gives the same address; its times are 0
        // and its scale is 1.
        const ZUtil::TimeStep& zero = ZUtil::TimeStep::Zero();
        EXPECT_EQ(&zero, &ZUtil::TimeStep::Zero());
        EXPECT_EQ(0.0f, zero.GetDelta());
        EXPECT_EQ(0.0f, zero.GetInverseRealDelta());
        EXPECT_EQ(1.0f, zero.GetTimeScale());
    }
}
