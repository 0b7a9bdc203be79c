// The push, pop, swap and pop-push buttons in the running game: the request
// each press makes of the screen manager, and the presses that are dropped.
#include "ButtonRig.h"
#include "LogCapture.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/UI/Navigation/UiScreenNavigationBehaviour.h"
#include "ZEngine/Input/InputCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using FenmoorTest::Behaviour;
using FenmoorTest::ButtonMenu;
using FenmoorTest::ButtonRig;
using FenmoorTest::MenuSketch;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    // Screen layout ids. Buttons go on the screen's layer (id + 1), and L() looks the screen up by
    // the bare id as a layout.
    constexpr uint64_t A = 100;
    constexpr uint64_t B = 200;
    constexpr uint64_t C = 300;
    constexpr uint64_t D = 400;
    // Buttons, on the screens' layers (screen id + 1).
    constexpr uint64_t OnA = 1000;
    // A second button on A. Its records take OnA2 + 1 and + 2, so spacing button ids 100 apart
    // keeps every behaviour record id distinct.
    constexpr uint64_t OnA2 = 1100;
    constexpr uint64_t OnB = 2000;
    constexpr uint64_t OnC = 3000;

    // Each test drives one ButtonRig. Start builds the level, ClickCentre makes a request, and
    // Frames or Idle let the screen manager act on it.
    class UiScreenNavigationButtonTest : public testing::Test
    {
    protected:
        // Tests are skipped rather than failed when no display is available.
        void SetUp() override { FENMOOR_REQUIRE_DISPLAY(); }

        // Screens A to D (400 x 400), A the initial screen.
        static ButtonMenu Menu()
        {
            // Every test built from Menu() starts with A alone on the stack, so a stack size of 1
            // after a press means the press changed nothing.
            ButtonMenu menu;
            for (const uint64_t screen : {A, B, C, D})
                menu.AddScreen(screen, {}, 400.0f, 400.0f);
            // Record 15 on the main layout names A as the screen shown at start.
            menu.AddBehaviour(MenuSketch::Main, 15, "UiInitialScreenBehaviour", {{"screen", std::to_string(A)}});
            return menu;
        }

        // A button at (200, 200) of the screen's layer with a navigation
        // behaviour (id + 2).
        static void AddNavigation(ButtonMenu& menu, uint64_t id, uint64_t screen, const char* behaviour,
                                  DB::Properties properties, DB::Properties button = {})
        {
            // The button is 100 x 40 at (200, 200), so ClickCentre hits it. Its records are id + 1
            // for the button and id + 2 for the navigation behaviour, which is the record id the
            // logging tests search for.
            menu.AddButton(id, screen + 1, 200.0f, 200.0f, 100.0f, 40.0f,
                           {Behaviour(id + 1, "UiButtonBehaviour", std::move(button)),
                            Behaviour(id + 2, behaviour, std::move(properties))});
        }

        // StartButtons returns false when there is no X display. Otherwise a screen manager must
        // exist for Manager() to dereference.
        void Start(const ButtonMenu& menu)
        {
            if (!m_Rig->StartButtons(menu))
                GTEST_SKIP() << "no X display";
            ASSERT_NE(m_Rig->Manager(), nullptr);
        }

        // Clicks (200, 200); returns the frame of the release, in which the
        // request is made.
        int ClickCentre()
        {
            // Click presses and releases, so FrameCount() afterwards is the release frame.
            m_Rig->Click(1, 200.0f, 200.0f);
            return m_Rig->FrameCount();
        }

        void Idle()
        {
            // Fails if the manager is still busy after 120 frames.
            ASSERT_TRUE(m_Rig->FramesUntil([this] { return m_Rig->Manager()->IsIdle(); }, 120));
        }

        App::LevelLayoutEntity* L(uint64_t id) const { return m_Rig->Layout(id); }
        App::UiScreenManager& Manager() const { return *m_Rig->Manager(); }

        // A fresh game; the old one ends first (a rig's end resets the
        // behaviour registry).
        void NewRig()
        {
            // The old rig is destroyed before the new one is built. Assigning make_unique directly
            // would build the new rig first, and the old rig's end would then reset the registry
            // under the new game.
            m_Rig.reset();
            m_Rig = std::make_unique<ButtonRig>();
        }

        // Each test gets a fresh rig from construction; NewRig is only needed for a second game
        // within one test.
        std::unique_ptr<ButtonRig> m_Rig = std::make_unique<ButtonRig>();
    };
}

TEST_F(UiScreenNavigationButtonTest, APushWithAnimateZeroShowsTheScreenAtOnceAndWithoutItSwipes)
{
    ButtonMenu menu = Menu();
    AddNavigation(menu, OnA, A, "UiScreenPushBehaviour", {{"screen", std::to_string(B)}, {"animate", "0"}});
    AddNavigation(menu, OnB, B, "UiScreenPushBehaviour", {{"screen", std::to_string(C)}});
    Start(menu);
    const int request = ClickCentre();
    // The release frame only queues the request. The screen changes in the next frame.
    EXPECT_FALSE(Manager().IsIdle()) << "the request is pending at once";
    m_Rig->Frames(1);
    EXPECT_EQ(Manager().GetScreen(0), L(B));
    // With animate 0, B is shown one frame after the request, with no transition frames.
    EXPECT_EQ(m_Rig->Log().Frames(B, "didShow"), std::vector<int>{request + 1});
    EXPECT_TRUE(Manager().IsIdle());

    // B's push button is also at the centre, so the next click reaches it. With no "animate"
    // property it defaults to the swipe.
    const int swipe = ClickCentre();
    // Two frames into the swipe, C is still off its resting place.
    m_Rig->Frames(2);
    EXPECT_NE(L(C)->GetOffset().x, 0.0f) << "the swipe moves the incoming screen";
    Idle();
    // The swipe lasts 15 frames: a request in frame n logs didShow in frame n + 15.
    EXPECT_EQ(m_Rig->Log().Frames(C, "didShow"), std::vector<int>{swipe + 15});
    // A, B and C are all stacked.
    EXPECT_EQ(Manager().GetStackSize(), 3);
}

TEST_F(UiScreenNavigationButtonTest, AClickOnAPushedScreensButtonIsDroppedInItsFifteenthFrameAndTakenInItsSixteenth)
{
    // A frame of 15 lands in the swipe's last frame, and 16 in the first frame after it.
    for (const int frame : {15, 16})
    {
        SCOPED_TRACE(frame);
        NewRig();
        // A camera under which layer units are not the screen's: the
        // buttons sit at screen (250, 250).
        ButtonMenu menu = Menu();
        // This replaces every property of the sketch's first instance, which here is the camera.
        menu.sketch.instances.front().object.properties = {{"x", "150"}, {"y", "150"}, {"zoom", "1"}};
        AddNavigation(menu, OnA, A, "UiScreenPushBehaviour", {{"screen", std::to_string(B)}});
        menu.AddRecordedButton(OnB, B + 1, 200.0f, 200.0f, 100.0f, 40.0f);
        Start(menu);
        m_Rig->Click(1, 250.0f, 250.0f);
        const int request = m_Rig->FrameCount();
        // Running frame - 1 frames and then pressing and running one more puts the press in frame
        // request + frame, which the assert checks.
        m_Rig->Frames(frame - 1);
        m_Rig->PressAt(1, 250.0f, 250.0f);
        m_Rig->Frames(1);
        ASSERT_EQ(m_Rig->FrameCount(), request + frame);
        m_Rig->ReleaseAt(1, 250.0f, 250.0f);
        m_Rig->Frames(1);
        // In frame 15 the press is not recorded at all. In frame 16 its release records the same
        // mask a plain click gives.
        if (frame == 15)
            EXPECT_TRUE(m_Rig->Presses().Masks(OnB).empty()) << "the screen's first active update sees it moved";
        else
            EXPECT_EQ(m_Rig->Presses().Masks(OnB), std::vector<int>{0x2});
    }
}

TEST_F(UiScreenNavigationButtonTest, ABackButtonPopsAtTheReleaseOfItsKeyAndTheStackChangesInTheNextFrame)
{
    ButtonMenu menu = Menu();
    AddNavigation(menu, OnA, A, "UiScreenPushBehaviour", {{"screen", std::to_string(B)}, {"animate", "0"}});
    // OnB has a RecordingResponder so its presses show in Presses(), and it pops without
    // animation.
    menu.AddButton(OnB, B + 1, 300.0f, 300.0f, 40.0f, 40.0f,
                   {Behaviour(OnB + 1, "UiButtonBehaviour", {{"backButton", "1"}}),
                    Behaviour(OnB + 2, "RecordingResponder"),
                    Behaviour(OnB + 3, "UiScreenPopBehaviour", {{"animate", "0"}})});
    Start(menu);
    ClickCentre();
    m_Rig->Frames(1);
    ASSERT_EQ(Manager().GetScreen(0), L(B));
    m_Rig->Press(ZEngine::Keys::Tab);
    m_Rig->Frames(1);
    // A key down records nothing; the button acts only on the key's release.
    EXPECT_TRUE(m_Rig->Presses().presses.empty());
    m_Rig->Release(ZEngine::Keys::Tab);
    m_Rig->Frames(1);
    EXPECT_EQ(m_Rig->Presses().Masks(OnB), std::vector<int>{0x10});
    // The pop requested at the release has not yet taken effect in that frame.
    EXPECT_EQ(Manager().GetScreen(0), L(B));
    m_Rig->Frames(1);
    // It takes effect one frame later, leaving A alone.
    EXPECT_EQ(Manager().GetScreen(0), L(A));
    EXPECT_EQ(Manager().GetStackSize(), 1);
}

TEST_F(UiScreenNavigationButtonTest, AModalPopDismissesWhateverItsAnimateSays)
{
    ButtonMenu menu = Menu();
    AddNavigation(menu, OnA, A, "UiScreenPushBehaviour", {{"screen", std::to_string(B)}, {"animate", "0"}});
    // The pop is modal, and its animate 0 is ignored.
    AddNavigation(menu, OnB, B, "UiScreenPopBehaviour", {{"modal", "1"}, {"animate", "0"}});
    Start(menu);
    ClickCentre();
    m_Rig->Frames(1);
    ClickCentre();
    m_Rig->Frames(4);
    // After four frames B has moved down (negative y) but not sideways.
    EXPECT_LT(L(B)->GetOffset().y, 0.0f) << "the dismissal slides the screen down";
    EXPECT_EQ(L(B)->GetOffset().x, 0.0f);
    Idle();
    EXPECT_EQ(Manager().GetScreen(0), L(A));
    // At the end B is hidden and A is on top again.
    EXPECT_FALSE(L(B)->IsVisible());
}

TEST_F(UiScreenNavigationButtonTest, ASwapReplacesExactlyTheTopScreen)
{
    ButtonMenu menu = Menu();
    AddNavigation(menu, OnA, A, "UiScreenPushBehaviour", {{"screen", std::to_string(B)}, {"animate", "0"}});
    AddNavigation(menu, OnB, B, "UiScreenPushBehaviour", {{"screen", std::to_string(C)}, {"animate", "0"}});
    AddNavigation(menu, OnC, C, "UiScreenSwapBehaviour", {{"screen", std::to_string(D)}});
    Start(menu);
    // Each pushed screen's button sits at the same centre, so two clicks push B and then C.
    for (int i = 0; i < 2; ++i)
    {
        ClickCentre();
        m_Rig->Frames(1);
    }
    ASSERT_EQ(Manager().GetStackSize(), 3);
    ClickCentre();
    // The swap keeps the default swipe, so D is mid-swipe after three frames.
    m_Rig->Frames(3);
    EXPECT_NE(L(D)->GetOffset().x, 0.0f) << "swiped in";
    Idle();
    EXPECT_EQ(Manager().GetStackSize(), 3);
    // Only C was replaced: D is on top, B below it, and the stack is still 3.
    EXPECT_EQ(Manager().GetScreen(0), L(D));
    EXPECT_EQ(Manager().GetScreen(1), L(B));
}

TEST_F(UiScreenNavigationButtonTest, ASpecialPopPushPopsAtOnceAndSwipesThePushWhateverItsAnimateSays)
{
    ButtonMenu menu = Menu();
    AddNavigation(menu, OnA, A, "UiScreenPushBehaviour", {{"screen", std::to_string(B)}, {"animate", "0"}});
    AddNavigation(menu, OnB, B, "UiSpecialPopPushBehaviour", {{"screen", std::to_string(C)}, {"animate", "0"}});
    Start(menu);
    ClickCentre();
    m_Rig->Frames(1);
    // Counts the swipe sound already played so that only the pop-push's sound is compared.
    const std::size_t whips = m_Rig->Sounds("ui-whip-on").size();
    ClickCentre();
    // The sound plays in the click's own frame, before any further frame runs.
    EXPECT_EQ(m_Rig->Sounds("ui-whip-on").size(), whips + 1);
    m_Rig->Frames(3);
    // B was popped and C pushed in the same request: C is on top of A and the stack holds 2.
    EXPECT_EQ(Manager().GetScreen(0), L(C));
    EXPECT_EQ(Manager().GetScreen(1), L(A));
    EXPECT_NE(L(C)->GetOffset().x, 0.0f);
    EXPECT_FALSE(L(B)->IsVisible()) << "B left without animation";
    Idle();
    EXPECT_EQ(Manager().GetStackSize(), 2);
}

TEST_F(UiScreenNavigationButtonTest, OfTwoPressesInOneFrameTheSecondFindsTheManagerBusyAndIsDropped)
{
    ButtonMenu menu = Menu();
    // Both buttons sit at (200, 200) on A, so one click presses both in the same frame.
    AddNavigation(menu, OnA, A, "UiScreenPushBehaviour", {{"screen", std::to_string(B)}, {"animate", "0"}});
    AddNavigation(menu, OnA2, A, "UiScreenPushBehaviour", {{"screen", std::to_string(C)}, {"animate", "0"}});
    Start(menu);
    ClickCentre();
    m_Rig->Frames(2);
    EXPECT_EQ(Manager().GetStackSize(), 2);
    // Only the first request, to B, was taken.
    EXPECT_EQ(Manager().GetScreen(0), L(B));

    // The behaviour itself drops a press while the manager is busy.
    auto* push = m_Rig->Object(OnA2)->FindComponent<App::UiScreenNavigationBehaviour>();
    ASSERT_NE(push, nullptr);
    // Pop(0) makes the manager busy without a click, so the direct activation below meets a
    // pending request.
    Manager().Pop(0);
    push->OnButtonActivated(0x2);
    m_Rig->Frames(2);
    EXPECT_EQ(Manager().GetStackSize(), 1);
    // Only the pop ran; the push to C was dropped.
    EXPECT_EQ(Manager().GetScreen(0), L(A));
}

TEST_F(UiScreenNavigationButtonTest, WithoutManagerOrScreenAPressDoesNothing)
{
    ButtonMenu menu = Menu();
    // A screen id that names no layout, and one that names a layer.
    AddNavigation(menu, OnA, A, "UiScreenPushBehaviour", {{"screen", "987654"}});
    // B + 1 is B's layer, not a layout.
    AddNavigation(menu, OnA2, A, "UiScreenSwapBehaviour", {{"screen", std::to_string(B + 1)}});
    Start(menu);
    ClickCentre();
    m_Rig->Frames(2);
    EXPECT_EQ(Manager().GetStackSize(), 1);
    EXPECT_TRUE(Manager().IsIdle());
    auto* push = m_Rig->Object(OnA)->FindComponent<App::UiScreenNavigationBehaviour>();
    // An unresolved screen leaves GetScreen() null, and the press does nothing.
    EXPECT_EQ(push->GetScreen(), nullptr);
    EXPECT_EQ(push->GetAnimate(), 1) << "the default is the swipe";

    // A level without a screen manager.
    NewRig();
    ButtonMenu bare;
    // A bare ButtonMenu whose first layout loses its UiScreenManager record, so the level has no
    // manager.
    auto& behaviours = bare.sketch.layouts.front().behaviours;
    behaviours.erase(std::remove_if(behaviours.begin(), behaviours.end(),
                                    [](const DB::BehaviourRecord& b) { return b.name == "UiScreenManager"; }),
                     behaviours.end());
    bare.AddButton(OnA, MenuSketch::MainLayer, 200.0f, 200.0f, 100.0f, 40.0f,
                   {Behaviour(OnA + 1, "UiButtonBehaviour"), Behaviour(OnA + 2, "RecordingResponder"),
                    Behaviour(OnA + 3, "UiScreenPopBehaviour")});
    // StartButtons is called directly because Start() requires a manager.
    if (!m_Rig->StartButtons(bare))
        GTEST_SKIP() << "no X display";
    ClickCentre();
    m_Rig->Frames(1);
    EXPECT_EQ(m_Rig->Presses().Masks(OnA), std::vector<int>{0x2}) << "the button itself works";
    // The pop behaviour finds no manager, yet the button still records its press.
    EXPECT_EQ(m_Rig->Object(OnA)->FindComponent<App::UiScreenNavigationBehaviour>()->GetManager(), nullptr);
}

TEST_F(UiScreenNavigationButtonTest, AButtonNamingNoScreenIsLoggedOnceAtActivationWithItsRecord)
{
    ButtonMenu menu = Menu();
    // An id of nothing, a layer's id, and no "screen" at all.
    AddNavigation(menu, OnA, A, "UiScreenPushBehaviour", {{"screen", "987654"}});
    AddNavigation(menu, OnA2, A, "UiScreenSwapBehaviour", {{"screen", std::to_string(B + 1)}});
    // OnB sits on B, which is never shown, so its warning can only come from activation, not from
    // a press.
    AddNavigation(menu, OnB, B, "UiSpecialPopPushBehaviour", {});
    // The capture is made before Start so that warnings raised at activation are caught.
    FenmoorTest::LogCapture log;
    Start(menu);
    ClickCentre();
    // The second click confirms that repeated presses add no warnings.
    ClickCentre();
    m_Rig->Frames(2);
    EXPECT_EQ(Manager().GetStackSize(), 1);
    std::vector<std::string> lines;
    for (const ZLog::LogEntry& entry : log.entries)
        if (entry.level == ZLog::LOG_WARNING && entry.message.find("screen button") != std::string::npos)
            lines.push_back(entry.message);
    ASSERT_EQ(lines.size(), 3u) << "once each, at activation, not at each press";
    const auto said = [&lines](uint64_t record, const std::string& screen) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            // The trailing space stops record 1002 from matching a longer id that begins with the
            // same digits.
            return line.find("behaviour record " + std::to_string(record) + " ") != std::string::npos &&
                   line.find(screen) != std::string::npos;
        });
    };
    EXPECT_TRUE(said(OnA + 2, "\"987654\""));
    EXPECT_TRUE(said(OnA2 + 2, "\"" + std::to_string(B + 1) + "\""));
    EXPECT_TRUE(said(OnB + 2, "no \"screen\""));
}

TEST_F(UiScreenNavigationButtonTest, AButtonToTheMainLayoutIsLoggedAndItsPressesLeaveTheScreenAnswering)
{
    // Shown as a screen, the main layout (no screen itself) would hide the
    // top screen and show nothing that answers.
    for (const char* behaviour : {"UiScreenPushBehaviour", "UiScreenSwapBehaviour", "UiSpecialPopPushBehaviour"})
    {
        SCOPED_TRACE(behaviour);
        NewRig();
        ButtonMenu menu = Menu();
        // MenuSketch::Main is the main layout, which is not a screen.
        AddNavigation(menu, OnA, A, behaviour, {{"screen", std::to_string(MenuSketch::Main)}, {"animate", "0"}});
        // A second button, below the first at (200, 300), shows that A still takes clicks
        // afterwards.
        menu.AddButton(OnA2, A + 1, 200.0f, 300.0f, 100.0f, 40.0f,
                       {Behaviour(OnA2 + 1, "UiButtonBehaviour"),
                        Behaviour(OnA2 + 2, "UiScreenPushBehaviour",
                                  {{"screen", std::to_string(B)}, {"animate", "0"}})});
        FenmoorTest::LogCapture log;
        Start(menu);
        ClickCentre();
        m_Rig->Frames(2);
        EXPECT_EQ(Manager().GetStackSize(), 1);
        EXPECT_EQ(Manager().GetScreen(0), L(A));
        EXPECT_TRUE(L(A)->IsVisible());
        int lines = 0;
        for (const ZLog::LogEntry& entry : log.entries)
            lines += entry.level == ZLog::LOG_WARNING &&
                     entry.message.find("behaviour record " + std::to_string(OnA + 2) + " ") != std::string::npos &&
                     entry.message.find("main layout") != std::string::npos;
        // One warning each, tied to the navigation record OnA + 2.
        EXPECT_EQ(lines, 1);
        // The screen still answers.
        m_Rig->Click(1, 200.0f, 300.0f);
        m_Rig->Frames(1);
        EXPECT_EQ(Manager().GetScreen(0), L(B));
    }
}

TEST_F(UiScreenNavigationButtonTest, APopButtonOverAnEmptyStackLeavesTheManagerIdle)
{
    // No initial screen is set, so the stack starts empty.
    ButtonMenu menu;
    menu.AddButton(OnA, MenuSketch::MainLayer, 200.0f, 200.0f, 100.0f, 40.0f,
                   {Behaviour(OnA + 1, "UiButtonBehaviour"), Behaviour(OnA + 2, "UiScreenPopBehaviour")});
    Start(menu);
    ASSERT_EQ(Manager().GetStackSize(), 0);
    ClickCentre();
    m_Rig->Frames(2);
    EXPECT_EQ(Manager().GetStackSize(), 0);
    EXPECT_TRUE(Manager().IsIdle());
    // And again: nothing was left pending.
    ClickCentre();
    m_Rig->Frames(2);
    // A second pop that also finds the manager idle shows that the first left no request queued.
    EXPECT_TRUE(Manager().IsIdle());
}
