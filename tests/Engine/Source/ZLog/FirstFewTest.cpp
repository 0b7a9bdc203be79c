// A warning's list of items: all counted, the first few named.
#include "ZLog/FirstFew.h"
#include <gtest/gtest.h>

TEST(FirstFewTest, AMillionItemsMakeAListOfTheFirstFewAndTheCount)
{
    ZLog::FirstFew none;
    EXPECT_TRUE(none.Empty());
    EXPECT_EQ(none.List(), "");

    ZLog::FirstFew few(3);
    int made = 0;
    for (int i = 1; i <= 2; ++i)
        few.Add([&] { return std::to_string(++made); });
    EXPECT_EQ(few.List(), "1, 2");

    ZLog::FirstFew many(3);
    made = 0;
    for (int i = 0; i < 1000000; ++i)
        many.Add([&] { return std::to_string(++made); });
    EXPECT_EQ(many.Count(), 1000000u);
    EXPECT_EQ(many.List(), "1, 2, 3 and 999997 more");
    EXPECT_EQ(made, 3) << "only the texts kept are made";
}
