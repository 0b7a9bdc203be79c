// The fade task's states and colour curve, without a window: the states run
// all the same, only nothing is drawn.
#include "Framework/Runtime/FadeTask.h"
#include "ZUtil/TimeStep.h"

#include <gtest/gtest.h>

namespace
{
    using App::FadeTask;
    using Colour = FadeTask::Colour;

    ZUtil::TimeStep Step(float seconds) { return ZUtil::TimeStep(seconds, 1, seconds, 1.0f); }
    // A paused game: the frame passes, scaled time does not.
    ZUtil::TimeStep Paused() { return ZUtil::TimeStep(1.0f / 60.0f, 1, 1.0f / 60.0f, 0.0f); }

    const Colour Clear(0.0f, 0.0f, 0.0f, 0.0f);
    const Colour Black(0.0f, 0.0f, 0.0f, 1.0f);
}

TEST(FadeTaskTest, AFadeWithoutDurationOrHoldFramesFinishesInOneUpdate)
{
    FadeTask fade(nullptr);
    int calls = 0;
    fade.StartFade(Clear, Black, 0.0f, 0, 0, [&] { ++calls; });
    EXPECT_EQ(calls, 0) << "a fade starts at the next update";
    fade.Update(Step(1.0f / 60.0f));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fade.GetColour().a, 1.0f);
    fade.Update(Step(1.0f / 60.0f));
    EXPECT_EQ(fade.GetCurrentState(), FadeTask::Idle);
    EXPECT_EQ(calls, 1) << "the callback runs once";
}

TEST(FadeTaskTest, DarkeningStartsSlowlyAndClearingEndsSlowly)
{
    struct Case
    {
        const char* name;
        Colour from;
        Colour to;
        std::vector<float> alphas; // after each update of a quarter second
    };
    const std::vector<Case> cases = {
        // t cubed.
        {"darkening", Clear, Black, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
        // 1 - (1 - t) cubed, from 1 down.
        {"clearing", Black, Clear, {1.0f, 0.421875f, 0.125f, 0.015625f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FadeTask fade(nullptr);
        bool done = false;
        fade.StartFade(c.from, c.to, 1.0f, 0, 0, [&] { done = true; });
        // The first update only enters the change: its colour is the start.
        for (std::size_t i = 0; i < c.alphas.size(); ++i)
        {
            fade.Update(Step(0.25f));
            EXPECT_FLOAT_EQ(fade.GetColour().a, c.alphas[i]) << "update " << i;
        }
        EXPECT_FALSE(done) << "the colour reached its end; the callback comes after";
        fade.Update(Step(0.25f));
        EXPECT_TRUE(done);
    }
}

TEST(FadeTaskTest, HoldFramesCountWhilePausedButTheColourWaitsForTime)
{
    FadeTask fade(nullptr);
    fade.StartFade(Clear, Black, 1.0f, 3, 1, nullptr);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NE(fade.GetCurrentState(), FadeTask::Change);
        fade.Update(Paused());
    }
    fade.Update(Paused());
    EXPECT_EQ(fade.GetCurrentState(), FadeTask::Change) << "three held updates, then the change";
    for (int i = 0; i < 100; ++i)
        fade.Update(Paused());
    EXPECT_EQ(fade.GetCurrentState(), FadeTask::Change);
    EXPECT_EQ(fade.GetColour().a, 0.0f) << "no scaled time passed";

    // A slower time scale stretches the change.
    for (int i = 0; i < 60; ++i)
        fade.Update(ZUtil::TimeStep(1.0f / 60.0f, 1, 1.0f / 60.0f, 0.5f));
    EXPECT_EQ(fade.GetCurrentState(), FadeTask::Change) << "half of the second has passed";
    EXPECT_NEAR(fade.GetColour().a, 0.125f, 0.01f);
}

TEST(FadeTaskTest, ANewFadeOrJoiningTheTaskManagerDropsTheOldCallback)
{
    FadeTask fade(nullptr);
    int first = 0, second = 0;
    fade.StartFade(Clear, Black, 0.0f, 0, 0, [&] { ++first; });
    fade.StartFade(Clear, Black, 0.0f, 0, 0, [&] { ++second; });
    fade.Update(Step(0.1f));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // Requested before the task joined: the first level shows at once.
    fade.StartFade(Black, Clear, 1.0f, 1, 0, [&] { ++first; });
    fade.OnAdded();
    for (int i = 0; i < 5; ++i)
        fade.Update(Step(0.5f));
    EXPECT_EQ(fade.GetCurrentState(), FadeTask::Idle);
    EXPECT_EQ(first, 0);

    // A cancelled fade (its owner is going away) never calls back.
    fade.StartFade(Clear, Black, 0.0f, 0, 0, [&] { ++first; });
    fade.Cancel();
    fade.Update(Step(0.1f));
    EXPECT_EQ(fade.GetCurrentState(), FadeTask::Idle);
    EXPECT_EQ(first, 0);
}

TEST(FadeTaskTest, ACallbackMayStartTheNextFade)
{
    FadeTask fade(nullptr);
    int fadeIns = 0;
    fade.StartFade(Clear, Black, 0.0f, 0, 0, [&] { fade.StartFade(Black, Clear, 0.0f, 1, 0, [&] { ++fadeIns; }); });
    fade.Update(Step(0.1f));
    EXPECT_EQ(fade.GetColour().a, 1.0f);
    fade.Update(Step(0.1f));
    EXPECT_EQ(fade.GetColour().a, 1.0f) << "one held update at the full colour";
    fade.Update(Step(0.1f));
    EXPECT_EQ(fade.GetColour().a, 0.0f);
    EXPECT_EQ(fadeIns, 1);
}
