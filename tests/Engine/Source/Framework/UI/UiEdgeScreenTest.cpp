// Edge panels in the running game: the main layout (400 x 400, one window
// pixel per unit) carries the container and a left panel 100 units wide
// that opens by dragging, flicking and the move button, closes by a tap
// beside it or the cancel action, takes and gives back the focus and hears
// once each that it has opened and that it closes; a right panel alone,
// closed by a tap beside it; and with a right panel 200 units wide beside
// the left one, drags on either side follow the finger.
#include "ButtonRig.h"

#include "Framework/Behaviours/BehaviourComponentRegistry.h"
#include "Framework/Behaviours/InputHelper.h"
#include "Framework/Components/SpriteComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/UI/Edge/IUiEdgeScreenObserver.h"
#include "Framework/UI/Edge/UiEdgeScreenContainer.h"
#include "ZEngine/Input/InputCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using FenmoorTest::Behaviour;
using FenmoorTest::ButtonMenu;
using FenmoorTest::ButtonRig;
using FenmoorTest::MenuSketch;
using Strings = std::vector<std::string>;

namespace
{
    constexpr uint64_t Panel = 50;          // layout, layer 51
    constexpr uint64_t PanelButton = 1000;  // the panel's initial focus
    constexpr uint64_t ScreenButton = 1100; // focus when the panel has closed
    constexpr uint64_t Hint = 1200;         // fades as the panel opens
    constexpr uint64_t Opener = 1300;       // move button, move -1
    constexpr float W = 100.0f;
    constexpr float Y = 200.0f;

    // "RecordingEdgeObserver": writes "edgeDidShow" and "edgeWillHide" into
    // the screen log under its panel's id.
    class RecordingEdgeObserver : public App::BehaviourComponent<App::LevelLayoutEntity>,
                                  public App::IUiEdgeScreenObserver
    {
    public:
        RecordingEdgeObserver(App::Runtime* runtime, App::LevelLayoutEntity* owner, App::SharedBehaviourData* data)
            : BehaviourComponent<App::LevelLayoutEntity>(runtime, owner, data)
        {
        }
        void OnEdgeScreenDidShow() override { Record("edgeDidShow"); }
        void OnEdgeScreenWillHide() override { Record("edgeWillHide"); }

    private:
        void Record(const char* what)
        {
            FenmoorTest::ScreenEventLog::Get().Record(GetOwner()->GetId().GetValue(), what);
        }
    };

    class UiEdgeScreenTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            App::BehaviourComponentRegistry::Get().Register(
                "RecordingEdgeObserver",
                App::CreateBehaviourComponentFactory<App::LevelLayoutEntity, RecordingEdgeObserver>());
            ButtonMenu menu;
            menu.AddPlainLayout(Panel, W, 400.0f);
            menu.AddBehaviour(Panel, 60, "UiEdgeScreen", {{"initialFocus", std::to_string(PanelButton)}});
            menu.AddBehaviour(Panel, 61, "RecordingEdgeObserver");
            menu.AddButton(PanelButton, Panel + 1, 50.0f, 200.0f, 40.0f, 40.0f,
                           {Behaviour(PanelButton + 1, "UiButtonBehaviour")});
            menu.AddBehaviour(MenuSketch::Main, 30, "UiEdgeScreenContainer",
                              {{"leftScreen", std::to_string(Panel)},
                               {"focusFromLeft", std::to_string(ScreenButton)}});
            menu.AddButton(ScreenButton, MenuSketch::MainLayer, 300.0f, 350.0f, 40.0f, 40.0f,
                           {Behaviour(ScreenButton + 1, "UiButtonBehaviour")});
            menu.AddButton(Hint, MenuSketch::MainLayer, 200.0f, 350.0f, 40.0f, 40.0f,
                           {Behaviour(Hint + 1, "UiEdgeScreenFade")});
            menu.AddButton(Opener, MenuSketch::MainLayer, 350.0f, 50.0f, 40.0f, 40.0f,
                           {Behaviour(Opener + 1, "UiButtonBehaviour"),
                            Behaviour(Opener + 2, "UiEdgeScreenMoveButton", {{"move", "-1"}})});
            if (!m_Rig.StartButtons(menu))
                GTEST_SKIP() << "no X display";
            m_Container = m_Rig.Layout(MenuSketch::Main)->FindComponent<App::UiEdgeScreenContainer>();
            ASSERT_NE(m_Container, nullptr);
        }

        void Drag(float x, float dx, int holdFrames, bool release = true)
        {
            m_Rig.PressAt(1, x, Y);
            m_Rig.Frames(1);
            m_Rig.MoveTo(1, x + dx, Y);
            m_Rig.Frames(holdFrames);
            if (release)
            {
                m_Rig.ReleaseAt(1, x + dx, Y);
                m_Rig.Frames(1);
            }
        }

        void Open()
        {
            m_Container->Move(-1.0f);
            m_Rig.Frames(15);
            ASSERT_EQ(m_Container->GetOffset(), -1.0f);
        }

        ButtonRig m_Rig;
        App::UiEdgeScreenContainer* m_Container = nullptr;
    };
}

TEST_F(UiEdgeScreenTest, ShortDragsDoNothingLongerOnesTakeHold)
{
    Drag(200.0f, 10.0f, 20);
    m_Rig.Frames(5);
    EXPECT_EQ(m_Container->GetOffset(), 0.0f);
    EXPECT_FALSE(m_Rig.Layout(Panel)->IsVisible());

    Drag(200.0f, 16.0f, 20, false);
    EXPECT_FLOAT_EQ(m_Container->GetOffset(), -1.0f / W);
    EXPECT_TRUE(m_Rig.Layout(Panel)->IsVisible());
    EXPECT_TRUE(m_Rig.Layout(MenuSketch::Main)->IsPaused()) << "the screen freezes while a panel shows";
}

TEST_F(UiEdgeScreenTest, HalfwayAndReleasedThePanelSlidesOpenAndTakesTheFocus)
{
    Drag(100.0f, 15.0f + 0.5f * W, 20, false);
    ASSERT_FLOAT_EQ(m_Container->GetOffset(), -0.5f);
    EXPECT_FLOAT_EQ(m_Rig.Object(Hint)->GetSpriteComponent()->GetAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(m_Rig.Layout(MenuSketch::Main)->GetOffset().x, 0.5f * W);
    EXPECT_FLOAT_EQ(m_Rig.Layout(Panel)->GetOffset().x, -0.5f * W);
    m_Rig.ReleaseAt(1, 100.0f + 15.0f + 0.5f * W, Y);
    // 0.5 of an offset at 5 a second: 0.1 s, six frames.
    m_Rig.Frames(6);
    EXPECT_FLOAT_EQ(m_Container->GetOffset(), -1.0f);
    EXPECT_EQ(m_Rig.Helper()->GetFocus(), m_Rig.Object(PanelButton));
    EXPECT_EQ(m_Rig.Object(Hint)->GetSpriteComponent()->GetAlpha(), 0.0f);
    EXPECT_FALSE(m_Rig.Layout(Panel)->IsPaused());
}

TEST_F(UiEdgeScreenTest, ASlowShortDragGoesOnTheWayThePointersLastStepWent)
{
    // A third of the panel, held past the flick time: neither half-way nor
    // a flick, so the step of the release decides.
    struct Case
    {
        float lastStep;
        float offset;
    };
    for (const Case c : {Case{-2.0f, 0.0f}, Case{2.0f, -1.0f}})
    {
        SCOPED_TRACE(c.lastStep);
        const float x = 100.0f + 15.0f + 0.3f * W;
        Drag(100.0f, x - 100.0f, 20, false);
        ASSERT_FLOAT_EQ(m_Container->GetOffset(), -0.3f);
        m_Rig.ReleaseAt(1, x + c.lastStep, Y);
        m_Rig.Frames(20);
        EXPECT_EQ(m_Container->GetOffset(), c.offset);
    }
}

TEST_F(UiEdgeScreenTest, AQuickFlickOpens)
{
    Drag(100.0f, 30.0f, 3);
    m_Rig.Frames(15);
    EXPECT_EQ(m_Container->GetOffset(), -1.0f);
}

TEST_F(UiEdgeScreenTest, ATapBesideTheOpenPanelClosesItAndTheFocusReturns)
{
    Open();
    m_Rig.Click(1, W + 17.0f, Y); // the slide starts in the press's frame
    m_Rig.Frames(9);
    EXPECT_LT(m_Container->GetOffset(), 0.0f) << "0.2 s: twelve frames";
    m_Rig.Frames(2);
    EXPECT_EQ(m_Container->GetOffset(), 0.0f);
    EXPECT_EQ(m_Rig.Helper()->GetFocus(), m_Rig.Object(ScreenButton));
    EXPECT_FALSE(m_Rig.Layout(Panel)->IsVisible());
    EXPECT_FALSE(m_Rig.Layout(MenuSketch::Main)->IsPaused());
}

TEST_F(UiEdgeScreenTest, ThePanelHearsOnceThatItHasOpenedAndOnceThatItCloses)
{
    Open();
    m_Rig.Frames(10);
    m_Container->Move(0.0f);
    m_Rig.Frames(15);
    ASSERT_EQ(m_Container->GetOffset(), 0.0f);
    EXPECT_EQ(m_Rig.Log().Of(Panel), (Strings{"edgeDidShow", "edgeWillHide"}));
}

TEST_F(UiEdgeScreenTest, TheCancelActionCloses)
{
    Open();
    m_Rig.Tap(ZEngine::Keys::Escape);
    m_Rig.Frames(15);
    EXPECT_EQ(m_Container->GetOffset(), 0.0f);
}

TEST_F(UiEdgeScreenTest, PastThePanelWidthTheDragStretches)
{
    Drag(20.0f, 15.0f + 2.0f * W, 3, false);
    EXPECT_NEAR(m_Container->GetOffset(), -1.0f - 0.4f * std::log(2.0f), 1e-4f);
    m_Rig.MoveTo(1, 20.0f + 15.0f + 40.0f * W, Y);
    m_Rig.Frames(1);
    EXPECT_NEAR(m_Container->GetOffset(), -1.0f - 0.4f * std::log(10.0f), 1e-4f) << "never below about -1.92";
    m_Rig.ReleaseAt(1, 20.0f + 15.0f + 40.0f * W, Y);
    m_Rig.Frames(20);
    EXPECT_EQ(m_Container->GetOffset(), -1.0f);
}

TEST_F(UiEdgeScreenTest, WithOnlyALeftPanelADragLeftGoesNowhere)
{
    Drag(300.0f, -150.0f, 3, false);
    EXPECT_GE(m_Container->GetOffset(), 0.0f);
    m_Rig.ReleaseAt(1, 150.0f, Y);
    m_Rig.Frames(15);
    EXPECT_EQ(m_Container->GetOffset(), 0.0f);
    EXPECT_FALSE(m_Rig.Layout(MenuSketch::Main)->IsPaused());
}

TEST_F(UiEdgeScreenTest, TheMoveButtonOpensTheLeftPanel)
{
    m_Rig.Click(1, 350.0f, 50.0f);
    m_Rig.Frames(12);
    EXPECT_EQ(m_Container->GetOffset(), -1.0f);
}

TEST_F(UiEdgeScreenTest, HidingTheScreenSlidesAnOpenPanelShutWithTheTransition)
{
    Open();
    App::IUiScreenLayerAnimation& hide = *m_Container;
    hide.BeginHide();
    float progress = 0.5f;
    hide.UpdateHide(progress);
    EXPECT_EQ(progress, 0.5f) << "read, never raised";
    EXPECT_FLOAT_EQ(m_Container->GetOffset(), -0.5f);
    hide.EndHide();
    EXPECT_EQ(m_Container->GetOffset(), 0.0f);
    m_Rig.Frames(1);
    EXPECT_FALSE(m_Rig.Layout(Panel)->IsVisible());
    EXPECT_FALSE(m_Rig.Layout(MenuSketch::Main)->IsPaused());
}

namespace
{
    // A screen of edge panels built by the test's SetUp, which calls Start.
    class EdgePanelsTest : public testing::Test
    {
    protected:
        void Start(const ButtonMenu& menu)
        {
            if (!m_Rig.StartButtons(menu))
                GTEST_SKIP() << "no X display";
            m_Container = m_Rig.Layout(MenuSketch::Main)->FindComponent<App::UiEdgeScreenContainer>();
            ASSERT_NE(m_Container, nullptr);
        }

        ButtonRig m_Rig;
        App::UiEdgeScreenContainer* m_Container = nullptr;
    };

    // The same screen with a right panel only, 100 units wide like the left
    // one above.
    class UiEdgeScreenRightPanelTest : public EdgePanelsTest
    {
    protected:
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            ButtonMenu menu;
            menu.AddPlainLayout(Panel, W, 400.0f);
            menu.AddBehaviour(Panel, 60, "UiEdgeScreen");
            menu.AddBehaviour(MenuSketch::Main, 30, "UiEdgeScreenContainer",
                              {{"rightScreen", std::to_string(Panel)},
                               {"focusFromRight", std::to_string(ScreenButton)}});
            menu.AddButton(ScreenButton, MenuSketch::MainLayer, 100.0f, 350.0f, 40.0f, 40.0f,
                           {Behaviour(ScreenButton + 1, "UiButtonBehaviour")});
            Start(menu);
        }
    };
}

TEST_F(UiEdgeScreenRightPanelTest, ATapBesideTheOpenRightPanelClosesIt)
{
    m_Container->Move(1.0f);
    m_Rig.Frames(15);
    ASSERT_EQ(m_Container->GetOffset(), 1.0f);
    // Left of the panel's edge at 300 and of the drag strip around it.
    m_Rig.Click(1, 150.0f, Y);
    m_Rig.Frames(11);
    EXPECT_EQ(m_Container->GetOffset(), 0.0f);
    EXPECT_EQ(m_Rig.Helper()->GetFocus(), m_Rig.Object(ScreenButton));
    EXPECT_FALSE(m_Rig.Layout(Panel)->IsVisible());
    EXPECT_FALSE(m_Rig.Layout(MenuSketch::Main)->IsPaused());
}

namespace
{
    constexpr uint64_t RightPanel = 80; // layout, layer 81

    // Panels of different widths: the left one 100 units, the right 200.
    class UiEdgeScreenTwoPanelsTest : public EdgePanelsTest
    {
    protected:
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            ButtonMenu menu;
            menu.AddPlainLayout(Panel, W, 400.0f);
            menu.AddBehaviour(Panel, 60, "UiEdgeScreen");
            menu.AddPlainLayout(RightPanel, 2.0f * W, 400.0f);
            menu.AddBehaviour(RightPanel, 90, "UiEdgeScreen");
            menu.AddBehaviour(MenuSketch::Main, 30, "UiEdgeScreenContainer",
                              {{"leftScreen", std::to_string(Panel)}, {"rightScreen", std::to_string(RightPanel)}});
            Start(menu);
        }
    };
}

// The screen moves by the width of the panel that is open, or opening, per
// unit of offset; a drag converted with the other panel's width would leave
// the finger behind (or run ahead of it).
TEST_F(UiEdgeScreenTwoPanelsTest, TheScreenFollowsTheFingerWhicheverPanelMoves)
{
    struct Case
    {
        const char* what;
        float start; // offset when the drag begins
        float x;     // where it is pressed: the whole screen, or an open panel's edge strip
        float dx;    // the threshold of 15, then 50 more
        float offset;
    };
    const Case cases[] = {
        {"opening the left", 0.0f, 200.0f, 65.0f, -0.5f},
        {"opening the right", 0.0f, 200.0f, -65.0f, 0.25f},
        {"closing the left", -1.0f, W, -65.0f, -0.5f},
        {"closing the right", 1.0f, 400.0f - 2.0f * W + 10.0f, 65.0f, 0.75f},
    };
    App::LevelLayoutEntity* screen = m_Rig.Layout(MenuSketch::Main);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_Container->Move(c.start);
        m_Rig.Frames(15);
        ASSERT_EQ(m_Container->GetOffset(), c.start);
        const float before = screen->GetOffset().x;

        m_Rig.PressAt(1, c.x, Y);
        m_Rig.Frames(1);
        m_Rig.MoveTo(1, c.x + c.dx, Y);
        m_Rig.Frames(1);
        EXPECT_FLOAT_EQ(m_Container->GetOffset(), c.offset);
        EXPECT_FLOAT_EQ(screen->GetOffset().x - before, c.dx > 0.0f ? 50.0f : -50.0f);

        m_Rig.ReleaseAt(1, c.x + c.dx, Y);
        m_Rig.Frames(15);
        m_Container->Move(0.0f);
        m_Rig.Frames(15);
        ASSERT_EQ(m_Container->GetOffset(), 0.0f);
    }
}
