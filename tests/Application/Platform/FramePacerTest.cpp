// Holding frames back to the display's rate when vertical sync was asked for
// but not granted.
#include "Platform/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

using Fenmoor::Platform::FramePacer;

TEST(FramePacer, KeepsShownFramesOneRefreshApartWithoutCatchingUp)
{
    struct Case
    {
        const char* name;
        double rate;
        std::vector<int64_t> ready;   // when each frame is ready to show, µs
        std::vector<int64_t> delays;  // the wait before showing it
    };
    const Case cases[] = {
        {"no limit", 0.0, {0, 100, 200}, {0, 0, 0}},
        {"fast frames wait for the next refresh", 50.0, {0, 1000, 21000, 40500}, {0, 19000, 19000, 19500}},
        // The second frame is late: shown at once, the next refresh counted
        // from it.
        {"a late frame is not made up for", 50.0, {0, 35000, 36000, 56000}, {0, 0, 19000, 19000}},
        {"60 Hz rounds to whole microseconds", 60.0, {0, 0, 0}, {0, 16667, 33334}},
    };
    for (const Case& c : cases)
    {
        FramePacer pacer;
        pacer.SetRate(c.rate);
        EXPECT_EQ(c.rate > 0.0, pacer.IsLimiting()) << c.name;
        std::vector<int64_t> delays;
        for (size_t i = 0; i < c.ready.size(); ++i)
        {
            const int64_t delay = pacer.Delay(c.ready[i]);
            delays.push_back(delay);
        }
        EXPECT_EQ(c.delays, delays) << c.name;
    }
}

TEST(FramePacer, ANewRateStartsAfresh)
{
    FramePacer pacer;
    pacer.SetRate(50.0);
    EXPECT_EQ(0, pacer.Delay(0));
    EXPECT_EQ(20000, pacer.Delay(0));
    pacer.SetRate(100.0);  // the window was rebuilt
    EXPECT_EQ(0, pacer.Delay(1000));
    EXPECT_EQ(9000, pacer.Delay(2000));
    pacer.SetRate(0.0);
    EXPECT_FALSE(pacer.IsLimiting());
    EXPECT_EQ(0, pacer.Delay(2001));
}
