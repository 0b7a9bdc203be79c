// Random variables: the property text they are read from, their summary
// figures and the draws they make.
#include "Framework/RandomVariable.h"
#include "ZUtil/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
    // The four states a parse can leave; the checks below tell them apart only by IsSet, the
    // summary figures and the draws.
    enum class Kind
    {
        Unset,
        Constant,
        Uniform,
        Normal
    };

    // The state as the summary figures reveal it: constants have equal
    // minimum and maximum, normals sit two deviations either side.
    struct Expected
    {
        const char* text;
        Kind kind;
        float a; // constant, minimum or mean
        float b; // maximum or deviation
    };

    void ExpectState(const App::RandomVariable& v, const Expected& e)
    {
        SCOPED_TRACE(std::string("text: '") + e.text + "'");
        // A fresh generator on each check, so the draws a case makes do not depend on earlier
        // cases.
        ZUtil::Random random(1);
        switch (e.kind)
        {
        case Kind::Unset:
            EXPECT_FALSE(v.IsSet());
            // An unset variable ignores the generator and returns the fallback handed to Sample.
            EXPECT_EQ(v.Sample(random, 0.25f), 0.25f);
            break;
        case Kind::Constant:
            EXPECT_TRUE(v.IsSet());
            EXPECT_FLOAT_EQ(v.GetMinimum(), e.a);
            EXPECT_FLOAT_EQ(v.GetMaximum(), e.a);
            EXPECT_FLOAT_EQ(v.Sample(random, 0.25f), e.a);
            break;
        case Kind::Uniform:
            EXPECT_FLOAT_EQ(v.GetMinimum(), e.a);
            EXPECT_FLOAT_EQ(v.GetMaximum(), e.b);
            EXPECT_FLOAT_EQ(v.GetMean(), (e.a + e.b) / 2);
            break;
        case Kind::Normal:
            EXPECT_FLOAT_EQ(v.GetMean(), e.a);
            // For example normal(5, 2) reports a minimum of 1 and a maximum of 9.
            EXPECT_FLOAT_EQ(v.GetMinimum(), e.a - 2 * e.b);
            EXPECT_FLOAT_EQ(v.GetMaximum(), e.a + 2 * e.b);
            break;
        }
    }
}

TEST(RandomVariableTest, ParsesTheDistributionsAndNumbersFromTheFirstCharacter)
{
    // Worked cases: "uniform(3,1)" is stored as 1 to 3, "uniform(2, 2)" collapses to the constant
    // 2, and whitespace of any kind inside the parentheses is accepted. Text after a closing
    // parenthesis or a number is ignored. 1e60 is beyond float range and reads as infinity, while
    // -1e-60 underflows to -0. A leading space, a capital letter or a space before the parenthesis
    // leaves the variable unset.
    const std::vector<Expected> cases = {
        {"uniform(3,1)", Kind::Uniform, 1, 3},
        {"uniform(2, 2)", Kind::Constant, 2, 0},
        {"uniform( 1 , 2 )", Kind::Uniform, 1, 2},
        {"uniform(\t-1e1,\n+.5\r)", Kind::Uniform, -10, 0.5f},
        {"uniform(0,1)trailing", Kind::Uniform, 0, 1},
        {"normal(5, 2)", Kind::Normal, 5, 2},
        {"normal(5, 0)", Kind::Constant, 5, 0},
        {"normal(5, -1)", Kind::Constant, 5, 0},
        {"3e2", Kind::Constant, 300, 0},
        {".5", Kind::Constant, 0.5f, 0},
        {"5.", Kind::Constant, 5, 0},
        {"-2.5E-1", Kind::Constant, -0.25f, 0},
        {"1.5xyz", Kind::Constant, 1.5f, 0},
        {"1.5 ", Kind::Constant, 1.5f, 0},
        // An exponent marker without digits belongs to the rest.
        {"2e", Kind::Constant, 2, 0},
        {"2e+x", Kind::Constant, 2, 0},
        {"1e60", Kind::Constant, std::numeric_limits<float>::infinity(), 0},
        {"-1e-60", Kind::Constant, -0.0f, 0},
        {"uniform (1,2)", Kind::Unset, 0, 0},
        {"Uniform(1,2)", Kind::Unset, 0, 0},
        {"Normal(1,2)", Kind::Unset, 0, 0},
        {" 1", Kind::Unset, 0, 0},
        {"uniform(1,2", Kind::Unset, 0, 0},
        {"normal(1 2)", Kind::Unset, 0, 0},
        {"", Kind::Unset, 0, 0},
        {".", Kind::Unset, 0, 0},
        {"-", Kind::Unset, 0, 0},
        {"e5", Kind::Unset, 0, 0},
        {"letters", Kind::Unset, 0, 0},
    };
    for (const Expected& e : cases)
    {
        // Each parse replaces what the variable held before.
        App::RandomVariable v = App::RandomVariable::Uniform(0, 1);
        v.Parse(e.text);
        ExpectState(v, e);
    }
}

TEST(RandomVariableTest, NanAndInfinityInAnyCase)
{
    // The word is matched in any case, a leading minus still gives NaN, and trailing letters are
    // ignored.
    for (const char* text : {"nan", "NaN", "-nAn", "nanx"})
    {
        App::RandomVariable v;
        v.Parse(text);
        ZUtil::Random random;
        EXPECT_TRUE(std::isnan(v.Sample(random, 0.0f))) << text;
    }
    const std::vector<std::pair<const char*, float>> infinities = {
        {"inf", 1}, {"INF", 1}, {"Infinity", 1}, {"-inFINity", -1}, {"+infin", 1}};
    for (const auto& [text, sign] : infinities)
    {
        App::RandomVariable v;
        v.Parse(text);
        ZUtil::Random random;
        EXPECT_EQ(v.Sample(random, 0.0f), sign * std::numeric_limits<float>::infinity()) << text;
    }
    // A NaN deviation keeps the normal state.
    App::RandomVariable v;
    v.Parse("normal(1, nan)");
    // The maximum is the mean plus two deviations, so it is NaN here; a constant's maximum would
    // have been 1.
    EXPECT_TRUE(std::isnan(v.GetMaximum()));
}

TEST(RandomVariableTest, UnsetAndConstantDrawNothing)
{
    for (const App::RandomVariable& v : {App::RandomVariable(), App::RandomVariable::Constant(4)})
    {
        ZUtil::Random used(99);
        // Two generators seeded 99: if their next numbers agree afterwards, Sample drew none.
        ZUtil::Random untouched(99);
        v.Sample(used, 0.5f);
        EXPECT_EQ(used.Next(), untouched.Next());
    }
    // A generator with the default seed on the heap: the unset variable still only returns its
    // fallback 0.5.
    EXPECT_EQ(App::RandomVariable().Sample(*std::make_unique<ZUtil::Random>(), 0.5f), 0.5f);
    // An unset variable's summary figures are all zero.
    EXPECT_EQ(App::RandomVariable().GetMean(), 0.0f);
    EXPECT_EQ(App::RandomVariable().GetMinimum(), 0.0f);
    EXPECT_EQ(App::RandomVariable().GetMaximum(), 0.0f);
}

TEST(RandomVariableTest, DrawsFollowTheirDistributions)
{
    struct Case
    {
        App::RandomVariable v;
        double mean;
        double sd;
        double low;
        double high;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {App::RandomVariable::Uniform(1, 3), 2.0, 2.0 / std::sqrt(12.0), 1.0, 3.0},
        {App::RandomVariable::Normal(5, 2), 5.0, 2.0, -inf, inf},
    };
    const int n = 10000;
    for (const Case& c : cases)
    {
        // Both cases use seed 12345, so the run is repeatable.
        ZUtil::Random random(12345);
        double sum = 0.0;
        double squares = 0.0;
        for (int i = 0; i < n; ++i)
        {
            const double x = c.v.Sample(random, 0.0f);
            ASSERT_GE(x, c.low);
            // The high bound is exclusive for the uniform; with infinite bounds the normal case
            // only rules out NaN, which fails both comparisons.
            ASSERT_LT(x, c.high);
            sum += x;
            squares += x * x;
        }
        const double mean = sum / n;
        const double variance = squares / n - mean * mean;
        // Four standard errors of the mean and of the variance.
        EXPECT_NEAR(mean, c.mean, 4 * c.sd / std::sqrt(double(n)));
        // For normal(5, 2) and n = 10000 this allows 0.08 on the mean and about 0.226 on the
        // variance of 4.
        EXPECT_NEAR(variance, c.sd * c.sd, 4 * c.sd * c.sd * std::sqrt(2.0 / n));
    }
}

TEST(RandomVariableTest, TheSameSeedGivesTheSameDraws)
{
    // Draws depend only on the generator's state: two generators seeded 7 give the same draws, one
    // for one.
    const App::RandomVariable v = App::RandomVariable::Normal(0, 1);
    ZUtil::Random a(7);
    ZUtil::Random b(7);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(v.Sample(a, 0.0f), v.Sample(b, 0.0f));
}
