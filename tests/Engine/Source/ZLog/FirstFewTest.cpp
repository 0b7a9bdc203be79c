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

// Texts that show long data (a name cut at 200 bytes, twice per item) are
// kept only while the list stays short; the rest are counted.
TEST(FirstFewTest, LongTextsAreKeptOnlyWhileTheListStaysShort)
{
    ZLog::FirstFew long5;
    for (int i = 0; i < 5; ++i)
        long5.Add([i] { return std::string(250, static_cast<char>('a' + i)); });
    EXPECT_EQ(long5.List(), std::string(250, 'a') + ", " + std::string(250, 'b') + " and 3 more");

    ZLog::FirstFew huge;
    huge.Add([] { return std::string(1000, 'x'); });
    huge.Add([] { return std::string("y"); });
    EXPECT_EQ(huge.List(), std::string(1000, 'x') + " and 1 more") << "the first is kept whatever its size";
}
