#include "ZUITestSupport.h"

#include "ZUI/UIVerticalScrollContainer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

using namespace ZUI;
using ZUITest::Events;
using ZUITest::Frame;
using ZUITest::Log;
using ZUITest::Recorder;

namespace
{
    constexpr float Dt = 1.0f / 60.0f;

    // A window 100 high at (0, 0) over n children of 30 (no spacing): the
    // content is 300 high for 10 children, so the offset runs from 0 to 200.
    struct ScrollRig
    {
        Log log;
        UIVerticalScrollContainer scroll;
        std::vector<std::shared_ptr<Recorder>> children;

        explicit ScrollRig(int n = 10, float height = 100.0f)
        {
            for (int i = 0; i < n; ++i)
            {
                children.push_back(std::make_shared<Recorder>("c" + std::to_string(i), log, 80, 30));
                children.back()->claimPress = true;
                scroll.GetChildren().push_back(children.back());
            }
            scroll.SetMaxHeight(1000);
            scroll.SetX(0);
            scroll.SetY(0);
            scroll.SetWidth(100);
            scroll.SetHeight(height);
            scroll.Update(Frame());
        }

        void Down(float y)
        {
            bool handled = false;
            scroll.OnPointerDown(50, y, handled);
            Move(y);
        }
        void Move(float y)
        {
            bool handled = false;
            scroll.OnPointerMove(50, y, handled);
        }
        void Up(float y)
        {
            bool handled = false;
            scroll.OnPointerUp(50, y, handled);
        }
        void Wheel(float delta)
        {
            bool handled = false;
            scroll.OnScroll(delta, handled);
        }
        // Where the first child's top is.
        float Top() const { return children[0]->GetY() + children[0]->GetHeight(); }
    };

    // The offset shown for an offset past either end of the range 0..max.
    float Displayed(float offset, float max, float height)
    {
        if (offset < 0)
            return -(1 - std::exp(-2 * -offset / height)) * height * 0.5f;
        if (offset > max)
            return max + (1 - std::exp(-2 * (offset - max) / height)) * height * 0.5f;
        return offset;
    }
}

TEST(UIVerticalScrollContainerTest, MeasuresItsContentUpToItsMaximumHeight)
{
    ScrollRig rig(3);
    rig.scroll.SetSpacing(4);
    rig.children[1]->desiredWidth = 120;
    float w = 0, h = 0;
    rig.scroll.MeasureContent(w, h);
    EXPECT_FLOAT_EQ(w, 120);
    EXPECT_FLOAT_EQ(h, 98);
    rig.scroll.SetMaxHeight(50);
    rig.scroll.GetDesiredSize(w, h);
    EXPECT_FLOAT_EQ(h, 50);
    UIVerticalScrollContainer empty;
    empty.GetDesiredSize(w, h);
    EXPECT_FLOAT_EQ(w, 0);
    EXPECT_FLOAT_EQ(h, 0);
}

TEST(UIVerticalScrollContainerTest, TheFirstChildStartsAtTheTopAndEveryChildGetsTheFullWidth)
{
    ScrollRig rig;
    EXPECT_FLOAT_EQ(rig.Top(), 100);
    EXPECT_FLOAT_EQ(rig.children[9]->GetY(), -200);
    for (const auto& child : rig.children)
    {
        EXPECT_FLOAT_EQ(child->GetWidth(), 100);
        EXPECT_FLOAT_EQ(child->GetHeight(), 30);
        EXPECT_FLOAT_EQ(child->GetX(), 0);
    }
}

TEST(UIVerticalScrollContainerTest, ADragScrollsOnlyPastTheThresholdAndThenCancelsTheChildrensPresses)
{
    ScrollRig rig;
    rig.Down(50); // over the second child (40 to 70)
    ASSERT_TRUE(rig.children[1]->IsPressed());
    rig.Move(54);
    rig.scroll.Update(Frame());
    EXPECT_TRUE(rig.children[1]->IsPressed());
    EXPECT_FLOAT_EQ(rig.scroll.GetScrollOffset(), 0);
    EXPECT_TRUE(Events(rig.log, "pressCancel").empty());

    rig.Move(56);
    EXPECT_FALSE(rig.children[1]->IsPressed());
    EXPECT_EQ(Events(rig.log, "pressCancel"), (Log{"c1.pressCancel"}));
    EXPECT_EQ(Events(rig.log, "cancel").size(), 10u);
    EXPECT_FLOAT_EQ(rig.scroll.GetScrollOffset(), 1);
    rig.scroll.Update(Frame());
    EXPECT_FLOAT_EQ(rig.Top(), 101);

    // Released: the child was cancelled, so no click.
    rig.Up(56);
    EXPECT_TRUE(Events(rig.log, "click").empty());

    // Downwards the same: 5 units are free, the sixth scrolls.
    ScrollRig down;
    down.Down(50);
    down.Move(44);
    EXPECT_FLOAT_EQ(down.scroll.GetScrollOffset(), -1);
}

TEST(UIVerticalScrollContainerTest, APressOutsideIsIgnoredAndTheWheelIsNotPassedOn)
{
    ScrollRig rig;
    rig.log.clear();
    bool handled = false;
    rig.scroll.OnPointerDown(50, 100, handled); // on the top edge
    EXPECT_TRUE(Events(rig.log, "down").empty());
    EXPECT_FALSE(rig.scroll.IsPressed());
    rig.Wheel(1);
    EXPECT_TRUE(Events(rig.log, "scroll").empty());
    EXPECT_FALSE(handled);
}

TEST(UIVerticalScrollContainerTest, InertiaAfterADragFollowsTheFriction)
{
    ScrollRig rig;
    rig.Down(50);
    rig.Move(56);
    rig.Move(66);
    rig.Up(66);
    float offset = 11, velocity = 10;
    ASSERT_FLOAT_EQ(rig.scroll.GetScrollOffset(), offset);
    for (int frame = 1; frame <= 20; ++frame)
    {
        velocity = std::max(velocity - Dt * 50, 0.0f);
        offset += velocity;
        rig.scroll.Update(Frame());
        ASSERT_NEAR(rig.scroll.GetScrollOffset(), offset, 1e-3) << "frame " << frame;
        ASSERT_NEAR(rig.Top(), 100 + offset, 1e-3);
    }
    EXPECT_EQ(rig.scroll.GetVelocity(), 0.0f);
    // 10 / (50 / 60) = 12 frames to stop.
    EXPECT_NEAR(offset, 11 + 10 * 12 - (50 * Dt) * (12 * 13 / 2), 1e-3);
}

TEST(UIVerticalScrollContainerTest, AnOverscrollIsShownElasticallyAndSpringsBack)
{
    ScrollRig rig;
    rig.Down(50);
    rig.Move(44);
    rig.Move(14);
    float offset = -31, velocity = -30;
    ASSERT_FLOAT_EQ(rig.scroll.GetScrollOffset(), offset);
    rig.scroll.Update(Frame());
    EXPECT_NEAR(rig.Top(), 100 + Displayed(offset, 200, 100), 1e-4);
    EXPECT_GT(rig.Top(), 100 - 50); // never more than half the height
    rig.Up(14);
    for (int frame = 1; frame <= 120; ++frame)
    {
        velocity = std::min(velocity + Dt * (offset < 0 ? 500.0f : 50.0f), 0.0f);
        offset += velocity;
        if (offset < 0)
            offset = std::min(offset + Dt * -offset * 10, 0.0f);
        rig.scroll.Update(Frame());
        ASSERT_NEAR(rig.scroll.GetScrollOffset(), offset, 1e-3) << "frame " << frame;
        ASSERT_NEAR(rig.Top(), 100 + Displayed(offset, 200, 100), 1e-3);
    }
    EXPECT_NEAR(rig.Top(), 100, 0.01);

    // Past the bottom end the same, towards the maximum.
    ScrollRig bottom;
    bottom.Down(50);
    bottom.Move(56);
    bottom.Move(456); // offset 401: 201 past the end
    bottom.Up(456);
    bottom.scroll.Update(Frame());
    EXPECT_GT(bottom.scroll.GetDisplayedOffset(), 200);
    EXPECT_LT(bottom.scroll.GetDisplayedOffset(), 250);
    for (int frame = 0; frame < 180; ++frame)
        bottom.scroll.Update(Frame());
    EXPECT_NEAR(bottom.scroll.GetScrollOffset(), 200, 0.01);
    EXPECT_NEAR(bottom.children[9]->GetY(), 0, 0.01);
}

TEST(UIVerticalScrollContainerTest, AWheelNotchMovesTheTargetByFortyAndGlidesThereWithinAFifthOfASecond)
{
    ScrollRig rig;
    rig.Wheel(-1);
    EXPECT_FLOAT_EQ(rig.scroll.GetTargetOffset(), 40);
    int frames = 0;
    while (rig.scroll.GetScrollOffset() != rig.scroll.GetTargetOffset() && frames < 100)
    {
        rig.scroll.Update(Frame());
        ++frames;
        // Constant speed: five times the distance per second.
        if (rig.scroll.GetScrollOffset() != 40)
        {
            EXPECT_NEAR(rig.scroll.GetScrollOffset(), frames * 200 * Dt, 1e-3);
        }
    }
    EXPECT_LE(frames, 12);
    EXPECT_FLOAT_EQ(rig.scroll.GetScrollOffset(), 40);
    EXPECT_FLOAT_EQ(rig.Top(), 140);

    // +1 lowers the target by 40, towards the first child; the glide never
    // passes 0.
    rig.Wheel(1);
    EXPECT_FLOAT_EQ(rig.scroll.GetTargetOffset(), 0);
    rig.Wheel(1);
    EXPECT_FLOAT_EQ(rig.scroll.GetTargetOffset(), -40);
    for (int i = 0; i < 30; ++i)
        rig.scroll.Update(Frame());
    EXPECT_FLOAT_EQ(rig.scroll.GetScrollOffset(), 0);
    // Nor the end.
    for (int i = 0; i < 10; ++i)
        rig.Wheel(-1);
    for (int i = 0; i < 30; ++i)
        rig.scroll.Update(Frame());
    EXPECT_FLOAT_EQ(rig.scroll.GetScrollOffset(), 200);
}

TEST(UIVerticalScrollContainerTest, ShortContentRestsTopAligned)
{
    // 60 in a window of 100: the maximum is -40, so the offset is pulled
    // both ways and settles just below 0.
    ScrollRig rig(2);
    for (int i = 0; i < 60; ++i)
    {
        rig.scroll.Update(Frame());
        ASSERT_LE(rig.scroll.GetScrollOffset(), 0.0f);
    }
    EXPECT_GT(rig.scroll.GetScrollOffset(), -0.01f);
    EXPECT_NEAR(rig.Top(), 100, 0.01);

    // A wheel step glides to the negative maximum, then springs back.
    rig.Wheel(-1);
    int frames = 0;
    while (rig.scroll.GetScrollOffset() != rig.scroll.GetTargetOffset() && frames < 100)
    {
        rig.scroll.Update(Frame());
        ++frames;
    }
    EXPECT_FLOAT_EQ(rig.scroll.GetScrollOffset(), -40);
    for (int i = 0; i < 120; ++i)
        rig.scroll.Update(Frame());
    EXPECT_NEAR(rig.Top(), 100, 0.01);
}

TEST(UIVerticalScrollContainerTest, WithoutHeightTheShownOffsetStaysInRange)
{
    // The elastic ends are measured in heights: a container given no height
    // must not place its children at NaN.
    for (float move : {400.0f, -30.0f})
    {
        ScrollRig rig(10, 0.0f);
        rig.scroll.SetY(0);
        bool handled = false;
        rig.scroll.SetHeight(100);
        rig.scroll.OnPointerDown(50, 50, handled);
        rig.scroll.SetHeight(0);
        rig.Move(50 + move);
        rig.scroll.Update(Frame());
        const float d = rig.scroll.GetDisplayedOffset();
        EXPECT_FALSE(std::isnan(d));
        EXPECT_GE(d, 0.0f);
        EXPECT_LE(d, 300.0f); // the content is 300 high
        for (const auto& child : rig.children)
            EXPECT_TRUE(std::isfinite(child->GetY()));
    }
}

TEST(UIVerticalScrollContainerTest, DrawsOnlyChildrenThatReachIntoTheWindowInsideAScissorOneUnitLarger)
{
    FENMOOR_REQUIRE_DISPLAY();
    ZUITest::GLRig gl;
    ScrollRig rig;
    rig.scroll.SetX(10.7f);
    rig.scroll.SetY(20.2f);
    rig.scroll.SetWidth(100.6f);
    rig.scroll.Update(Frame());
    std::vector<std::array<int32_t, 4>> scissors;
    for (const auto& child : rig.children)
        child->onRender = [&](ZRenderer::IRenderer* renderer) {
            ASSERT_TRUE(renderer->IsScissorEnabled());
            std::array<int32_t, 4> box{};
            renderer->GetScissor(box[0], box[1], box[2], box[3]);
            scissors.push_back(box);
        };
    rig.log.clear();
    rig.scroll.Render(gl.GetRenderer());
    // The window runs from 20.2 to 120.2: children 0 to 3 reach into it
    // (the fourth from 0.2 to 30.2), the fifth ends below it.
    EXPECT_EQ(Events(rig.log, "render"), (Log{"c0.render", "c1.render", "c2.render", "c3.render"}));
    ASSERT_EQ(scissors.size(), 4u);
    EXPECT_EQ(scissors[0], (std::array<int32_t, 4>{10, 20, 101, 101}));
    EXPECT_FALSE(gl.GetRenderer()->IsScissorEnabled());

    // Scrolled by 61: the second child starts one unit above the window,
    // close enough to be drawn (and clipped); the sixth now reaches in.
    rig.Down(40);
    rig.Move(46);
    rig.Move(106);
    rig.scroll.Update(Frame());
    ASSERT_FLOAT_EQ(rig.scroll.GetScrollOffset(), 61);
    rig.log.clear();
    rig.scroll.Render(gl.GetRenderer());
    EXPECT_EQ(Events(rig.log, "render"),
              (Log{"c1.render", "c2.render", "c3.render", "c4.render", "c5.render"}));
}
