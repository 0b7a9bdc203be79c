#include "ZUtil/WanderingValue.h"

#include <gtest/gtest.h>

using App::RandomVariable;

TEST(WanderingValue, DriftsWithSmoothstepTowardsEachNewTarget)
{
    ZUtil::Random random(6), reference(6);
    ZUtil::WanderingValue value(RandomVariable::Uniform(0.0f, 10.0f), RandomVariable::Constant(2.0f), random);
    const float t0 = reference.Range(0.0f, 10.0f);
    const float t1 = reference.Range(0.0f, 10.0f);
    EXPECT_EQ(value.GetValue(), t0);

    value.Update(0.5f);
    const float s = 0.25f * 0.25f * (3.0f - 2.0f * 0.25f);
    EXPECT_FLOAT_EQ(value.GetValue(), t0 * (1.0f - s) + t1 * s);
    value.Update(0.5f);
    EXPECT_FLOAT_EQ(value.GetValue(), 0.5f * (t0 + t1));

    // Arriving picks the next target and starts from where it arrived.
    value.Update(1.0f);
    const float t2 = reference.Range(0.0f, 10.0f);
    EXPECT_EQ(value.GetValue(), t1);
    value.Update(1.0f);
    EXPECT_FLOAT_EQ(value.GetValue(), 0.5f * (t1 + t2));
}

TEST(WanderingValue, UnsetVariablesFallBackToZeroAndOneSecond)
{
    ZUtil::Random random;
    ZUtil::WanderingValue value(RandomVariable(), RandomVariable(), random);
    EXPECT_EQ(value.GetValue(), 0.0f);
    value.Update(0.5f);
    EXPECT_EQ(value.GetValue(), 0.0f);

    ZUtil::WanderingValue constant(RandomVariable::Constant(4.0f), RandomVariable(), random);
    for (int i = 0; i < 5; ++i)
    {
        constant.Update(0.3f);
        EXPECT_FLOAT_EQ(constant.GetValue(), 4.0f);
    }
}

TEST(WanderingValue, ADurationOfZeroJumpsStraightToTheTarget)
{
    ZUtil::Random random(2), reference(2);
    ZUtil::WanderingValue value(RandomVariable::Uniform(0.0f, 1.0f), RandomVariable::Constant(0.0f), random);
    reference.Range(0.0f, 1.0f);
    EXPECT_EQ(value.GetValue(), reference.Range(0.0f, 1.0f));
    value.Update(0.0f);
    EXPECT_EQ(value.GetValue(), reference.Range(0.0f, 1.0f));
}
