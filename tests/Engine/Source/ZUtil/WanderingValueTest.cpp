/*
 * Tests ZUtil::WanderingValue. It starts at a target drawn from one variable and moves towards the
 * next target with smoothstep easing, over a time drawn from a second variable. On arrival it
 * draws a new target from where it stopped. The local Variable supplies those draws: Range
 * consumes one draw from the shared ZUtil::Random, and Unset returns the caller's fallback. A
 * second Random with the same seed replays the draws, so the expected targets are known exactly.
 */
#include "ZUtil/WanderingValue.h"

#include <gtest/gtest.h>

namespace
{
    // The random variables the value draws from: unset, a constant or a
    // uniform range, drawn as the framework's random variables draw them.
    struct Variable
    {
        enum Kind
        {
            Unset,
            Constant,
            Uniform
        } kind = Unset;
        float a = 0.0f;
        float b = 0.0f;

        static Variable Fixed(float c) { return {Constant, c, c}; }
        static Variable Range(float a, float b) { return {Uniform, a, b}; }

        // Only the Uniform kind touches the Random, so a Constant or Unset duration leaves the
        // sequence of target draws unchanged.
        float Sample(ZUtil::Random& random, float fallback) const
        {
            switch (kind)
            {
            case Constant:
                return a;
            case Uniform:
                return random.Range(a, b);
            default:
                return fallback;
            }
        }
    };

    using WanderingValue = ZUtil::WanderingValue<Variable>;
}

TEST(WanderingValue, DriftsWithSmoothstepTowardsEachNewTarget)
{
    // The same seed lets reference reproduce the targets value draws, in the same order.
    ZUtil::Random random(6), reference(6);
    WanderingValue value(Variable::Range(0.0f, 10.0f), Variable::Fixed(2.0f), random);
    const float t0 = reference.Range(0.0f, 10.0f);
    const float t1 = reference.Range(0.0f, 10.0f);
    EXPECT_EQ(value.GetValue(), t0);

    value.Update(0.5f);
    // After 0.5 s of a 2 s leg the progress is t = 0.25, and smoothstep 3t² − 2t³ gives 0.0625 ×
    // 2.5 = 0.15625.
    const float s = 0.25f * 0.25f * (3.0f - 2.0f * 0.25f);
    EXPECT_FLOAT_EQ(value.GetValue(), t0 * (1.0f - s) + t1 * s);
    value.Update(0.5f);
    // At t = 0.5 smoothstep is exactly 0.5, so the value is the midpoint.
    EXPECT_FLOAT_EQ(value.GetValue(), 0.5f * (t0 + t1));

    // Arriving picks the next target and starts from where it arrived.
    value.Update(1.0f);
    const float t2 = reference.Range(0.0f, 10.0f);
    // After 2 s the leg ends exactly on t1, which becomes the new start, and t2 is drawn at that
    // moment.
    EXPECT_EQ(value.GetValue(), t1);
    value.Update(1.0f);
    EXPECT_FLOAT_EQ(value.GetValue(), 0.5f * (t1 + t2));
}

TEST(WanderingValue, UnsetVariablesFallBackToZeroAndOneSecond)
{
    ZUtil::Random random;
    WanderingValue value(Variable(), Variable(), random);
    // An unset target falls back to 0 for every draw, so the value stays at 0.
    EXPECT_EQ(value.GetValue(), 0.0f);
    value.Update(0.5f);
    EXPECT_EQ(value.GetValue(), 0.0f);

    // Every leg runs from 4 to 4, so crossing a leg's end (0.3 s steps pass the 1 s fallback)
    // never changes the value.
    WanderingValue constant(Variable::Fixed(4.0f), Variable(), random);
    for (int i = 0; i < 5; ++i)
    {
        constant.Update(0.3f);
        EXPECT_FLOAT_EQ(constant.GetValue(), 4.0f);
    }

    // An unset duration drifts for one second: half-way after 0.5 s.
    ZUtil::Random seeded(3), reference(3);
    WanderingValue drifting(Variable::Range(0.0f, 10.0f), Variable(), seeded);
    const float t0 = reference.Range(0.0f, 10.0f);
    const float t1 = reference.Range(0.0f, 10.0f);
    drifting.Update(0.5f);
    EXPECT_FLOAT_EQ(drifting.GetValue(), 0.5f * (t0 + t1));
}

TEST(WanderingValue, ADurationOfZeroJumpsStraightToTheTarget)
{
    ZUtil::Random random(2), reference(2);
    // With a zero duration the first target is already passed at construction, so the value equals
    // the second draw. Each Update(0) then takes the next draw.
    WanderingValue value(Variable::Range(0.0f, 1.0f), Variable::Fixed(0.0f), random);
    reference.Range(0.0f, 1.0f);
    EXPECT_EQ(value.GetValue(), reference.Range(0.0f, 1.0f));
    value.Update(0.0f);
    EXPECT_EQ(value.GetValue(), reference.Range(0.0f, 1.0f));
}
