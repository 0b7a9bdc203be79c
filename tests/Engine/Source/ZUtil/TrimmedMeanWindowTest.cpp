#include "ZUtil/TrimmedMeanWindow.h"
#include <gtest/gtest.h>
#include <limits>

namespace
{
    TEST(TrimmedMeanWindowTest, TrimsAtMostAQuarterFromEachEnd)
    {
        ZUtil::TrimmedMeanWindow window(20, 5);
        EXPECT_EQ(0.0f, window.GetMean());
        window.Push(4.0f);
        EXPECT_FLOAT_EQ(4.0f, window.GetMean()); // one sample: nothing trimmed
        window.Push(2.0f);
        EXPECT_FLOAT_EQ(3.0f, window.GetMean());
        // 5 samples: (5 - 1) / 4 = 1 dropped from each end.
        window.Push(100.0f);
        window.Push(3.0f);
        window.Push(0.001f);
        EXPECT_FLOAT_EQ(3.0f, window.GetMean());
    }

    TEST(TrimmedMeanWindowTest, FullWindowKeepsTheNewestSamples)
    {
        ZUtil::TrimmedMeanWindow window(20, 5);
        // Pushed in scrambled order to show the samples are sorted.
        for (int i = 20; i >= 1; i -= 2)
            window.Push(static_cast<float>(i));
        for (int i = 1; i <= 19; i += 2)
            window.Push(static_cast<float>(i));
        EXPECT_FLOAT_EQ(10.5f, window.GetMean()); // mean of 5 to 16

        // Ten more large samples push out the ten oldest (20, 18, ..., 2).
        for (int i = 0; i < 10; ++i)
            window.Push(1000.0f);
        EXPECT_EQ(20u, window.GetSampleCount());
        // Sorted: 1,3,...,19 then ten 1000s; drop four each end.
        EXPECT_FLOAT_EQ((9 + 11 + 13 + 15 + 17 + 19 + 6 * 1000.0f) / 12.0f, window.GetMean());
    }

    TEST(TrimmedMeanWindowTest, IgnoresSamplesThatAreNotPositiveAndRaisesCapacityZero)
    {
        ZUtil::TrimmedMeanWindow window(0, 0);
        EXPECT_EQ(1u, window.GetCapacity());
        window.Push(0.5f);
        window.Push(0.0f);
        window.Push(-1.0f);
        window.Push(std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(1u, window.GetSampleCount());
        EXPECT_FLOAT_EQ(0.5f, window.GetMean());
        window.Push(0.25f);
        EXPECT_FLOAT_EQ(0.25f, window.GetMean());
    }
}
