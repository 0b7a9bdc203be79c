/*
 * Tests a slide-and-zoom transition animation started by one of four Start calls, each with a
 * callback and an optional zoom, and lasting 0.125 s. Every test drives the animation through
 * Update with fixed time steps and reads its effect by applying its transform to the renderer's
 * model stack (Map). An animation needs one Update before it is idle, a start takes effect only at
 * the next Update, and its callback runs once at the end. Starting the transition that is already
 * running keeps its timing and only swaps the callback, and a callback may start the next
 * transition.
 */
#include "KitRig.h"

#include "Framework/UI/Kit/TransitionAnimation.h"
#include "ZRenderer/IRenderer.h"
#include "ZUtil/IMatrixStack.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using App::TransitionAnimation;
using KitTest::FrameStep;
using KitTest::KitRig;

namespace
{
    // SetUp skips the test without a display and gives the animation the one Update it needs to
    // become idle.
    class TransitionAnimationTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            rig = std::make_unique<KitRig>(640, 480);
            if (!rig->Start())
                GTEST_SKIP() << "no X display";
            animation = std::make_unique<TransitionAnimation>(rig->AppPointer());
            animation->Update(FrameStep()); // into the idle state
        }
        void TearDown() override
        {
            // The animation goes before the rig, whose application it was built from.
            animation.reset();
            rig.reset();
        }

        // Where the transform sends (x, y).
        b2Vec2 Map(float x, float y)
        {
            // Push and Pop around the work leave the renderer's model stack as it was;
            // LoadIdentity makes the read matrix the animation's transform alone.
            ZUtil::IMatrixStack& model = rig->App().GetRenderer()->GetModelStack();
            model.Push();
            model.LoadIdentity();
            animation->ApplyTransform(rig->App().GetRenderer());
            const b2Mat44 m = model.GetMatrix();
            model.Pop();
            // Applies the matrix's 2D part: x' = m00 x + m01 y + m03, and likewise for y with row
            // 1.
            return b2Vec2(m(0, 0) * x + m(0, 1) * y + m(0, 3), m(1, 0) * x + m(1, 1) * y + m(1, 3));
        }

        std::unique_ptr<KitRig> rig;
        std::unique_ptr<TransitionAnimation> animation;
    };

    using Start = void (TransitionAnimation::*)(TransitionAnimation::Callback, bool);
}

TEST_F(TransitionAnimationTest, ATransitionEndsOnTheEighthUpdateAndCallsBackOnce)
{
    int calls = 0, endedOn = 0;
    EXPECT_FALSE(animation->IsActive());
    animation->StartEnterFromRight([&] { ++calls; });
    // The start takes effect at the next update.
    EXPECT_FALSE(animation->IsActive());
    for (int update = 1; update <= 20; ++update)
    {
        animation->Update(FrameStep());
        // endedOn keeps the first update at which the callback had run.
        if (calls == 1 && endedOn == 0)
            endedOn = update;
        if (update == 1)
        {
            EXPECT_TRUE(animation->IsEntering());
        }
    }
    EXPECT_EQ(endedOn, 8);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(animation->IsActive());
}

TEST_F(TransitionAnimationTest, TheIdleStateAnswersTrueAndDrawsNoTransform)
{
    // Idle, Update answers true and the transform is the identity.
    EXPECT_TRUE(animation->Update(FrameStep()));
    const b2Vec2 p = Map(123, 45);
    EXPECT_FLOAT_EQ(p.x, 123);
    EXPECT_FLOAT_EQ(p.y, 45);
}

TEST_F(TransitionAnimationTest, HalfwayEachTransitionSlidesAndZoomsAboutItsPivot)
{
    const float W = 640, H = 480;
    struct Case
    {
        const char* what;
        Start start;
        bool entering;
        float slide, scale, pivotX;
    };
    // Expected map: x' = slide + pivotX + s (x - pivotX), y' = H/2 + s (y - H/2); entering from
    // the right with zoom, (100, 300) goes to (320 + 87.5, 240 + 52.5) = (407.5, 292.5).
    const Case cases[] = {
        {"enter from the right", &TransitionAnimation::StartEnterFromRight, true, W / 2, 0.875f, 0},
        {"exit to the left", &TransitionAnimation::StartExitToLeft, false, -W / 2, 1.125f, W},
        {"enter from the left", &TransitionAnimation::StartEnterFromLeft, true, -W / 2, 1.125f, W},
        {"exit to the right", &TransitionAnimation::StartExitToRight, false, W / 2, 0.875f, 0},
    };
    // One step of 1/16 s: half of 0.125 s.
    const ZUtil::TimeStep half(1.0f / 16.0f, 1, 1.0f / 16.0f, 1.0f);
    for (const Case& c : cases)
        for (bool zoom : {true, false})
        {
            SCOPED_TRACE(std::string(c.what) + (zoom ? " with zoom" : " without zoom"));
            // A fresh animation per case, made idle by one Update before the start.
            animation = std::make_unique<TransitionAnimation>(rig->AppPointer());
            animation->Update(FrameStep());
            ((*animation).*c.start)(nullptr, zoom);
            animation->Update(half);
            ASSERT_FLOAT_EQ(animation->GetElapsed(), 0.0625f);
            EXPECT_EQ(animation->IsEntering(), c.entering);
            EXPECT_EQ(animation->IsExiting(), !c.entering);
            const float s = zoom ? c.scale : 1.0f;
            for (auto [x, y] : {std::pair{0.0f, 0.0f}, {W, H}, {100.0f, 300.0f}})
            {
                const b2Vec2 p = Map(x, y);
                EXPECT_NEAR(p.x, c.slide + c.pivotX + s * (x - c.pivotX), 1e-3) << x << ", " << y;
                EXPECT_NEAR(p.y, H / 2 + s * (y - H / 2), 1e-3) << x << ", " << y;
            }
        }
}

TEST_F(TransitionAnimationTest, AtItsEndsATransitionIsAtItsEndpoints)
{
    // Entering from the right starts a whole screen to the right at 0.75
    // about the left edge's middle, and ends where the menu rests.
    animation->StartEnterFromRight(nullptr);
    // A zero step applies the start without advancing time, so the animation is at its first
    // endpoint: (100, 100) maps to (640 + 0.75 * 100, 240 + 0.75 * (100 - 240)) = (715, 135).
    animation->Update(ZUtil::TimeStep(0, 0, 0, 1));
    b2Vec2 p = Map(100, 100);
    EXPECT_NEAR(p.x, 640 + 75, 1e-3);
    EXPECT_NEAR(p.y, 240 + 0.75f * (100 - 240), 1e-3);
    for (int i = 0; i < 7; ++i)
        animation->Update(FrameStep());
    // The eighth update runs past the end, so the point maps onto itself.
    animation->Update(FrameStep()); // past the end: a is 1
    p = Map(100, 100);
    EXPECT_NEAR(p.x, 100, 1e-3);
    EXPECT_NEAR(p.y, 100, 1e-3);
}

TEST_F(TransitionAnimationTest, StartingTheRunningTransitionOnlyReplacesItsCallback)
{
    int first = 0, second = 0;
    animation->StartExitToRight([&] { ++first; });
    for (int i = 0; i < 4; ++i)
        animation->Update(FrameStep());
    // Restarted halfway with zoom false, yet it still ends at update 8, and the first callback
    // never runs.
    animation->StartExitToRight([&] { ++second; }, false);
    int updates = 4;
    while (second == 0 && updates < 20)
    {
        animation->Update(FrameStep());
        ++updates;
    }
    EXPECT_EQ(updates, 8); // the timing went on
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(TransitionAnimationTest, ACallbackThatStartsTheNextTransitionKeepsItsCallback)
{
    // Exit, then enter from the other side from the exit's callback: the
    // enter's callback must run (a lost one would leave a blocking menu up).
    std::vector<std::string> log;
    // The exit's callback starts the enter from inside Update; both callbacks must run and the log
    // must read exited, then entered.
    animation->StartExitToLeft([&] {
        log.push_back("exited");
        animation->StartEnterFromRight([&] { log.push_back("entered"); });
    });
    int update = 0;
    for (; update < 40 && log.size() < 2; ++update)
        animation->Update(FrameStep());
    EXPECT_EQ(log, (std::vector<std::string>{"exited", "entered"}));
    // Sixteen updates: eight for the exit, then eight for the enter started from its callback.
    EXPECT_EQ(update, 16);
    for (int i = 0; i < 10; ++i)
        animation->Update(FrameStep());
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(animation->IsActive());
}
