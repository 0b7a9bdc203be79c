/*
 * Tests FrameTimer, which turns microsecond timestamps into frame times in seconds and frame times
 * into engine time steps. Measure gives the time since the previous frame, or 0 for the first
 * frame after construction or Restart. Without vsync, MakeStep caps the step at 0.1 s; with vsync,
 * it takes a trimmed mean over a window of recent frames whose length the constructor takes.
 */
#include "Platform/FrameTimer.h"

#include <gtest/gtest.h>

using Fenmoor::Platform::FrameTimer;

TEST(FrameTimer, MeasuresFromThePreviousFrameAndStartsAfreshAfterRestart)
{
    FrameTimer timer(20);
    EXPECT_EQ(0.0f, timer.Measure(5'000'000)) << "the first frame has nothing to measure from";
    EXPECT_FLOAT_EQ(0.016667f, timer.Measure(5'016'667));
    // Measure itself does not cap: two seconds come back as 2.0, since the cap belongs to
    // MakeStep.
    EXPECT_FLOAT_EQ(2.0f, timer.Measure(7'016'667));
    timer.Restart();
    EXPECT_EQ(0.0f, timer.Measure(9'000'000));
    EXPECT_FLOAT_EQ(0.25f, timer.Measure(9'250'000));
}

TEST(FrameTimer, StepIsTheFrameTimeCappedWithoutVsync)
{
    struct Case
    {
        float frameTime;
        float stepTime;
        int32_t stepCount;
    };
    // A frame of exactly 0.1 s is kept, so the cap is inclusive; a frame of 0 gives no step at
    // all.
    const Case cases[] = {
        {0.016f, 0.016f, 1},
        {0.0999f, 0.0999f, 1},
        {0.1f, 0.1f, 1},
        {2.0f, 0.1f, 1},  // a dragged window: one update, bounded effect
        {0.0f, 0.0f, 0},  // the frame after a focus loss
    };
    for (const Case& c : cases)
    {
        FrameTimer timer(20);
        const ZUtil::TimeStep step = timer.MakeStep(c.frameTime, false);
        EXPECT_FLOAT_EQ(c.frameTime, step.GetRealDelta()) << c.frameTime;
        EXPECT_FLOAT_EQ(c.stepTime, step.GetUnpausedDelta()) << c.frameTime;
        EXPECT_EQ(c.stepCount, step.GetStepCount()) << c.frameTime;
        EXPECT_FLOAT_EQ(1.0f, step.GetTimeScale());
    }
}

TEST(FrameTimer, WithVsyncTheStepIsTheTrimmedMeanOfRecentFrames)
{
    FrameTimer timer(20);
    // Nineteen steady frames and the hitch fill the 20-frame window.
    for (int i = 0; i < 19; ++i)
        timer.MakeStep(1.0f / 60.0f, true);
    // A single hitch in the window is trimmed away, yet the step reports the
    // real frame time.
    ZUtil::TimeStep step = timer.MakeStep(0.5f, true);
    EXPECT_FLOAT_EQ(1.0f / 60.0f, step.GetUnpausedDelta());
    EXPECT_FLOAT_EQ(0.5f, step.GetRealDelta());
    EXPECT_EQ(1, step.GetStepCount());

    // A frame time of 0 keeps the smoothed step but counts no step.
    step = timer.MakeStep(0.0f, true);
    EXPECT_FLOAT_EQ(1.0f / 60.0f, step.GetUnpausedDelta());
    EXPECT_EQ(0, step.GetStepCount());
    EXPECT_EQ(0.0f, step.GetDelta());
}

TEST(FrameTimer, SmoothedStepFollowsASlowerRateAndIsCapped)
{
    FrameTimer timer(20);
    for (int i = 0; i < 20; ++i)
        timer.MakeStep(1.0f / 60.0f, true);
    ZUtil::TimeStep step = timer.MakeStep(1.0f / 30.0f, true);
    // Twenty-one frames at 1/30 s push every 1/60 s frame out of the 20-frame window.
    for (int i = 0; i < 20; ++i)
        step = timer.MakeStep(1.0f / 30.0f, true);
    EXPECT_FLOAT_EQ(1.0f / 30.0f, step.GetUnpausedDelta()) << "the window holds only the last 20 frames";

    for (int i = 0; i < 20; ++i)
        step = timer.MakeStep(0.4f, true);
    EXPECT_FLOAT_EQ(0.1f, step.GetUnpausedDelta());
}

TEST(FrameTimer, AWindowOfOneFrameIsNotSmoothed)
{
    FrameTimer timer(1);
    timer.MakeStep(0.01f, true);
    // With a window of one, the step is just the latest frame, 0.05 s, with nothing of the earlier
    // 0.01 s.
    EXPECT_FLOAT_EQ(0.05f, timer.MakeStep(0.05f, true).GetUnpausedDelta());
}
