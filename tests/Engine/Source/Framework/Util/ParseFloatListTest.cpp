#include "Framework/Util/ParseFloatList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

TEST(ParseFloatListTest, AppendsThePiecesThatReadAsNumbers)
{
    struct Case
    {
        std::string text;
        std::vector<float> expected;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"1.5", {1.5f}},
        {"1,2.5,-3", {1.0f, 2.5f, -3.0f}},
        {"1,,x,4", {1.0f, 4.0f}},
        {",", {}},
    };
    for (const Case& c : cases)
    {
        std::vector<float> out{9.0f};
        App::ParseFloatList(c.text, out);
        std::vector<float> expected{9.0f};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(out, expected) << '"' << c.text << '"';
    }
}
