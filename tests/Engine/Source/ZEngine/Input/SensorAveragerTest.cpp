/*
 * Checks that SensorAverager's smoothed value changes only on Update, where it becomes the mean of
 * at most the latest eight samples, while the raw value follows each added sample at once and the
 * window is kept between updates.
 */
#include <gtest/gtest.h>

#include "ZEngine/Input/SensorAverager.h"
#include "ZUtil/TimeStep.h"

using ZEngine::SensorAverager;

namespace
{
    void ExpectVec(const b2Vec3& expected, const b2Vec3& actual, const char* what)
    {
        EXPECT_FLOAT_EQ(expected.x, actual.x) << what;
        EXPECT_FLOAT_EQ(expected.y, actual.y) << what;
        EXPECT_FLOAT_EQ(expected.z, actual.z) << what;
    }
}

TEST(SensorAverager, MeanOfTheLatestEightSamplesPerUpdate)
{
    SensorAverager averager;
    const ZUtil::TimeStep& step = ZUtil::TimeStep::Zero();
    averager.Update(step);
    ExpectVec(b2Vec3(0, 0, 0), averager.GetValue(), "no samples");

    averager.AddSample(b2Vec3(1, 2, -4));
    averager.AddSample(b2Vec3(3, 0, 0));
    ExpectVec(b2Vec3(0, 0, 0), averager.GetValue(), "before update the old mean stays");
    ExpectVec(b2Vec3(3, 0, 0), averager.GetRawValue(), "raw value at once");
    averager.Update(step);
    // The mean of (1,2,-4) and (3,0,0) is (2,1,-2).
    ExpectVec(b2Vec3(2, 1, -2), averager.GetValue(), "two samples");

    for (int i = 1; i <= 10; ++i)
        averager.AddSample(b2Vec3(static_cast<float>(i), 0, 0));
    averager.Update(step);
    // Ten more samples overflow a window of eight, leaving 3 to 10, whose sum 52 divided by 8
    // gives 6.5.
    ExpectVec(b2Vec3(6.5f, 0, 0), averager.GetValue(), "only 3 to 10 remain");
    averager.Update(step);
    ExpectVec(b2Vec3(6.5f, 0, 0), averager.GetValue(), "the window is never cleared");
    ExpectVec(b2Vec3(10, 0, 0), averager.GetRawValue(), "last raw sample");
}
