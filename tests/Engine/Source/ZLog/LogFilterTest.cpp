/*
 * Checks how a log filter decides each entry: a mode set for the entry's level counts first, then
 * the default mode, and only when both are 0 does the fallback given to Allows decide. Mode 1
 * passes, 0 gives no opinion and, as the cases show, any other value blocks.
 */
#include "ZLog/LogEntry.h"
#include "ZLog/LogFilter.h"
#include <gtest/gtest.h>

namespace
{
    // One row of the table: the default mode, the modes for levels 0 to 3 by index, the fallback
    // handed to Allows and the answer expected for each level.
    struct FilterCase
    {
        int defaultMode;
        int levelModes[4];
        bool fallback;
        bool expected[4];
    };

    TEST(LogFilterTest, LevelModeWinsOverDefaultWhichWinsOverFallback)
    {
        const FilterCase cases[] = {
            // A new filter has no opinion: the fallback decides.
            {0, {0, 0, 0, 0}, true, {true, true, true, true}},
            {0, {0, 0, 0, 0}, false, {false, false, false, false}},
            // Warnings blocked, everything else passed by the default.
            {1, {0, 0, 2, 0}, true, {true, true, false, true}},
            // A level passed against a blocking default; any mode but 1 blocks.
            {-1, {0, 0, 0, 1}, true, {false, false, false, true}},
            {7, {1, 0, 0, 0}, true, {true, false, false, false}},
        };
        for (const FilterCase& c : cases)
        {
            // A fresh filter for each row, so modes set for one row never carry over into the
            // next.
            ZLog::LogFilter filter;
            filter.SetDefaultMode(c.defaultMode);
            for (int level = 0; level < 4; ++level)
                filter.SetLevelMode(level, c.levelModes[level]);
            for (int level = 0; level < 4; ++level)
                EXPECT_EQ(c.expected[level], filter.Allows(ZLog::LogEntry(level, "", "m"), c.fallback))
                    << "default " << c.defaultMode << ", level " << level;
        }
    }

    // SetLevelMode ignores levels outside 0 to 3, so level 9 is decided by the default mode and
    // then by the fallback.
    TEST(LogFilterTest, LevelsOutsideTheTableHaveNoModeOfTheirOwn)
    {
        ZLog::LogFilter filter;
        filter.SetLevelMode(4, 2);
        filter.SetLevelMode(-1, 2);
        EXPECT_EQ(0, filter.GetLevelMode(4));
        EXPECT_EQ(0, filter.GetLevelMode(-1));
        EXPECT_TRUE(filter.Allows(ZLog::LogEntry(9, "", "m"), true));
        filter.SetDefaultMode(2);
        EXPECT_FALSE(filter.Allows(ZLog::LogEntry(9, "", "m"), true));
    }
}
