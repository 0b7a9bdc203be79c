#include "ZUtil/TrimmedMeanWindow.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <deque>
#include <limits>
#include <random>
#include <vector>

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

    // Many times round its storage, the window still averages exactly the
    // newest samples: checked against the plain definition after every push,
    // for windows of several sizes.
    TEST(TrimmedMeanWindowTest, AgreesWithTheDefinitionOverManyWindowsOfSamples)
    {
        std::mt19937 random(3);
        std::uniform_real_distribution<float> sample(-0.01f, 0.05f);
        for (const unsigned capacity : {1u, 3u, 20u, 33u})
        {
            ZUtil::TrimmedMeanWindow window(capacity, 5);
            std::deque<float> newest;
            for (int i = 0; i < 500; ++i)
            {
                const float s = sample(random);
                window.Push(s);
                if (s > 0.0f)
                    newest.push_back(s);
                if (newest.size() > capacity)
                    newest.pop_front();
                std::vector<float> sorted(newest.begin(), newest.end());
                std::sort(sorted.begin(), sorted.end());
                const size_t n = sorted.size(), trim = n == 0 ? 0 : std::min<size_t>(5, (n - 1) / 4);
                float sum = 0.0f;
                for (size_t k = trim; k < n - trim; ++k)
                    sum += sorted[k];
                const float expected = n == 0 ? 0.0f : sum / static_cast<float>(n - 2 * trim);
                ASSERT_EQ(expected, window.GetMean()) << "capacity " << capacity << ", push " << i;
                ASSERT_EQ(newest.size(), window.GetSampleCount());
            }
        }
    }
}
