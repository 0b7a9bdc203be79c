// The button base in the running game: which clicks, touches and actions
// complete a press and with which source bits, when a button is inactive,
// and how its visual states follow what holds it.
#include "ButtonRig.h"

#include "Framework/Components/CameraComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "ZEngine/Input/InputCodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using FenmoorTest::ButtonMenu;
using FenmoorTest::ButtonRig;
using FenmoorTest::MenuSketch;
using Masks = std::vector<int>;
using Strings = std::vector<std::string>;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    // Drives one real button, Play, through the rig's simulated mouse, touch and key input and
    // checks what it reports. Each test builds a menu, starts it, injects input and advances
    // frames with Frames. It then reads three records: the presses the responder logged with their
    // source masks and frames, the visual-state names the listener logged, and the button's own
    // visual state and hold count. Start clears the log after set-up, so each States() list holds
    // only what the test caused. Mask bits seen here: 0x2 for pointer 1, 0x4 for pointer 2, 0x8
    // for pointer 6, and 0x10 for an action.
    constexpr uint64_t Play = 1000;
    // Play's behaviours take ids Play + 1 to Play + 3, so button ids are spaced to leave room for
    // their behaviours.
    constexpr uint64_t Other = 1100;
    // Id of a screen layout that only the busy-screen-manager case pushes.
    constexpr uint64_t Screen = 300;
    // Play's touch rectangle with the default 8-unit margins:
    // (142, 172) - (258, 228).
    const b2Vec2 Inside(200.0f, 200.0f);
    // Outside on both axes: 300 is past both 258 and 228.
    const b2Vec2 Outside(300.0f, 300.0f);

    class UiButtonBaseTest : public testing::Test
    {
    protected:
        void SetUp() override { FENMOOR_REQUIRE_DISPLAY(); }

        // Play: 100 x 40 at (200, 200) with a responder and a state
        // listener; its button's properties as given.
        void Start(DB::Properties buttonProperties = {}, ButtonMenu menu = ButtonMenu())
        {
            // Component order is the order given: the button behaviour first, then the responder
            // (Play + 2) and the state listener (Play + 3).
            menu.AddButton(Play, MenuSketch::MainLayer, 200.0f, 200.0f, 100.0f, 40.0f,
                           {FenmoorTest::Behaviour(Play + 1, "UiButtonBehaviour", std::move(buttonProperties)),
                            FenmoorTest::Behaviour(Play + 2, "RecordingResponder"),
                            FenmoorTest::Behaviour(Play + 3, "RecordingStateListener")});
            // A failed start skips the test instead of failing it.
            if (!m_Rig.StartButtons(menu))
                GTEST_SKIP() << "no X display";
            ASSERT_NE(m_Rig.Button(Play), nullptr);
            // Set-up may already log states; clearing here makes every expected list begin with
            // the test's first input.
            m_Rig.Log().Clear();
        }

        // Only Play's entries, in the order the listener heard them.
        Strings States() { return m_Rig.Log().Of(Play); }

        ButtonRig m_Rig;
    };
}

TEST_F(UiButtonBaseTest, APressCompletesOnlyWhenItsReleaseIsInsideAndCarriesItsSourceBit)
{
    Start();
    struct Case
    {
        const char* name;
        uint32_t pointer;
        b2Vec2 press;
        b2Vec2 release;
        Masks masks;
        Strings states;
    };
    // An empty masks list means no press. In "left click out, in" no state is logged at all: a
    // press that starts outside never holds, so the later move inside and the release do nothing.
    const Case cases[] = {
        {"left click in, in", 1, Inside, Inside, {0x2}, {"down", "pressed", "up"}},
        {"left click in, out", 1, Inside, Outside, {}, {"down", "up"}},
        {"left click out, in", 1, Outside, Inside, {}, {}},
        {"right click", 2, Inside, Inside, {0x4}, {"down", "pressed", "up"}},
        {"touch", 6, Inside, Inside, {0x8}, {"down", "pressed", "up"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Rig.Presses().presses.clear();
        m_Rig.Log().Clear();
        m_Rig.PressAt(c.pointer, c.press.x, c.press.y);
        m_Rig.Frames(1);
        // The frame in which the press was handled, the base for the release-frame check below.
        const int pressFrame = m_Rig.FrameCount();
        // An outside press leaves the hold count at 0, so these checks apply only to inside
        // presses.
        if (c.press == Inside)
        {
            EXPECT_EQ(m_Rig.Button(Play)->GetVisualState(), App::UiButtonBase::VisualDown);
            EXPECT_EQ(m_Rig.Button(Play)->GetHoldCount(), 1);
        }
        // Dragged across the edge: the tracked pointer lets go while outside.
        m_Rig.MoveTo(c.pointer, c.release.x, c.release.y);
        m_Rig.Frames(1);
        m_Rig.ReleaseAt(c.pointer, c.release.x, c.release.y);
        // Frame trace: the move is handled in pressFrame + 1 and the release in pressFrame + 2,
        // where a completed press is recorded. The second frame shows that nothing further is
        // recorded afterwards.
        m_Rig.Frames(2);
        EXPECT_EQ(m_Rig.Presses().Masks(Play), c.masks);
        if (!c.masks.empty())
            EXPECT_EQ(m_Rig.Presses().Frames(Play), std::vector<int>{pressFrame + 2}) << "in the release's frame";
        EXPECT_EQ(States(), c.states);
        EXPECT_EQ(m_Rig.Button(Play)->GetVisualState(), App::UiButtonBase::VisualUp);
        EXPECT_EQ(m_Rig.Button(Play)->GetHoldCount(), 0);
    }
}

// Dragging out ends the hold and logs "up"; coming back inside holds again and logs "down". The
// release at x 210 then completes a normal left-click press.
TEST_F(UiButtonBaseTest, APointerDraggedOutStopsHoldingAndHoldsAgainWhenItComesBack)
{
    Start();
    m_Rig.PressAt(1, Inside.x, Inside.y);
    m_Rig.Frames(1);
    m_Rig.MoveTo(1, Outside.x, Outside.y);
    m_Rig.Frames(1);
    EXPECT_EQ(m_Rig.Button(Play)->GetVisualState(), App::UiButtonBase::VisualUp);
    m_Rig.MoveTo(1, Inside.x + 10.0f, Inside.y);
    m_Rig.Frames(1);
    EXPECT_EQ(m_Rig.Button(Play)->GetVisualState(), App::UiButtonBase::VisualDown);
    m_Rig.ReleaseAt(1, Inside.x + 10.0f, Inside.y);
    m_Rig.Frames(1);
    EXPECT_EQ(m_Rig.Presses().Masks(Play), Masks{0x2});
    EXPECT_EQ(States(), (Strings{"down", "up", "down", "pressed", "up"}));
}

// With enableMultiTouch each pointer adds to the hold count, so two fingers give 2. The first
// release only lowers the count. The last release completes one press carrying its own pointer's
// 0x8, not pointer 1's 0x2. The count never reaches 0 in between, so only one down and one up are
// logged.
TEST_F(UiButtonBaseTest, WithMultiTouchTwoFingersReleasedInTurnGiveOnePressWithTheSecondFingersBit)
{
    Start({{"enableMultiTouch", "1"}});
    m_Rig.PressAt(1, 190.0f, 200.0f);
    m_Rig.PressAt(6, 210.0f, 200.0f);
    m_Rig.Frames(1);
    EXPECT_EQ(m_Rig.Button(Play)->GetHoldCount(), 2);
    m_Rig.ReleaseAt(1, 190.0f, 200.0f);
    m_Rig.Frames(1);
    EXPECT_TRUE(m_Rig.Presses().presses.empty()) << "a release while another finger holds is dropped";
    EXPECT_EQ(m_Rig.Button(Play)->GetHoldCount(), 1);
    m_Rig.ReleaseAt(6, 210.0f, 200.0f);
    m_Rig.Frames(1);
    EXPECT_EQ(m_Rig.Presses().Masks(Play), Masks{0x8});
    EXPECT_EQ(States(), (Strings{"down", "pressed", "up"}));
}

// Without the option the second finger never joins: the count stays 1 and its release changes
// nothing. The first finger's release still completes the press.
TEST_F(UiButtonBaseTest, WithoutMultiTouchASecondFingerIsIgnored)
{
    Start();
    m_Rig.PressAt(6, 190.0f, 200.0f);
    m_Rig.Frames(1);
    m_Rig.PressAt(7, 210.0f, 200.0f);
    m_Rig.Frames(1);
    EXPECT_EQ(m_Rig.Button(Play)->GetHoldCount(), 1);
    m_Rig.ReleaseAt(7, 210.0f, 200.0f);
    m_Rig.Frames(1);
    EXPECT_TRUE(m_Rig.Presses().presses.empty());
    m_Rig.ReleaseAt(6, 190.0f, 200.0f);
    m_Rig.Frames(1);
    EXPECT_EQ(m_Rig.Presses().Masks(Play), Masks{0x8});
}

TEST_F(UiButtonBaseTest, AnInactiveButtonDropsItsPressAndShowsUpOnceUntilItIsActiveAgain)
{
    // The extra screen is only pushed by the busy-manager case.
    ButtonMenu menu;
    menu.AddScreen(Screen);
    Start({}, menu);
    App::InstanceEntity* play = m_Rig.Object(Play);
    App::LevelLayerEntity* layer = play->GetLayer();
    App::CameraComponent* camera = layer->GetCamera();
    struct Case
    {
        const char* name;
        std::function<void()> make;
        std::function<void()> undo;
    };
    // Each make turns Play inactive in one way and each undo restores it. The busy case's undo
    // waits up to 60 frames for the push to settle, pops at once and waits again, so the next case
    // starts with an idle manager.
    const Case cases[] = {
        {"paused", [&] { play->SetPaused(true); }, [&] { play->SetPaused(false); }},
        {"dead", [&] { play->SetAlive(false); }, [&] { play->SetAlive(true); }},
        {"hidden", [&] { play->SetVisible(false); }, [&] { play->SetVisible(true); }},
        {"layer without camera", [&] { layer->SetCamera(nullptr); }, [&] { layer->SetCamera(camera); }},
        {"screen manager busy",
         [&] { m_Rig.Manager()->Push(m_Rig.Layout(Screen), 1); },
         [&] {
             ASSERT_TRUE(m_Rig.FramesUntil([&] { return m_Rig.Manager()->IsIdle(); }, 60));
             m_Rig.Manager()->PopImmediately();
             ASSERT_TRUE(m_Rig.FramesUntil([&] { return m_Rig.Manager()->IsIdle(); }, 60));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Rig.Log().Clear();
        m_Rig.Presses().presses.clear();
        m_Rig.PressAt(1, Inside.x, Inside.y);
        m_Rig.Frames(1);
        ASSERT_EQ(m_Rig.Button(Play)->GetVisualState(), App::UiButtonBase::VisualDown);
        c.make();
        m_Rig.Frames(1);
        // While inactive the hold count reads HoldBlocked instead of a pointer count.
        EXPECT_EQ(m_Rig.Button(Play)->GetHoldCount(), App::UiButtonBase::HoldBlocked);
        m_Rig.ReleaseAt(1, Inside.x, Inside.y);
        // Three frames pass after the release, yet the dropped press is not recorded and "up" is
        // logged only once.
        m_Rig.Frames(3);
        EXPECT_EQ(States(), (Strings{"down", "up"})) << "up shown once";
        c.undo();
        m_Rig.Frames(2);
        // Two frames after undo: becoming active again does not replay the dropped press.
        EXPECT_TRUE(m_Rig.Presses().presses.empty());
        // Active again: a click works.
        m_Rig.Click(1, Inside.x, Inside.y);
        EXPECT_EQ(m_Rig.Presses().Masks(Play), Masks{0x2});
    }
}

// Moving the object by 5 units while it is held ends the hold and shows up, so the release fires
// nothing. The second press starts with Play already at x 205.
TEST_F(UiButtonBaseTest, AButtonMovedWhileHeldDropsItsHoldAndTheReleaseFiresNothing)
{
    Start();
    m_Rig.PressAt(1, Inside.x, Inside.y);
    m_Rig.Frames(1);
    // 205 - 200 = 5 units, beyond the 0.1 allowance.
    m_Rig.Object(Play)->SetX(205.0f);
    m_Rig.Frames(1);
    EXPECT_EQ(m_Rig.Button(Play)->GetVisualState(), App::UiButtonBase::VisualUp);
    m_Rig.ReleaseAt(1, Inside.x, Inside.y);
    m_Rig.Frames(1);
    EXPECT_TRUE(m_Rig.Presses().presses.empty());
    // A move of at most 0.1 screen units keeps the hold.
    m_Rig.PressAt(1, Inside.x, Inside.y);
    m_Rig.Frames(1);
    // 205.05 - 205 = 0.05, within 0.1, so the hold survives.
    m_Rig.Object(Play)->SetX(205.05f);
    m_Rig.Frames(1);
    m_Rig.ReleaseAt(1, Inside.x, Inside.y);
    m_Rig.Frames(1);
    EXPECT_EQ(m_Rig.Presses().Masks(Play), Masks{0x2});
}

TEST_F(UiButtonBaseTest, TheFirstActiveUpdateRefusesAPointerPressButNotAnAction)
{
    // A camera that does not make layer units the screen's: the first
    // active update after set-up finds the buttons moved. Both are hidden
    // from the start and shown in the frame of the presses.
    ButtonMenu menu;
    // The first instance is the camera: at (150, 150) with zoom 1, layer units and screen units no
    // longer coincide.
    menu.sketch.instances.front().object.properties = {{"x", "150"}, {"y", "150"}, {"zoom", "1"}};
    for (const uint64_t id : {Play, Other})
        menu.AddButton(id, MenuSketch::MainLayer, 200.0f, 200.0f, 100.0f, 40.0f,
                       {FenmoorTest::Behaviour(id + 1, "UiButtonBehaviour", {{"backButton", "1"}}),
                        FenmoorTest::Behaviour(id + 2, "RecordingResponder")},
                       {{"visible", "0"}});
    if (!m_Rig.StartButtons(menu))
        GTEST_SKIP() << "no X display";
    // Shown in the same frame as the press, so the press reaches Play's first active update.
    m_Rig.Object(Play)->SetVisible(true);
    // Play sits at screen (250, 250) under this camera.
    m_Rig.PressAt(1, 250.0f, 250.0f);
    m_Rig.Frames(1);
    EXPECT_EQ(m_Rig.Button(Play)->GetHoldCount(), 0) << "the pointer press was refused";
    m_Rig.ReleaseAt(1, 250.0f, 250.0f);
    m_Rig.Frames(1);
    EXPECT_EQ(m_Rig.Presses().Masks(Play), Masks{});

    // Other is shown only now, so its first active update meets an action instead of a pointer.
    m_Rig.Object(Other)->SetVisible(true);
    m_Rig.Press(ZEngine::Keys::Escape);
    m_Rig.Frames(1);
    EXPECT_EQ(m_Rig.Button(Other)->GetHoldCount(), 1) << "the action was not refused";
    m_Rig.Release(ZEngine::Keys::Escape);
    m_Rig.Frames(1);
    EXPECT_EQ(m_Rig.Presses().Masks(Other), Masks{0x10});
    // Both buttons are back buttons, so one Escape release presses both with 0x10.
    EXPECT_EQ(m_Rig.Presses().Masks(Play), Masks{0x10}) << "Play, active by now, has the shortcut too";
}

// Play is a back button and Other a menu button. Tab and Escape each press only Play, and Menu
// only Other. During the key's hold Play already shows down, but the press is recorded only at the
// release.
TEST_F(UiButtonBaseTest, ShortcutActionsPressTheButtonFromAnywhereAtTheirRelease)
{
    ButtonMenu menu;
    menu.AddRecordedButton(Other, MenuSketch::MainLayer, 200.0f, 100.0f, 100.0f, 40.0f, {{"menuButton", "1"}});
    Start({{"backButton", "1"}}, menu);
    for (const int32_t key : {static_cast<int32_t>(ZEngine::Keys::Tab), ZEngine::Keys::Escape})
    {
        m_Rig.Presses().presses.clear();
        m_Rig.Press(key);
        m_Rig.Frames(1);
        EXPECT_EQ(m_Rig.Button(Play)->GetVisualState(), App::UiButtonBase::VisualDown);
        EXPECT_TRUE(m_Rig.Presses().presses.empty());
        m_Rig.Release(key);
        m_Rig.Frames(1);
        EXPECT_EQ(m_Rig.Presses().Masks(Play), Masks{0x10}) << "cancel";
        EXPECT_EQ(m_Rig.Presses().Masks(Other), Masks{});
    }
    m_Rig.Presses().presses.clear();
    m_Rig.Tap(ZEngine::Keys::Menu);
    EXPECT_EQ(m_Rig.Presses().Masks(Other), Masks{0x10}) << "menu";
    EXPECT_EQ(m_Rig.Presses().Masks(Play), Masks{});
    // "down" is no shortcut of any button; a pointer and the action together
    // give one press carrying both bits when they end together.
    m_Rig.Presses().presses.clear();
    m_Rig.PressAt(1, Inside.x, Inside.y);
    m_Rig.Press(ZEngine::Keys::Tab);
    m_Rig.Frames(1);
    // The pointer and the Tab action each hold Play, giving 2. Both end in one frame, so the
    // single press combines their bits: 0x2 | 0x10 = 0x12.
    EXPECT_EQ(m_Rig.Button(Play)->GetHoldCount(), 2);
    m_Rig.ReleaseAt(1, Inside.x, Inside.y);
    m_Rig.Release(ZEngine::Keys::Tab);
    m_Rig.Frames(1);
    EXPECT_EQ(m_Rig.Presses().Masks(Play), Masks{0x12});
}

// Return presses only the focused button, and only while the focus is shown. With the keyboard
// inactive or no focus set, nothing fires.
TEST_F(UiButtonBaseTest, AcceptPressesOnlyTheButtonWithTheShownFocus)
{
    ButtonMenu menu;
    menu.AddRecordedButton(Other, MenuSketch::MainLayer, 200.0f, 100.0f, 100.0f, 40.0f);
    Start({}, menu);
    m_Rig.Tap(ZEngine::Keys::Return);
    EXPECT_TRUE(m_Rig.Presses().presses.empty()) << "no focus";
    m_Rig.App().App().SetKeyboardActive(true);
    m_Rig.Helper()->SetFocus(m_Rig.Object(Other));
    // One frame lets the new focus become the shown one before Return is tapped.
    m_Rig.Frames(1);
    m_Rig.Tap(ZEngine::Keys::Return);
    EXPECT_EQ(m_Rig.Presses().Masks(Other), Masks{0x10});
    EXPECT_EQ(m_Rig.Presses().Masks(Play), Masks{});
    // The focus is not shown while the keyboard is not in use.
    m_Rig.App().App().SetKeyboardActive(false);
    m_Rig.Frames(1);
    m_Rig.Presses().presses.clear();
    m_Rig.Tap(ZEngine::Keys::Return);
    EXPECT_TRUE(m_Rig.Presses().presses.empty());
}

// Play covers x 150 to 250 and Other 170 to 270, so x 210 is inside both and one click completes a
// press on each.
TEST_F(UiButtonBaseTest, OverlappingButtonsBothFireOnOneClick)
{
    ButtonMenu menu;
    menu.AddRecordedButton(Other, MenuSketch::MainLayer, 220.0f, 200.0f, 100.0f, 40.0f);
    Start({}, menu);
    m_Rig.Click(1, 210.0f, 200.0f);
    EXPECT_EQ(m_Rig.Presses().Masks(Play), Masks{0x2});
    EXPECT_EQ(m_Rig.Presses().Masks(Other), Masks{0x2});
}

// SetEnabled logs only a change: true on an enabled button logs nothing, and two falses log one
// "disabled". Disabling drops the hold to 0. While disabled, neither a click nor the Tab shortcut
// presses.
TEST_F(UiButtonBaseTest, DisablingShowsDisabledOnceIgnoresEverySourceAndEnablingShowsUp)
{
    Start({{"backButton", "1"}});
    App::UiButtonBase* button = m_Rig.Button(Play);
    button->SetEnabled(true);
    EXPECT_EQ(States(), Strings{}) << "the current value changes nothing";
    m_Rig.PressAt(1, Inside.x, Inside.y);
    m_Rig.Frames(1);
    button->SetEnabled(false);
    button->SetEnabled(false);
    EXPECT_EQ(States(), (Strings{"down", "disabled"}));
    EXPECT_EQ(button->GetHoldCount(), 0);
    m_Rig.ReleaseAt(1, Inside.x, Inside.y);
    m_Rig.Frames(1);
    m_Rig.Click(1, Inside.x, Inside.y);
    m_Rig.Tap(ZEngine::Keys::Tab);
    EXPECT_TRUE(m_Rig.Presses().presses.empty());
    EXPECT_EQ(button->GetVisualState(), App::UiButtonBase::VisualDisabled);
    // Inactive while disabled: the disabled look is shown again, once.
    m_Rig.Object(Play)->SetPaused(true);
    // Two paused frames log "disabled" once more, not "up"; unpausing logs nothing and enabling
    // then logs "up".
    m_Rig.Frames(2);
    m_Rig.Object(Play)->SetPaused(false);
    m_Rig.Frames(1);
    button->SetEnabled(true);
    EXPECT_EQ(States(), (Strings{"down", "disabled", "disabled", "up"}));
    m_Rig.Click(1, Inside.x, Inside.y);
    EXPECT_EQ(m_Rig.Presses().Masks(Play), Masks{0x2});
}

// The base activates ten order keys before its "activatePriority": from the
// lowest key it activates at that key instead of wrapping round to the top.
TEST_F(UiButtonBaseTest, AButtonAtTheLowestActivatePriorityActivatesAndAnswers)
{
    // The value is the lowest 32-bit int, so ten keys before it would leave the range; a completed
    // click shows the button still activated.
    Start({{"activatePriority", "-2147483648"}});
    m_Rig.Click(1, Inside.x, Inside.y);
    EXPECT_EQ(m_Rig.Presses().Masks(Play), Masks{0x2});
}
