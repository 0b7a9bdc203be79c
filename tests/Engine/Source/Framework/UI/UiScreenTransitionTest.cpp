// The transitions between screens in the running game: how long each lasts,
// where it puts the screens frame by frame and at its end, and who hears of
// it.
#include "ScreenRig.h"

#include "Framework/Components/CameraComponent.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/UiEasing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using FenmoorTest::MenuRig;
using FenmoorTest::MenuSketch;
using Strings = std::vector<std::string>;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    // Screen layout ids. Each screen's layer is id + 1, which is where the layer logs and
    // animations are read.
    constexpr uint64_t A = 100;
    constexpr uint64_t B = 200;
    // Swipe offsets below use sin(Pi / 30) = sin((1/15) * Pi / 2): the ease-out value after the
    // first of 15 frames.
    constexpr float Pi = 3.1415927f;

    class UiScreenTransitionTest : public testing::Test
    {
    protected:
        void SetUp() override { FENMOOR_REQUIRE_DISPLAY(); }

        // With A as the initial screen, if given.
        bool Start(MenuSketch& menu, bool initialA = true)
        {
            if (initialA)
                menu.AddBehaviour(MenuSketch::Main, 15, "UiInitialScreenBehaviour", {{"screen", std::to_string(A)}});
            if (!m_Rig.StartMenu(menu))
                return false;
            // Clears the shows from start-up so that logs hold only the request's events.
            m_Rig.Log().Clear();
            return true;
        }

        int Request(std::function<void(App::UiScreenManager&)> request)
        {
            m_Rig.Request(std::move(request));
            // The request runs in the next frame, f0. With FrameCount() at 10, f0 is 11, and
            // RunTo(f0, 1) runs 2 frames to reach frame 12.
            return m_Rig.FrameCount() + 1;
        }

        App::LevelLayoutEntity* L(uint64_t id) const { return m_Rig.Layout(id); }

        // Frames until the frame of the request's frame + n has run.
        void RunTo(int f0, int n) { m_Rig.Frames(f0 + n - m_Rig.FrameCount()); }

        MenuRig m_Rig;
    };
}

TEST_F(UiScreenTransitionTest, TheCustomTransitionLastsAsLongAsTheLongestLayerAnimation)
{
    MenuSketch menu;
    menu.AddScreen(A);
    // The true argument and the layer-keyed logs (A + 1, B + 1) show these animations living on
    // the screen's layer.
    menu.AddBehaviour(A, A + 5, "RecordingLayerAnimation", {{"hideDuration", "0.1"}}, true);
    menu.AddScreen(B);
    menu.AddBehaviour(B, B + 5, "RecordingLayerAnimation", {{"showDuration", "0.6"}}, true);
    menu.AddBehaviour(B, B + 6, "UiScreenLayerFadeAnimation", {}, true);
    if (!Start(menu))
        GTEST_SKIP() << "no X display";
    const int f0 = Request([this](App::UiScreenManager& m) { m.Push(L(B), -1); });
    RunTo(f0, 1);
    EXPECT_EQ(m_Rig.Log().Of(A + 1), (Strings{"willHide", "beginHide", "hide"}));
    EXPECT_EQ(m_Rig.Log().Of(B + 1), (Strings{"willShow", "beginShow", "show"}));
    // B's show lasts 0.6 s, 36 frames at 1/60 s, so after one frame the fade's alpha is 1/36.
    EXPECT_NEAR(m_Rig.Layer(B + 1)->GetAlpha(), 1.0f / 36.0f, 1e-5f);
    RunTo(f0, 18);
    EXPECT_NEAR(m_Rig.Layer(B + 1)->GetAlpha(), 0.5f, 1e-5f);
    EXPECT_TRUE(L(A)->IsVisible()) << "the outgoing screen shows while it animates";
    RunTo(f0, 35);
    EXPECT_TRUE(m_Rig.Log().Frames(B, "didShow").empty());
    RunTo(f0, 36);
    EXPECT_EQ(m_Rig.Log().Frames(B, "didShow"), std::vector<int>{f0 + 36});
    // A's shorter hide also reports its end only in the transition's last frame.
    EXPECT_EQ(m_Rig.Log().Frames(A + 1, "endHide"), std::vector<int>{f0 + 36});
    EXPECT_EQ(m_Rig.Layer(B + 1)->GetAlpha(), 1.0f);
    EXPECT_FALSE(L(A)->IsVisible());
    EXPECT_TRUE(m_Rig.Manager()->IsIdle());
}

TEST_F(UiScreenTransitionTest, TheOutgoingScreensHideAnimationLengthensTheCustomTransition)
{
    MenuSketch menu;
    menu.AddScreen(A);
    // Just under 30 frames, so float sums of frame times cannot land on it.
    menu.AddBehaviour(A, A + 5, "RecordingLayerAnimation", {{"hideDuration", "0.49"}}, true);
    menu.AddScreen(B);
    if (!Start(menu))
        GTEST_SKIP() << "no X display";
    const int f0 = Request([this](App::UiScreenManager& m) { m.Push(L(B), -1); });
    RunTo(f0, 29);
    EXPECT_TRUE(L(A)->IsVisible()) << "still animating out";
    EXPECT_TRUE(m_Rig.Log().Frames(A, "didHide").empty());
    EXPECT_FALSE(m_Rig.Manager()->IsIdle());
    RunTo(f0, 30);
    EXPECT_EQ(m_Rig.Log().Frames(A + 1, "endHide"), std::vector<int>{f0 + 30});
    EXPECT_EQ(m_Rig.Log().Frames(A, "didHide"), std::vector<int>{f0 + 30});
    EXPECT_EQ(m_Rig.Log().Frames(B, "didShow"), std::vector<int>{f0 + 30});
    EXPECT_FALSE(L(A)->IsVisible());
}

TEST_F(UiScreenTransitionTest, ACustomTransitionWithoutLayerAnimationsOnlyShowsAndHidesAtItsEnds)
{
    MenuSketch menu;
    menu.AddScreen(A);
    menu.AddScreen(B);
    if (!Start(menu))
        GTEST_SKIP() << "no X display";
    // With no layer animations the custom transition still lasts 15 frames.
    const int f0 = Request([this](App::UiScreenManager& m) { m.Push(L(B), -1); });
    RunTo(f0, 14);
    EXPECT_TRUE(L(A)->IsVisible());
    EXPECT_TRUE(L(B)->IsVisible());
    // Both screens are visible and neither moves during that time.
    EXPECT_EQ(L(B)->GetOffset(), b2Vec2(0.0f, 0.0f));
    EXPECT_FALSE(m_Rig.Manager()->IsIdle());
    RunTo(f0, 15);
    EXPECT_FALSE(L(A)->IsVisible());
    EXPECT_EQ(m_Rig.Log().Frames(B, "didShow"), std::vector<int>{f0 + 15});
    EXPECT_TRUE(m_Rig.Manager()->IsIdle());
}

TEST_F(UiScreenTransitionTest, ALayerFadeFollowsTheProgressInAndOut)
{
    MenuSketch menu;
    menu.AddScreen(A);
    menu.AddScreen(B);
    menu.AddBehaviour(B, B + 6, "UiScreenLayerFadeAnimation", {}, true);
    if (!Start(menu))
        GTEST_SKIP() << "no X display";
    App::LevelLayerEntity* layer = m_Rig.Layer(B + 1);
    const int in = Request([this](App::UiScreenManager& m) { m.Push(L(B), -1); });
    for (int k = 1; k <= 14; ++k)
    {
        RunTo(in, k);
        // Alpha tracks the progress k / 15, for example 14/15 after 14 frames.
        EXPECT_NEAR(layer->GetAlpha(), float(k) / 15.0f, 1e-5f) << k;
    }
    RunTo(in, 15);
    EXPECT_EQ(layer->GetAlpha(), 1.0f);
    EXPECT_EQ(m_Rig.Log().Frames(B, "didShow"), std::vector<int>{in + 15});

    const int out = Request([](App::UiScreenManager& m) { m.Pop(-1); });
    RunTo(out, 5);
    // Popping runs the fade backwards: 1 - 5/15 after 5 frames.
    EXPECT_NEAR(layer->GetAlpha(), 1.0f - 5.0f / 15.0f, 1e-5f);
    RunTo(out, 15);
    EXPECT_EQ(layer->GetAlpha(), 0.0f) << "transparent until a show sets it again";
}

TEST_F(UiScreenTransitionTest, ALayerAnimationThatRaisesTheProgressMakesEveryoneJumpAhead)
{
    MenuSketch menu;
    menu.AddScreen(A);
    menu.AddScreen(B);
    // The recorder raises the shared progress to 0.5 within its first frame.
    menu.AddBehaviour(B, B + 5, "RecordingLayerAnimation", {{"raiseTo", "0.5"}}, true);
    menu.AddBehaviour(B, B + 6, "UiScreenLayerFadeAnimation", {}, true);
    if (!Start(menu))
        GTEST_SKIP() << "no X display";
    const int f0 = Request([this](App::UiScreenManager& m) { m.Push(L(B), -1); });
    RunTo(f0, 1);
    EXPECT_EQ(m_Rig.Layer(B + 1)->GetAlpha(), 0.5f) << "the second pass gave the fade the raised progress";
    auto* recorder = m_Rig.Layer(B + 1)->FindComponent<FenmoorTest::RecordingLayerAnimation>();
    ASSERT_NE(recorder, nullptr);
    ASSERT_EQ(recorder->progresses.size(), 2u);
    EXPECT_NEAR(recorder->progresses[0], 1.0f / 15.0f, 1e-6f);
    // The recorder was called twice in one frame: once at 1/15, then again at the raised 0.5.
    EXPECT_EQ(recorder->progresses[1], 0.5f);
    // The clock jumped to half-way: done in half the frames.
    RunTo(f0, 9);
    EXPECT_EQ(m_Rig.Log().Frames(B, "didShow").size(), 1u);
    EXPECT_LE(m_Rig.Log().Frames(B, "didShow")[0], f0 + 9);
    // The remaining half of 15 frames is 7.5, so didShow lands in frame f0 + 8 or f0 + 9.
    EXPECT_GE(m_Rig.Log().Frames(B, "didShow")[0], f0 + 8);
}

TEST_F(UiScreenTransitionTest, SwipesAndCustomTransitionsTellTheScreensListenersAtStartAndEnd)
{
    MenuSketch menu;
    menu.AddScreen(A);
    // A's listener is on the layout and is logged under A; B's is on its layer and logged under B
    // + 1.
    menu.AddBehaviour(A, A + 7, "RecordingTransitionListener");
    // B is 800 wide, so the swipe travels 800 instead of A's 640.
    menu.AddScreen(B, {}, 800.0f);
    menu.AddBehaviour(B, B + 7, "RecordingTransitionListener", {}, true);
    if (!Start(menu))
        GTEST_SKIP() << "no X display";
    for (const int type : {1, -1})
    {
        SCOPED_TRACE(type);
        m_Rig.Log().Clear();
        // Type 1 is a swipe and -1 the custom transition. Both tell the listeners in their first
        // and last frames.
        const int f0 = Request([this, type](App::UiScreenManager& m) { m.Push(L(B), type); });
        RunTo(f0, 1);
        if (type == 1)
            EXPECT_NEAR(L(B)->GetOffset().x, 800.0f * (1.0f - std::sin(Pi / 30.0f)), 0.01f)
                << "the wider screen's width for both";
        RunTo(f0, 15);
        EXPECT_EQ(m_Rig.Log().Frames(A, "outStarted"), std::vector<int>{f0 + 1});
        EXPECT_EQ(m_Rig.Log().Frames(B + 1, "inStarted"), std::vector<int>{f0 + 1});
        EXPECT_EQ(m_Rig.Log().Frames(A, "outFinished"), std::vector<int>{f0 + 15});
        EXPECT_EQ(m_Rig.Log().Frames(B + 1, "inFinished"), std::vector<int>{f0 + 15});
        const int back = Request([type](App::UiScreenManager& m) { m.Pop(type); });
        RunTo(back, 1);
        if (type == 1)
            EXPECT_NEAR(L(A)->GetOffset().x, -800.0f * (1.0f - std::sin(Pi / 30.0f)), 0.01f)
                << "back: the old screen comes in from the left";
        RunTo(back, 15);
        EXPECT_EQ(L(A)->GetOffset(), b2Vec2(0.0f, 0.0f));
    }
}

TEST_F(UiScreenTransitionTest, ASwipeOntoAnEmptyStackMovesOnlyTheIncomingScreen)
{
    MenuSketch menu;
    menu.AddScreen(A);
    // No initial screen, so the push lands on an empty stack.
    if (!Start(menu, false))
        GTEST_SKIP() << "no X display";
    const int f0 = Request([this](App::UiScreenManager& m) { m.Push(L(A), 1); });
    RunTo(f0, 1);
    EXPECT_NEAR(L(A)->GetOffset().x, 640.0f * (1.0f - std::sin(Pi / 30.0f)), 0.01f);
    // Nothing is moved out; the main layout stays put.
    EXPECT_EQ(L(MenuSketch::Main)->GetOffset(), b2Vec2(0.0f, 0.0f));
    RunTo(f0, 15);
    EXPECT_EQ(m_Rig.Log().Frames(A, "didShow"), std::vector<int>{f0 + 15});
}

TEST_F(UiScreenTransitionTest, SwipesAndModalSlidesCrossTheCamerasViewWhenItIsLargerThanTheScreens)
{
    constexpr uint64_t BCamera = 250;
    MenuSketch menu;
    menu.AddScreen(A);
    // B sees through a camera of its own, zoomed out so that its view is
    // larger than the 640 x 480 screens.
    menu.AddScreen(B, {}, 640.0f, 480.0f, {{"mainCamera", std::to_string(BCamera)}});
    // Zoom 0.05 makes B's camera view larger than the 640 x 480 screen.
    menu.sketch.AddInstance(BCamera, B + 1, {{"x", "0"}, {"y", "0"}, {"zoom", "0.05"}}, 4);
    if (!Start(menu))
        GTEST_SKIP() << "no X display";
    ASSERT_NE(L(B)->GetCamera(), nullptr);
    const b2AABB view = L(B)->GetCamera()->GetViewRect(nullptr);
    const float width = view.upperBound.x - view.lowerBound.x;
    const float height = view.upperBound.y - view.lowerBound.y;
    ASSERT_GT(width, 640.0f);
    ASSERT_GT(height, 480.0f);

    const int swipe = Request([this](App::UiScreenManager& m) { m.Push(L(B), 1); });
    RunTo(swipe, 1);
    EXPECT_NEAR(L(B)->GetOffset().x, width * (1.0f - std::sin(Pi / 30.0f)), 0.01f);
    // Both screens move by the camera view's width, not the screen's.
    EXPECT_NEAR(L(A)->GetOffset().x, -width * std::sin(Pi / 30.0f), 0.01f);
    RunTo(swipe, 15);
    // Pop(0) returns B without animation so the modal push starts from A alone.
    const int back = Request([](App::UiScreenManager& m) { m.Pop(0); });
    RunTo(back, 1);

    const int modal = Request([this](App::UiScreenManager& m) { m.PushModal(L(B)); });
    RunTo(modal, 1);
    // The modal slide uses the view's height.
    EXPECT_NEAR(L(B)->GetOffset().y, -height * (1.0f - std::sin(Pi / 30.0f)), 0.01f);
}

TEST_F(UiScreenTransitionTest, ModalScreensSlideUpAndDownAndOnlyTheMovingOneIsTold)
{
    MenuSketch menu;
    menu.AddScreen(A);
    menu.AddBehaviour(A, A + 7, "RecordingTransitionListener");
    menu.AddScreen(B);
    menu.AddBehaviour(B, B + 7, "RecordingTransitionListener");
    if (!Start(menu))
        GTEST_SKIP() << "no X display";
    auto& log = m_Rig.Log();
    const int in = Request([this](App::UiScreenManager& m) { m.PushModal(L(B)); });
    RunTo(in, 1);
    EXPECT_NEAR(L(B)->GetOffset().y, -480.0f * (1.0f - std::sin(Pi / 30.0f)), 0.01f);
    // A is hidden in the first frame although it does not move.
    EXPECT_FALSE(L(A)->IsVisible()) << "the still screen keeps its will-hide";
    RunTo(in, 15);
    EXPECT_EQ(L(B)->GetOffset(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(log.Of(A), (Strings{"willHide"}));
    EXPECT_EQ(log.Of(B), (Strings{"willShow", "inStarted", "inFinished", "didShow"}));
    EXPECT_TRUE(m_Rig.Manager()->IsIdle());

    log.Clear();
    const int out = Request([](App::UiScreenManager& m) { m.PopModal(); });
    RunTo(out, 1);
    // The dismissal eases in: 480 * (1 - cos(Pi / 30)) after one frame.
    EXPECT_NEAR(L(B)->GetOffset().y, -480.0f * (1.0f - std::cos(Pi / 30.0f)), 0.001f) << "eased in";
    EXPECT_TRUE(L(B)->IsVisible());
    RunTo(out, 15);
    EXPECT_EQ(L(B)->GetOffset(), b2Vec2(0.0f, 0.0f));
    EXPECT_FALSE(L(B)->IsVisible());
    EXPECT_EQ(log.Of(B), (Strings{"willHide", "outStarted", "outFinished", "didHide"}));
    // A, which never moves, hears only willShow and no transition events.
    EXPECT_EQ(log.Of(A), (Strings{"willShow"}));
}

TEST_F(UiScreenTransitionTest, EdgeScreensPushTheRestAsideAndBringItBackExactly)
{
    constexpr uint64_t E = 300;
    struct Case
    {
        int type;
        b2Vec2 target;
    };
    // The edge screen is 200 x 150; the others move by its size away from
    // its edge.
    const std::vector<Case> cases = {{2, b2Vec2(200.0f, 0.0f)}, {3, b2Vec2(-200.0f, 0.0f)}, {4, b2Vec2(0.0f, -150.0f)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        // Each case builds its own rig and sketch, so no state carries over between edge types.
        MenuRig rig;
        MenuSketch menu;
        menu.AddScreen(A);
        menu.AddBehaviour(A, A + 7, "RecordingTransitionListener");
        menu.AddScreen(E, {}, 200.0f, 150.0f);
        menu.AddBehaviour(E, E + 7, "RecordingTransitionListener");
        menu.AddBehaviour(MenuSketch::Main, 15, "UiInitialScreenBehaviour", {{"screen", std::to_string(A)}});
        if (!rig.StartMenu(menu))
            GTEST_SKIP() << "no X display";
        rig.Log().Clear();
        App::LevelLayoutEntity* a = rig.Layout(A);
        App::LevelLayoutEntity* e = rig.Layout(E);
        App::LevelLayoutEntity* main = rig.Layout(MenuSketch::Main);
        const int type = c.type;
        rig.Request([e, type](App::UiScreenManager& m) { m.Push(e, type); });
        // Covers the request's frame and one more.
        rig.Frames(2);
        // The edge screen stays exactly one size away from A while A moves.
        EXPECT_EQ(e->GetOffset(), -c.target + rig.Layout(A)->GetOffset());
        rig.Frames(7);
        const b2Vec2 half = main->GetOffset();
        EXPECT_GT(half.Length(), 0.5f * c.target.Length()) << "eased out: more than half-way at half time";
        // A and the main layout move together.
        EXPECT_EQ(a->GetOffset(), half);
        EXPECT_EQ(e->GetOffset(), half - c.target);
        // Frame 16 in all: the 15-frame transition has ended.
        rig.Frames(7);
        EXPECT_TRUE(rig.Manager()->IsIdle());
        EXPECT_TRUE(a->IsVisible()) << "the outgoing screen stays on view, displaced";
        EXPECT_EQ(a->GetOffset(), c.target);
        EXPECT_EQ(main->GetOffset(), c.target);
        EXPECT_EQ(e->GetOffset(), b2Vec2(0.0f, 0.0f));
        EXPECT_EQ(rig.Log().Of(A), (Strings{"willHide", "didHide"}));
        EXPECT_EQ(rig.Log().Of(E), (Strings{"willShow", "didShow"})) << "no transition listener is told";

        rig.Request([type](App::UiScreenManager& m) { m.Pop(type); });
        // The pop also completes within 16 frames and restores A and the main layout to zero
        // offset.
        rig.Frames(16);
        EXPECT_TRUE(rig.Manager()->IsIdle());
        EXPECT_EQ(a->GetOffset(), b2Vec2(0.0f, 0.0f));
        EXPECT_EQ(main->GetOffset(), b2Vec2(0.0f, 0.0f));
        EXPECT_EQ(e->GetOffset(), -c.target) << "slid back out past its edge";
        EXPECT_TRUE(a->IsVisible());
    }
}
