// Layer and layout slides of screens shown with their own transition: the
// axes they write, the easing in and out, the sound at the end of a show.
#include "ScreenRig.h"

#include "Framework/Entities/LevelLayerEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using FenmoorTest::MenuRig;
using FenmoorTest::MenuSketch;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    // Slides one layer or layout of screen B with the movement behaviour a test names, and checks
    // the offset each frame against a sine ease-in on show and a cosine ease-out on hide, both
    // over 15 frames. Start builds screens A and B, attaches the behaviour to B's layer or layout,
    // and makes A the initial screen; a false result means no display, and the test skips. Request
    // queues a push or pop and returns the frame it runs in, and RunTo counts frames from that
    // one. After a show the offset ends at rest, and after a hide it snaps back to rest.
    constexpr uint64_t A = 100;
    constexpr uint64_t B = 200;
    // Float pi, used to build the expected easing values in the assertions.
    constexpr float Pi = 3.1415927f;

    class UiScreenLayerAnimationTest : public testing::Test
    {
    protected:
        void SetUp() override { FENMOOR_REQUIRE_DISPLAY(); }

        // Screen B with the behaviour on its layer (or layout), A shown.
        bool Start(const char* name, DB::Properties properties, bool onLayer = true, bool camera = false)
        {
            MenuSketch menu;
            // Only the screen-sized slide needs a camera, because it reads the layer's view
            // rectangle.
            if (camera)
                menu.AddCamera(320.0f, 240.0f, 0.1f);
            menu.AddScreen(A);
            menu.AddScreen(B);
            // The behaviour gets id B+6; the tests then read the animated layer as B+1.
            menu.AddBehaviour(B, B + 6, name, std::move(properties), onLayer);
            menu.AddBehaviour(MenuSketch::Main, 15, "UiInitialScreenBehaviour", {{"screen", std::to_string(A)}});
            return m_Rig.StartMenu(menu);
        }

        // Runs the request and k frames after its own.
        int Request(std::function<void(App::UiScreenManager&)> request)
        {
            m_Rig.Request(std::move(request));
            // FrameCount() + 1 is the frame in which the queued request runs, and every expected
            // frame below counts from it.
            return m_Rig.FrameCount() + 1;
        }
        // RunTo(in, 15) advances until FrameCount() equals in + 15, the frame a 15-frame slide
        // ends in, whatever frames have already run.
        void RunTo(int f0, int n) { m_Rig.Frames(f0 + n - m_Rig.FrameCount()); }
        App::LevelLayoutEntity* L(uint64_t id) const { return m_Rig.Layout(id); }

        MenuRig m_Rig;
    };
}

TEST_F(UiScreenLayerAnimationTest, ALayerSlideOnOneAxisLeavesTheOtherAloneAndSoundsAtTheEndOfAShow)
{
    if (!Start("UiScreenLayerMoveAnimation", {{"moveY", "200"}, {"onEndSound", "slid"}}))
        GTEST_SKIP() << "no X display";
    App::LevelLayerEntity* layer = m_Rig.Layer(B + 1);
    layer->SetOffset(37.0f, 0.0f); // as a horizontal scroll would
    const int in = Request([this](App::UiScreenManager& m) { m.Push(L(B), -1); });
    RunTo(in, 1);
    // At step 1 of 15 the show sits at 200 × (1 − sin(π/30)), about 179.1, so it starts near the
    // full amount and moves fastest first.
    EXPECT_NEAR(layer->GetOffset().y, 200.0f * (1.0f - std::sin(Pi / 30.0f)), 0.01f);
    EXPECT_EQ(layer->GetOffset().x, 37.0f);
    RunTo(in, 14);
    EXPECT_TRUE(m_Rig.Sounds("slid").empty());
    RunTo(in, 15);
    EXPECT_EQ(layer->GetOffset(), b2Vec2(37.0f, 0.0f));
    EXPECT_EQ(m_Rig.SoundFrames("slid"), std::vector<int>{in + 15});

    const int out = Request([](App::UiScreenManager& m) { m.Pop(-1); });
    RunTo(out, 1);
    // At step 1 the hide is only about 200 × (1 − cos(π/30)), about 1.09 out, so the tolerance is
    // tighter than the show's.
    EXPECT_NEAR(layer->GetOffset().y, 200.0f * (1.0f - std::cos(Pi / 30.0f)), 0.001f) << "leaves slowly";
    RunTo(out, 14);
    // At step 14 the hide is about 200 × (1 − cos(14π/30)), about 179.1, close to the full slide.
    EXPECT_NEAR(layer->GetOffset().y, 200.0f * (1.0f - std::cos(14.0f / 15.0f * Pi / 2.0f)), 0.01f);
    RunTo(out, 15);
    EXPECT_EQ(layer->GetOffset(), b2Vec2(37.0f, 0.0f)) << "back at rest once hidden";
    EXPECT_EQ(m_Rig.Sounds("slid").size(), 1u) << "only the end of a show sounds";
}

TEST_F(UiScreenLayerAnimationTest, ALayerSlideOfNothingNeverTouchesTheOffsetButStillSounds)
{
    // 1e-44 is a nonzero float too small to count as movement, so the offset set below is never
    // written.
    if (!Start("UiScreenLayerMoveAnimation", {{"moveX", "1e-44"}, {"onEndSound", "slid"}}))
        GTEST_SKIP() << "no X display";
    App::LevelLayerEntity* layer = m_Rig.Layer(B + 1);
    layer->SetOffset(5.0f, 6.0f);
    const int in = Request([this](App::UiScreenManager& m) { m.Push(L(B), -1); });
    RunTo(in, 15);
    EXPECT_EQ(layer->GetOffset(), b2Vec2(5.0f, 6.0f)) << "a tiny amount counts as none";
    EXPECT_EQ(m_Rig.SoundFrames("slid"), std::vector<int>{in + 15});
}

TEST_F(UiScreenLayerAnimationTest, AScreenSizedSlideCountsInViewWidths)
{
    if (!Start("UiScreenLayerMoveAnimation", {{"moveX", "-1"}, {"moveScreenSize", "1"}}, true, true))
        GTEST_SKIP() << "no X display";
    App::LevelLayerEntity* layer = m_Rig.Layer(B + 1);
    const b2AABB view = layer->GetViewRect();
    const float width = view.upperBound.x - view.lowerBound.x;
    // The eased value checked below is only meaningful if the view is reasonably wide.
    ASSERT_GT(width, 100.0f);
    Request([this](App::UiScreenManager& m) { m.Push(L(B), -1); });
    // This frame runs the push request.
    m_Rig.Frames(1);
    // Begin puts it one view width to the left; the first update eases it in.
    m_Rig.Frames(1);
    EXPECT_NEAR(layer->GetOffset().x, -width * (1.0f - std::sin(Pi / 30.0f)), 0.01f);
    EXPECT_EQ(layer->GetOffset().y, 0.0f);
}

TEST_F(UiScreenLayerAnimationTest, ALayoutSlideWritesBothAxesOfTheLayout)
{
    if (!Start("UiScreenLayoutMoveAnimation", {{"moveX", "100"}}, false))
        GTEST_SKIP() << "no X display";
    App::LevelLayoutEntity* layout = L(B);
    const int in = Request([this](App::UiScreenManager& m) { m.Push(L(B), -1); });
    RunTo(in, 1);
    EXPECT_NEAR(layout->GetOffset().x, 100.0f * (1.0f - std::sin(Pi / 30.0f)), 0.01f);
    // The y value is set by hand to show that the next layout update writes y back as well.
    layout->SetOffset(b2Vec2(layout->GetOffset().x, 9.0f));
    RunTo(in, 2);
    EXPECT_EQ(layout->GetOffset().y, 0.0f) << "no per-axis test for layouts";
    RunTo(in, 15);
    EXPECT_EQ(layout->GetOffset(), b2Vec2(0.0f, 0.0f));
    const int out = Request([](App::UiScreenManager& m) { m.Pop(-1); });
    RunTo(out, 8);
    EXPECT_NEAR(layout->GetOffset().x, 100.0f * (1.0f - std::cos(8.0f / 15.0f * Pi / 2.0f)), 0.01f);
    RunTo(out, 15);
    EXPECT_EQ(layout->GetOffset(), b2Vec2(0.0f, 0.0f));
}
