// Draws of random variables made in code: what they take from the
// generator, the order of uniform ends, the spread of normal draws.
#include "Framework/RandomVariable.h"
#include "ZUtil/WanderingValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using App::RandomVariable;

TEST(RandomVariable, UnsetAndConstantUseNoRandomNumbers)
{
    // Both generators share seed 4, so if none of the samples below drew a number, their next
    // numbers still agree at the end.
    ZUtil::Random random(4), reference(4);
    EXPECT_EQ(RandomVariable().Sample(random, 0.5f), 0.5f);
    EXPECT_EQ(RandomVariable::Constant(3.0f).Sample(random, 0.5f), 3.0f);
    // Equal uniform ends and a zero or negative normal deviation behave as constants: they return
    // the value without touching the generator.
    EXPECT_EQ(RandomVariable::Uniform(2.0f, 2.0f).Sample(random, 0.5f), 2.0f);
    EXPECT_EQ(RandomVariable::Normal(5.0f, 0.0f).Sample(random, 0.5f), 5.0f);
    EXPECT_EQ(RandomVariable::Normal(5.0f, -1.0f).Sample(random, 0.5f), 5.0f);
    EXPECT_EQ(random.Next(), reference.Next());

    RandomVariable cleared = RandomVariable::Constant(1.0f);
    cleared.Clear();
    // Clear leaves the variable unset, so Sample hands back the fallback it was given, here -4,
    // instead of the old constant 1.
    EXPECT_EQ(cleared.Sample(random, -4.0f), -4.0f);
}

TEST(RandomVariable, UniformTakesItsEndsInEitherOrder)
{
    ZUtil::Random random(9), reference(9);
    // The ends are given high first, yet each draw lies in [1, 3) and equals reference.Range(1,
    // 3), so the ends are ordered before the one range draw.
    const RandomVariable v = RandomVariable::Uniform(3.0f, 1.0f);
    for (int i = 0; i < 1000; ++i)
    {
        const float x = v.Sample(random, 0.0f);
        ASSERT_GE(x, 1.0f);
        ASSERT_LT(x, 3.0f);
        ASSERT_EQ(x, reference.Range(1.0f, 3.0f));
    }
    // A NaN end is not ordered away; the draw comes out NaN.
    EXPECT_TRUE(std::isnan(RandomVariable::Uniform(std::nanf(""), 1.0f).Sample(random, 0.0f)));
}

TEST(RandomVariable, NormalHasItsMeanAndDeviation)
{
    ZUtil::Random random(10);
    const RandomVariable v = RandomVariable::Normal(5.0f, 2.0f);
    double sum = 0, squares = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i)
    {
        const double x = v.Sample(random, 0.0f);
        sum += x;
        squares += x * x;
    }
    const double mean = sum / n;
    EXPECT_NEAR(mean, 5.0, 0.1);
    // The square root of the mean square minus the squared mean is the spread of the 20000 draws
    // about their own mean.
    EXPECT_NEAR(std::sqrt(squares / n - mean * mean), 2.0, 0.1);
}

TEST(RandomVariable, AWanderingValueDrawsItsTargetsAndDurationsFromThem)
{
    ZUtil::Random random(6), reference(6);
    // Construction already takes two targets from the generator, the current and the next, which
    // reference reproduces as t0 and t1.
    ZUtil::WanderingValue<RandomVariable> value(RandomVariable::Uniform(0.0f, 10.0f), RandomVariable(), random);
    const float t0 = reference.Range(0.0f, 10.0f);
    const float t1 = reference.Range(0.0f, 10.0f);
    EXPECT_EQ(value.GetValue(), t0);
    // The unset duration is one second: half-way after half of it.
    value.Update(0.5f);
    EXPECT_FLOAT_EQ(value.GetValue(), 0.5f * (t0 + t1));
}
