/*
 * Tests Random's draws against fixed outputs of the standard Mersenne Twister and against the
 * bucketing and scaling used by Boost.Random. It covers inclusive integer ranges and half-open
 * float ranges with ends in either order. It also covers equal or non-finite ends, which consume
 * no output, spans wider than the largest float, the sign, chance and sphere helpers, and copies
 * that carry the state reached.
 */
#include "ZUtil/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using ZUtil::Random;

TEST(Random, IsTheStandardMersenneTwister)
{
    Random random;
    EXPECT_EQ(random.Next(), 3499211612u);
    // The first call, this loop's 9998 calls and the next call together make the 10000th output.
    // The C++ standard fixes that value as 4123659995 for std::mt19937.
    for (int i = 2; i < 10000; ++i)
        random.Next();
    EXPECT_EQ(random.Next(), 4123659995u);

    Random reseeded(99);
    // Reseeding with 5489 reproduces the first output of a default-constructed Random, so the
    // default seed is 5489.
    reseeded.Seed(5489);
    EXPECT_EQ(reseeded.Next(), 3499211612u);
}

TEST(Random, DrawsFollowBoostRandomsDistributions)
{
    // Boost's integer draw divides the raw output into equal buckets, and its
    // real draw scales the raw output (as a float) by 2^-32.
    Random random;
    // floor(4294967295 / 10) = 429496729, and 3499211612 / 429496729 is about 8.15, which gives
    // bucket 8.
    EXPECT_EQ(random.Range(0, 9), 8); // 3499211612 / floor(0xFFFFFFFF / 10)
    Random again;
    EXPECT_EQ(again.Range(0.0f, 1.0f), float(3499211612u) / 4294967296.0f);
    Random scaled;
    // The ends may come in either order: the span is 10 - 2 = 8, added above the lower end 2.
    EXPECT_EQ(scaled.Range(10.0f, 2.0f), float(3499211612u) / 4294967296.0f * 8.0f + 2.0f);
}

TEST(Random, IntegerRangeIncludesBothEnds)
{
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
    {
        // The ends are reversed again, and all five values from 3 to 7 must turn up.
        const int v = random.Range(7, 3);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 7);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);

    // Equal ends use no output.
    Random a(1), b(1);
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Next(), b.Next());

    std::set<int> extremes;
    for (int i = 0; i < 64; ++i)
        extremes.insert(random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()) < 0);
    EXPECT_EQ(extremes.size(), 2u);
}

TEST(Random, FloatRangeExcludesTheUpperEnd)
{
    Random random(11);
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 5000; ++i)
    {
        const float v = random.Range(1.0f, 0.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);

    Random a(1), b(1);
    EXPECT_EQ(a.Range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(a.Next(), b.Next());
}

TEST(Random, FloatRangeSpanningMoreThanTheLargestFloat)
{
    Random random(3);
    bool negative = false, positive = false, wide = false;
    for (int i = 0; i < 200; ++i)
    {
        // The width, 6e38, exceeds the largest float, yet results stay finite and still reach
        // beyond 1e38.
        const float v = random.Range(-3.0e38f, 3.0e38f);
        ASSERT_TRUE(std::isfinite(v));
        ASSERT_GE(v, -3.0e38f);
        ASSERT_LT(v, 3.0e38f);
        negative |= v < 0;
        positive |= v > 0;
        wide |= std::fabs(v) > 1.0e38f;
    }
    EXPECT_TRUE(negative && positive && wide);

    const float max = std::numeric_limits<float>::max();
    EXPECT_TRUE(std::isfinite(random.Range(-max, max)));
}

TEST(Random, NonFiniteEndsReturnWithoutDrawing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Random random(5), reference(5);
    EXPECT_TRUE(std::isnan(random.Range(nan, 1.0f)));
    EXPECT_TRUE(std::isnan(random.Range(0.0f, nan)));
    // With an infinite end the lower end is returned, and a NaN at either end gives NaN.
    EXPECT_EQ(random.Range(0.0f, inf), 0.0f);
    EXPECT_EQ(random.Range(inf, -2.0f), -2.0f);
    EXPECT_EQ(random.Range(-inf, inf), -inf);
    // None of the calls above consumed any output.
    EXPECT_EQ(random.Next(), reference.Next());
}

TEST(Random, SignChanceAndSphere)
{
    Random random(21);
    std::set<int> signs;
    for (int i = 0; i < 100; ++i)
        signs.insert(random.Sign());
    EXPECT_EQ(signs, (std::set<int>{-1, 1}));

    int hits = 0;
    for (int i = 0; i < 1000; ++i)
    {
        ASSERT_FALSE(random.Chance(0.0f));
        ASSERT_FALSE(random.Chance(-1.0f));
        ASSERT_TRUE(random.Chance(1.0f));
        // Chance(0) or below never hits and Chance(1) always does. Chance(0.25) must land within
        // 60 of 250 hits in 1000.
        hits += random.Chance(0.25f);
    }
    EXPECT_NEAR(hits, 250, 60);

    b2Vec3 sum(0, 0, 0);
    for (int i = 0; i < 2000; ++i)
    {
        const b2Vec3 p = random.OnSphere();
        ASSERT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 1.0f, 1e-6f);
        sum += p;
    }
    // Uniform over the sphere: the points average out near the centre.
    EXPECT_LT(std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z) / 2000.0f, 0.06f);
}

TEST(Random, SameSeedSameDrawsAndCopiesCarryTheState)
{
    Random a(1234), b(1234);
    for (int i = 0; i < 100; ++i)
    {
        ASSERT_EQ(a.Range(-50, 50), b.Range(-50, 50));
        ASSERT_EQ(a.Range(-1.0f, 1.0f), b.Range(-1.0f, 1.0f));
        ASSERT_EQ(a.Chance(0.5f), b.Chance(0.5f));
    }
    // The copy continues from the same state as the original.
    Random copy = a;
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(copy.Next(), a.Next());
    // GetGenerator returns a reference to the same object on each call, not a copy.
    EXPECT_EQ(&a.GetGenerator(), &a.GetGenerator());
}
