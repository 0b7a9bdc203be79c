#include "Framework/Util/ParseFloatList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

TEST(ParseFloatListTest, AppendsThePiecesThatReadAsNumbers)
{
    struct Case
    {
        std::string text;
        std::vector<float> expected;
        std::size_t notFinite = 0;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"1.5", {1.5f}},
        {"1,2.5,-3", {1.0f, 2.5f, -3.0f}},
        {"1,,x,4", {1.0f, 4.0f}},
        {",", {}},
        // Numbers that are not finite do not read, as a single property's
        // do not; the caller hears how many there were.
        {"0,nan,800,inf", {0.0f, 800.0f}, 2},
        {"-inf,NaN", {}, 2},
        {"3e38,-3e38", {3e38f, -3e38f}},
    };
    for (const Case& c : cases)
    {
        std::vector<float> out{9.0f};
        EXPECT_EQ(App::ParseFloatList(c.text, out), c.notFinite) << '"' << c.text << '"';
        std::vector<float> expected{9.0f};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(out, expected) << '"' << c.text << '"';
    }
}
