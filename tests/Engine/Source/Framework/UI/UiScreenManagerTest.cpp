// The screen stack in the running game: when requests take effect, the order
// of the screens' steps, the swipe's positions frame by frame, what pushes
// pause and pops restore, the focus across a push and its pop, and the
// standalone screens that follow the top screen.
#include "LogCapture.h"
#include "ScreenRig.h"

#include "Framework/Components/CameraComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Runtime/LevelRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using FenmoorTest::MenuRig;
using FenmoorTest::MenuSketch;
using Strings = std::vector<std::string>;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    // Drives UiScreenManager through a MenuRig and checks when each screen step lands, using the
    // rig's event log, its sound frames and the layouts' offset, pause and visible state. Each
    // test builds a MenuSketch, starts it (skipping without a display), then queues requests with
    // Request; the request runs in the next frame, whose number Request returns. StartWithA makes
    // A the initial screen and clears the log, so later expectations count only events after
    // start-up. A request with type 1 swipes over 15 frames after its request frame; types 0, 7
    // and -2 finish in the frame after the request.
    constexpr uint64_t A = 100;
    constexpr uint64_t B = 200;
    constexpr uint64_t C = 300;

    class UiScreenManagerTest : public testing::Test
    {
    protected:
        void SetUp() override { FENMOOR_REQUIRE_DISPLAY(); }

        // Starts with A shown as the initial screen.
        void StartWithA(MenuSketch& menu)
        {
            menu.AddBehaviour(MenuSketch::Main, 15, "UiInitialScreenBehaviour", {{"screen", std::to_string(A)}});
            Start(menu);
            ASSERT_EQ(m_Rig.Manager()->GetScreen(0), m_Rig.Layout(A));
            // Start-up logs A's own show; clearing it keeps those events out of the frame lists
            // below.
            m_Rig.Log().Clear();
        }

        void Start(const MenuSketch& menu)
        {
            if (!m_Rig.StartMenu(menu))
                GTEST_SKIP() << "no X display";
            ASSERT_NE(m_Rig.Manager(), nullptr);
        }

        // Makes the request in the next frame, whose number it returns.
        int Request(std::function<void(App::UiScreenManager&)> request)
        {
            m_Rig.Request(std::move(request));
            return m_Rig.FrameCount() + 1;
        }

        App::LevelLayoutEntity* L(uint64_t id) const { return m_Rig.Layout(id); }

        MenuRig m_Rig;
    };
}

TEST_F(UiScreenManagerTest, ASwipePushMovesBothScreensFrameByFrameAndEndsWithTheClosingSteps)
{
    MenuSketch menu;
    menu.AddScreen(A);
    menu.AddScreen(B);
    StartWithA(menu);
    App::UiScreenManager& manager = *m_Rig.Manager();

    // Type 1 is the animated swipe: B comes in from the right while A leaves to the left.
    const int f0 = Request([this](App::UiScreenManager& m) { m.Push(L(B), 1); });
    std::vector<int> busyFrames;
    // Loop index 0 is the request frame f0 itself, so index k is frame f0 + k.
    for (int frame = 0; frame <= 15; ++frame)
    {
        m_Rig.Frames(1);
        if (!manager.IsIdle())
            busyFrames.push_back(frame);
        if (frame == 1)
        {
            // At step 1, 573.1 = 640 × (1 − sin(π/30)), the same sine ease-in as the layer slides,
            // and A stays 640 to the left of B at −66.9.
            EXPECT_NEAR(L(B)->GetOffset().x, 573.1f, 0.05f);
            EXPECT_NEAR(L(A)->GetOffset().x, -66.9f, 0.05f);
            EXPECT_TRUE(L(A)->IsVisible()) << "the outgoing screen is on view while it leaves";
        }
        if (frame == 8)
        {
            // At step 8, 640 × (1 − sin(8π/30)) ≈ 164.4, and A again sits 640 further left.
            EXPECT_NEAR(L(B)->GetOffset().x, 164.4f, 0.05f);
            EXPECT_NEAR(L(A)->GetOffset().x, -475.6f, 0.05f);
        }
    }
    // The manager is busy from the request frame through f0 + 14 and idle at f0 + 15, the frame in
    // which the closing steps run.
    const std::vector<int> expectedBusy = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    EXPECT_EQ(busyFrames, expectedBusy);

    auto& log = m_Rig.Log();
    EXPECT_EQ(log.Frames(A, "willHide"), std::vector<int>{f0 + 1});
    EXPECT_EQ(log.Frames(B, "willShow"), std::vector<int>{f0 + 1});
    EXPECT_EQ(log.Frames(A, "didHide"), std::vector<int>{f0 + 15});
    EXPECT_EQ(log.Frames(B, "didShow"), std::vector<int>{f0 + 15});
    // Once the swipe ends, both offsets are back at rest: the covered screen is hidden rather than
    // left off to the side.
    EXPECT_EQ(L(A)->GetOffset(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(L(B)->GetOffset(), b2Vec2(0.0f, 0.0f));
    EXPECT_FALSE(L(A)->IsVisible());
    EXPECT_TRUE(L(A)->IsPaused());
    EXPECT_TRUE(L(B)->IsVisible());
    EXPECT_FALSE(L(B)->IsPaused());
    EXPECT_EQ(manager.GetStackSize(), 2);
    // Index 0 is the top of the stack; an index past the bottom, or a negative one, gives nullptr.
    EXPECT_EQ(manager.GetScreen(0), L(B));
    EXPECT_EQ(manager.GetScreen(1), L(A));
    EXPECT_EQ(manager.GetScreen(2), nullptr);
    EXPECT_EQ(manager.GetScreen(-1), nullptr);
}

TEST_F(UiScreenManagerTest, WithoutTransitionAllFourStepsComeInTheFrameAfterTheRequest)
{
    MenuSketch menu;
    menu.AddScreen(A);
    menu.AddScreen(B);
    StartWithA(menu);
    // Three transition types that all skip the animation, each checked from a clean log.
    for (const int type : {0, 7, -2})
    {
        SCOPED_TRACE(type);
        m_Rig.Log().Clear();
        const int f0 = Request([this, type](App::UiScreenManager& m) { m.Push(L(B), type); });
        m_Rig.Frames(2);
        auto& log = m_Rig.Log();
        EXPECT_EQ(log.Of(0), (Strings{"willHide", "willHide", "didHide", "didHide", "willShow", "willShow", "didShow",
                                      "didShow"}))
            << "A's layout and layer, then B's";
        for (const auto& event : log.events)
            EXPECT_EQ(event.frame, f0 + 1) << event.what;
        EXPECT_TRUE(m_Rig.Manager()->IsIdle());
        // Pop A's replacement B without animation, so A is on top again before the next type.
        Request([](App::UiScreenManager& m) { m.Pop(0); });
        m_Rig.Frames(2);
    }
}

TEST_F(UiScreenManagerTest, TwoRequestsOfAFrameRunInOrderAndOnlyTheLastReevaluates)
{
    MenuSketch menu;
    menu.AddScreen(A);
    menu.AddScreen(B);
    StartWithA(menu);
    App::UiScreenManager& manager = *m_Rig.Manager();
    const uint64_t reevaluations = manager.GetReevaluationCount();
    std::vector<uint64_t> pending;
    Request([&](App::UiScreenManager& m) {
        // Each probe records GetActionsPending when it runs; added after each request, it shows
        // how many actions remain after that one has run.
        auto probe = [&pending, &m](const ZUtil::TimeStep&) { pending.push_back(m.GetActionsPending()); };
        m.Push(L(B), 1);
        // Added right after the push, so its reading is taken once the push has been handled.
        m_Rig.Level()->AddUpdateListener(probe, App::UiScreenManager::RequestOrder, true, 0xFF);
        m.Pop(1);
        m_Rig.Level()->AddUpdateListener(probe, App::UiScreenManager::RequestOrder, true, 0xFF);
    });
    m_Rig.Frames(1);
    // Requests made in one frame wait together; both are still pending after the request frame.
    EXPECT_EQ(manager.GetActionsPending(), 2u);
    m_Rig.Frames(1);
    // Reading 1 after the push and 0 after the pop shows that the two run one by one, in request
    // order.
    EXPECT_EQ(pending, (std::vector<uint64_t>{1, 0}));
    // The stack is reevaluated once for the pair, not once per request.
    EXPECT_EQ(manager.GetReevaluationCount(), reevaluations + 1);
    // The pop finished the push's swipe at once and runs its own.
    EXPECT_EQ(m_Rig.Log().Of(B), (Strings{"willShow", "didShow", "willHide"}));
    EXPECT_EQ(manager.GetScreen(0), L(A));
    EXPECT_FALSE(manager.IsIdle());
    m_Rig.Frames(15);
    // The pop's own swipe needs the full 15 frames.
    EXPECT_TRUE(manager.IsIdle());
    EXPECT_EQ(m_Rig.Log().Frames(A, "didShow").size(), 1u);
}

TEST_F(UiScreenManagerTest, SpecialPopPushPopsAheadOfARequestMadeEarlierInTheSameFrame)
{
    MenuSketch menu;
    menu.AddScreen(A);
    menu.AddScreen(B);
    menu.AddScreen(C);
    StartWithA(menu);
    Request([this](App::UiScreenManager& m) {
        m.Push(L(B), 0);
        m.SpecialPopPush(L(C));
    });
    m_Rig.Frames(1);
    // Both actions wait for the following frame, where SpecialPopPush jumps ahead of the earlier
    // push.
    EXPECT_EQ(m_Rig.Manager()->GetActionsPending(), 2u);
    m_Rig.Frames(1);
    std::vector<std::string> order;
    for (const auto& event : m_Rig.Log().events)
        if (event.entity == A || event.entity == B || event.entity == C)
            order.push_back(std::to_string(event.entity) + " " + event.what);
    // The -6001 pop of A first (no screen under it), then B's push, then
    // C's swipe over B.
    EXPECT_EQ(order, (Strings{"100 willHide", "100 didHide", "200 willShow", "200 didShow", "200 willHide",
                              "300 willShow"}));
    m_Rig.Frames(15);
    App::UiScreenManager& manager = *m_Rig.Manager();
    // A is gone, B stays under C, and C is on top.
    EXPECT_EQ(manager.GetStackSize(), 2);
    EXPECT_EQ(manager.GetScreen(0), L(C));
    EXPECT_EQ(manager.GetScreen(1), L(B));
    EXPECT_TRUE(manager.IsIdle());
}

TEST_F(UiScreenManagerTest, PushesPauseAndPopsRestoreLayoutsAndPhysicsNestedWithTheStack)
{
    MenuSketch menu;
    menu.AddPlainLayout(50);
    const DB::Properties pausing = {{"pauseOthers", "1"}, {"pausePhysics", "1"}};
    menu.AddScreen(A, pausing);
    menu.AddScreen(B, pausing);
    FenmoorTest::AddRigObject(menu.sketch, 30, 320.0f, 400.0f, 32.0f, 32.0f,
                              {{"physics", "Box"}, {"physicsType", "Dynamic"}, {"physicsAllowSleep", "0"}}, 1);
    Start(menu);
    App::InstanceEntity* crate = m_Rig.Object(30);
    ASSERT_NE(crate, nullptr);
    App::LevelPhysicsWorld* world = m_Rig.Level()->GetPhysicsWorld();
    App::UiScreenManager& manager = *m_Rig.Manager();
    // Runs one frame and reports whether the crate moved down in it.
    auto falls = [&] {
        const float before = crate->GetPosition().y;
        m_Rig.Frames(1);
        return crate->GetPosition().y < before;
    };
    ASSERT_TRUE(falls());

    Request([this](App::UiScreenManager& m) { m.Push(L(A), 0); });
    m_Rig.Frames(1);
    // A's pausePhysics stops the crate, and pauseOthers pauses the plain layout and Main.
    EXPECT_FALSE(falls());
    EXPECT_TRUE(L(50)->IsPaused());
    EXPECT_TRUE(L(MenuSketch::Main)->IsPaused());
    EXPECT_FALSE(L(A)->IsPaused()) << "its will-show unpaused it";
    // Changed while A is on top: its pop puts back what its push recorded.
    L(50)->SetVisible(false);

    Request([this](App::UiScreenManager& m) { m.Push(L(B), 0); });
    // The push request frame plus the frame in which B's push completes.
    m_Rig.Frames(2);
    // B's push paused A, which sits below it.
    EXPECT_TRUE(L(A)->IsPaused());
    Request([](App::UiScreenManager& m) { m.Pop(0); });
    m_Rig.Frames(2);
    // Popping B leaves A on top with its own physics pause still in place.
    EXPECT_FALSE(falls()) << "A still holds the physics";
    EXPECT_TRUE(world->IsPausedBy("screen"));
    EXPECT_FALSE(L(A)->IsPaused());
    // B's pop restores the state recorded at B's push, when layout 50 was already hidden.
    EXPECT_FALSE(L(50)->IsVisible()) << "as it was when B was pushed";

    Request([](App::UiScreenManager& m) { m.Pop(0); });
    m_Rig.Frames(1);
    // Popping the last pausing screen releases physics and restores the visibility recorded at A's
    // push.
    EXPECT_TRUE(falls());
    EXPECT_FALSE(world->IsPausedBy("screen"));
    EXPECT_EQ(manager.GetStackSize(), 0);
    EXPECT_FALSE(L(50)->IsPaused());
    EXPECT_TRUE(L(50)->IsVisible());
    EXPECT_FALSE(L(MenuSketch::Main)->IsPaused());
    EXPECT_TRUE(L(MenuSketch::Main)->IsVisible());
    // A left the stack and ends paused and hidden, like any covered screen.
    EXPECT_TRUE(L(A)->IsPaused());
    EXPECT_FALSE(L(A)->IsVisible());
}

TEST_F(UiScreenManagerTest, WithoutRestoreOthersOnPopThePausedLayoutsStayPaused)
{
    MenuSketch menu;
    menu.AddPlainLayout(50);
    menu.AddScreen(A, {{"pausePrevious", "1"}});
    menu.AddScreen(B, {{"pauseOthers", "1"}, {"restoreOthersOnPop", "0"}});
    Start(menu);
    Request([this](App::UiScreenManager& m) { m.Push(L(B), 0); });
    m_Rig.Frames(2);
    Request([](App::UiScreenManager& m) { m.Pop(0); });
    m_Rig.Frames(2);
    // With restoreOthersOnPop at 0, the layouts B paused stay paused after B leaves.
    EXPECT_TRUE(L(50)->IsPaused());
    EXPECT_TRUE(L(MenuSketch::Main)->IsPaused());

    // pausePrevious pauses only the screen below (here a layout without
    // screen behaviour, which no will-hide pauses).
    L(50)->SetPaused(false);
    L(MenuSketch::Main)->SetPaused(false);
    Request([this](App::UiScreenManager& m) {
        m.Push(L(50), 0);
        m.Push(L(A), 0);
    });
    m_Rig.Frames(2);
    EXPECT_TRUE(L(50)->IsPaused());
    EXPECT_FALSE(L(MenuSketch::Main)->IsPaused());
}

TEST_F(UiScreenManagerTest, APopRestoresTheFocusThatTheUncoveredScreenMayMoveAgain)
{
    constexpr uint64_t Held = 40, Initial = 41, Own = 42;
    // One focus setup: A's screen properties, the object A should focus after B's pop, and what
    // was focused before the push.
    struct Case
    {
        const char* name;
        DB::Properties under;
        uint64_t expected;
        uint64_t held = Held; // focused before the push (0: nothing)
    };
    const std::vector<Case> cases = {
        {"neither", {}, Held},
        {"focusInitial", {{"focusInitial", std::to_string(Initial)}}, Initial},
        {"focusClear", {{"focusClear", "1"}}, 0},
        {"focusInitial naming nothing, focusClear", {{"focusInitial", "999"}, {"focusClear", "1"}}, 0},
        // The pushed screen's own focus must not outlive it.
        {"nothing focused before the push", {}, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh rig for each case, so focus and stack state never carry over between cases.
        MenuRig rig;
        MenuSketch menu;
        menu.AddScreen(A, c.under);
        menu.AddScreen(B, {{"focusInitial", std::to_string(Own)}});
        for (const uint64_t id : {Held, Initial, Own})
            FenmoorTest::AddRigObject(menu.sketch, id, 100.0f + float(id), 100.0f, 10.0f, 10.0f);
        menu.AddBehaviour(MenuSketch::Main, 15, "UiInitialScreenBehaviour", {{"screen", std::to_string(A)}});
        if (!rig.StartMenu(menu))
            GTEST_SKIP() << "no X display";
        App::InputHelper* helper = rig.Helper();
        ASSERT_NE(helper, nullptr);
        App::InstanceEntity* held = c.held ? rig.Object(c.held) : nullptr;
        helper->SetFocus(held);
        rig.Request([&rig](App::UiScreenManager& m) { m.Push(rig.Layout(B), 0); });
        rig.Frames(2);
        // B's focusInitial moves the focus to Own when B shows.
        EXPECT_EQ(helper->GetFocus(), rig.Object(Own));
        // Entry 0 is B's, and it keeps the focus from before the push, not Own.
        EXPECT_EQ(rig.Manager()->GetStackEntry(0)->savedFocus, held) << "recorded before B's will-show";
        rig.Request([](App::UiScreenManager& m) { m.Pop(0); });
        rig.Frames(2);
        // After the pop, A's focusInitial or focusClear may replace the saved focus; if it does
        // neither, the saved focus comes back, even when that is nothing.
        EXPECT_EQ(helper->GetFocus(), c.expected ? rig.Object(c.expected) : nullptr);
    }
}

TEST_F(UiScreenManagerTest, StandaloneScreensFollowTheTopScreenOnceEachUnlessHeld)
{
    constexpr uint64_t O1 = 400, O2 = 500;
    MenuSketch menu;
    // Only 400 and 500 name layouts; "abc", the empty pieces, "999" and " 5" are dropped.
    menu.AddScreen(A, {{"showScreens", "400,500,abc,,999, 5,"}});
    menu.AddScreen(B, {{"showScreens", "400"}});
    menu.AddScreen(C);
    menu.AddScreen(O1, {{"standalone", "1"}});
    menu.AddScreen(O2, {{"standalone", "1"}});
    StartWithA(menu);
    // Shown with A, without animation (the initial screen clears the flag).
    App::UiScreenManager& manager = *m_Rig.Manager();
    // The initial screen shows A without animation, so A's standalone screens are visible at once.
    EXPECT_TRUE(manager.FindState(L(O1))->visible);
    EXPECT_TRUE(manager.FindState(L(O2))->visible);
    EXPECT_EQ(m_Rig.Screen(A)->GetShowScreens().size(), 2u) << "only the pieces that name layouts";
    EXPECT_TRUE(L(O1)->IsVisible());
    // Standalone screens are tracked in their own state and never join the stack.
    EXPECT_FALSE(manager.IsOnStack(L(O1)));

    // The push sets the animate flag: O2 leaves with the screens' own
    // transition.
    const int f0 = Request([this](App::UiScreenManager& m) { m.Push(L(B), 0); });
    // The request frame plus 16 more covers O2's full 15-frame hide.
    m_Rig.Frames(17);
    auto& log = m_Rig.Log();
    EXPECT_EQ(log.Of(O1), Strings{}) << "wanted and already visible: left alone";
    EXPECT_EQ(log.Of(O2), (Strings{"willHide", "didHide"}));
    // O2's hide takes 15 frames even though the push itself has type 0.
    EXPECT_EQ(log.Frames(O2, "didHide"), std::vector<int>{f0 + 15});

    // Held where the explicit show puts it, even when the top does not
    // want it; the explicit show does not make the manager busy.
    log.Clear();
    // An explicit show runs straight in an update and does not go through the request queue.
    m_Rig.AtNextUpdate([&manager, this] { manager.ShowStandaloneScreen(L(O2)); });
    m_Rig.Frames(1);
    EXPECT_TRUE(manager.IsIdle());
    m_Rig.Frames(1);
    EXPECT_EQ(log.Of(O2), (Strings{"willShow", "didShow"}));
    Request([this](App::UiScreenManager& m) { m.Push(L(C), 0); });
    m_Rig.Frames(2);
    // C wants neither screen: the held O2 stays, and O1 is hidden.
    EXPECT_TRUE(manager.FindState(L(O2))->visible);
    EXPECT_FALSE(manager.FindState(L(O1))->visible);
}

TEST_F(UiScreenManagerTest, StandaloneScreensOfAnAnimatedRequestUseTheScreensOwnTransition)
{
    constexpr uint64_t O1 = 400;
    MenuSketch menu;
    menu.AddScreen(A);
    menu.AddScreen(B, {{"showScreens", "400"}});
    menu.AddScreen(O1, {{"standalone", "1"}});
    StartWithA(menu);
    // An animated push: B wants O1, which shows together with the swipe.
    const int f0 = Request([this](App::UiScreenManager& m) { m.Push(L(B), 1); });
    m_Rig.Frames(16);
    // O1's will-show and did-show match the 15-frame span of the swipe.
    EXPECT_EQ(m_Rig.Log().Frames(O1, "willShow"), std::vector<int>{f0 + 1});
    EXPECT_EQ(m_Rig.Log().Frames(O1, "didShow"), std::vector<int>{f0 + 15});
    EXPECT_TRUE(m_Rig.Manager()->FindState(L(O1))->visible);
}

TEST_F(UiScreenManagerTest, ObserversHearTheLayoutThenEachLayerFollowedByItsObjects)
{
    MenuSketch menu;
    menu.AddScreen(A);
    menu.sketch.AddLayer(A + 5, A);
    // A second layer, A + 5, with its own observer, added after A's first layer A + 1.
    menu.sketch.layers.back().behaviours.push_back(FenmoorTest::Behaviour(A + 6, "RecordingScreenObserver"));
    FenmoorTest::LevelSketch& s = menu.sketch;
    // Object 150 on layer A + 1 and object 160 on layer A + 5, each with a recording observer.
    s.AddInstance(150, A + 1, {{"x", "0"}, {"y", "0"}});
    s.instances.back().object.behaviours = {FenmoorTest::Behaviour(151, "RecordingScreenObserver")};
    s.AddInstance(160, A + 5, {{"x", "0"}, {"y", "0"}});
    s.instances.back().object.behaviours = {FenmoorTest::Behaviour(161, "RecordingScreenObserver")};
    StartWithA(menu);
    // Popping A with no screen under it sends will-hide to all of its observers.
    Request([](App::UiScreenManager& m) { m.Pop(0); });
    m_Rig.Frames(2);
    std::vector<uint64_t> order;
    for (const auto& event : m_Rig.Log().events)
        if (event.what == "willHide")
            order.push_back(event.entity);
    // The layout first, then each layer in order, each followed by its objects.
    EXPECT_EQ(order, (std::vector<uint64_t>{A, A + 1, 150, A + 5, 160}));
}

TEST_F(UiScreenManagerTest, RequestsPlayTheirSoundAtOnceAndTheScreenItsSoundWhenItStartsToShow)
{
    MenuSketch menu;
    menu.AddScreen(A);
    menu.AddScreen(B, {{"pushSound", "push-a"}, {"popSound", "pop-a"}, {"swapSound", "swap-a"}, {"sound", "show-a"}});
    menu.AddPlainLayout(50);
    StartWithA(menu);
    const int push = Request([this](App::UiScreenManager& m) { m.Push(L(B), 1); });
    m_Rig.Frames(16);
    // The request's push sound plays in the request frame itself.
    EXPECT_EQ(m_Rig.SoundFrames("push-a"), std::vector<int>{push});
    // The screen's own sound plays in the frame it starts to show.
    EXPECT_EQ(m_Rig.SoundFrames("show-a"), std::vector<int>{push + 1});
    const int pop = Request([](App::UiScreenManager& m) { m.Pop(1); });
    m_Rig.Frames(16);
    EXPECT_EQ(m_Rig.SoundFrames("pop-a"), std::vector<int>{pop});
    // The swap replaces B with B, so B shows again, and its show sound plays again one frame after
    // the swap.
    const int swap = Request([this](App::UiScreenManager& m) { m.Swap(L(B), 0, 1); });
    m_Rig.Frames(2);
    EXPECT_EQ(m_Rig.SoundFrames("swap-a"), std::vector<int>{swap});
    EXPECT_EQ(m_Rig.SoundFrames("show-a"), (std::vector<int>{push + 1, swap + 1}));
    EXPECT_EQ(m_Rig.Manager()->GetStackSize(), 1) << "a swap replaces one screen";
    // Without a screen behaviour, and for the tab switch: the default.
    const int plain = Request([this](App::UiScreenManager& m) { m.Push(L(50), 0); });
    m_Rig.Frames(2);
    const int tab = Request([this](App::UiScreenManager& m) { m.SwitchTab(L(A), 0); });
    m_Rig.Frames(2);
    // The plain layout and the tab switch both play the default sound in their request frames.
    EXPECT_EQ(m_Rig.SoundFrames("ui-whip-on"), (std::vector<int>{plain, tab}));
    EXPECT_EQ(m_Rig.Manager()->GetStackSize(), 1) << "the tab switch leaves its screen alone on the stack";
}

TEST_F(UiScreenManagerTest, APopOnAnEmptyStackIsSilentAndStillPairsItsCount)
{
    MenuSketch menu;
    menu.AddScreen(A);
    Start(menu);
    FenmoorTest::LogCapture log;
    App::UiScreenManager& manager = *m_Rig.Manager();
    const uint64_t reevaluations = manager.GetReevaluationCount();
    // Two pops on an empty stack: nothing to remove, but both are still queued.
    Request([](App::UiScreenManager& m) {
        m.Pop(1);
        m.PopModal();
    });
    m_Rig.Frames(1);
    // Both stay queued until the next frame, as with a real pop.
    EXPECT_EQ(manager.GetActionsPending(), 2u);
    m_Rig.Frames(1);
    EXPECT_TRUE(manager.IsIdle());
    EXPECT_EQ(manager.GetStackSize(), 0);
    // As with two real requests, the stack is reevaluated once for both.
    EXPECT_EQ(manager.GetReevaluationCount(), reevaluations + 1);
    EXPECT_TRUE(m_Rig.Sounds().empty());
    EXPECT_EQ(log.Count(3), 0) << "no mismatched count";
}

TEST_F(UiScreenManagerTest, RequestsForNoScreenAreRefusedWithOneWarningEach)
{
    MenuSketch menu;
    menu.AddScreen(A);
    Start(menu);
    FenmoorTest::LogCapture log;
    App::UiScreenManager& manager = *m_Rig.Manager();
    // Each null request is refused on the spot with a warning, before anything is queued.
    Request([](App::UiScreenManager& m) {
        m.Push(nullptr, 1);
        m.PushModal(nullptr);
        m.SwitchTab(nullptr, -1);
        EXPECT_TRUE(m.IsIdle()) << "nothing queued";
    });
    m_Rig.Frames(2);
    // Three refused requests, three warnings.
    EXPECT_EQ(log.Count(2), 3);
    EXPECT_TRUE(m_Rig.Sounds().empty());
    EXPECT_EQ(manager.GetStackSize(), 0);
    // A swap without a screen only pops, silently.
    Request([this](App::UiScreenManager& m) { m.Push(L(A), 0); });
    m_Rig.Frames(2);
    m_Rig.Sounds();
    const std::size_t sounds = m_Rig.Sounds().size();
    // Swap with no screen pops A and plays no swap sound.
    Request([](App::UiScreenManager& m) { m.Swap(nullptr, 1, 1); });
    m_Rig.Frames(2);
    EXPECT_EQ(manager.GetStackSize(), 0);
    EXPECT_EQ(m_Rig.Sounds().size(), sounds);
}

TEST_F(UiScreenManagerTest, AStandaloneStepOnALayoutWithoutScreenBehaviourIsReportedAndGoesOn)
{
    MenuSketch menu;
    menu.AddPlainLayout(50);
    Start(menu);
    FenmoorTest::LogCapture log;
    App::UiScreenManager& manager = *m_Rig.Manager();
    // Layout 50 has no screen behaviour, so showing it as standalone reports the failed check, but
    // the show still goes ahead with a type-1 swipe.
    m_Rig.AtNextUpdate([&manager, this] { manager.ShowStandaloneScreen(L(50), 1); });
    m_Rig.Frames(2);
    EXPECT_TRUE(log.Contains(3, "state->screen->IsStandalone()"));
    EXPECT_TRUE(manager.FindState(L(50))->visible);
    // The request frame plus 15 more lets the swipe finish.
    m_Rig.Frames(15);
    EXPECT_EQ(L(50)->GetOffset(), b2Vec2(0.0f, 0.0f)) << "the swipe brought it in all the same";
    // Hiding the layout also works without a screen behaviour.
    m_Rig.AtNextUpdate([&manager, this] { manager.HideStandaloneScreen(L(50)); });
    m_Rig.Frames(2);
    EXPECT_FALSE(manager.FindState(L(50))->visible);
}

TEST_F(UiScreenManagerTest, TapToPopPopsTheTopScreenOnANewPressWhileIdle)
{
    MenuSketch menu;
    menu.AddScreen(A, {{"tapToPop", "1"}});
    menu.AddScreen(B, {{"tapToPop", "1"}, {"popSound", "pop-a"}});
    StartWithA(menu);
    App::UiScreenManager& manager = *m_Rig.Manager();
    Request([this](App::UiScreenManager& m) { m.Push(L(B), 1); });
    // Three frames into the 15-frame swipe, the manager is still busy.
    m_Rig.Frames(3);
    // Busy: the press is dropped.
    m_Rig.PointerPress(1, 10.0f, 10.0f);
    m_Rig.Frames(1);
    m_Rig.PointerRelease(1, 10.0f, 10.0f);
    // The rest of the swipe; the manager is idle again by the end.
    m_Rig.Frames(13);
    ASSERT_TRUE(manager.IsIdle());
    EXPECT_TRUE(m_Rig.Sounds("pop-a").empty());
    // Idle: B (on top, not A below it) pops with the custom transition.
    m_Rig.PointerPress(1, 30.0f, 20.0f);
    const int pressed = m_Rig.FrameCount() + 1;
    m_Rig.Frames(1);
    // The pop request runs in the press frame, and its sound plays at once.
    EXPECT_EQ(m_Rig.SoundFrames("pop-a"), std::vector<int>{pressed});
    m_Rig.Frames(1);
    EXPECT_EQ(manager.GetScreen(0), L(A));
    // B's pop runs its own animated transition.
    EXPECT_TRUE(manager.IsTransitionRunning());
    // Held down: no second pop.
    m_Rig.Frames(20);
    // Holding the press down for 20 frames does not count as a new press, so A stays.
    EXPECT_EQ(manager.GetStackSize(), 1);
}

TEST_F(UiScreenManagerTest, TapToPopIgnoresPressesWhileItsScreenIsCovered)
{
    MenuSketch menu;
    menu.AddScreen(A, {{"tapToPop", "1"}});
    menu.AddScreen(B);
    StartWithA(menu);
    App::UiScreenManager& manager = *m_Rig.Manager();
    Request([this](App::UiScreenManager& m) { m.Push(L(B), 0); });
    // A type-0 push finishes in the frame after its request frame.
    m_Rig.Frames(2);
    ASSERT_TRUE(manager.IsIdle());
    // A lies under B, which has no tap-to-pop: the press is not A's.
    m_Rig.PointerPress(1, 30.0f, 20.0f);
    m_Rig.Frames(2);
    m_Rig.PointerRelease(1, 30.0f, 20.0f);
    m_Rig.Frames(2);
    // B has no tapToPop, and A is covered, so the press pops nothing.
    EXPECT_EQ(manager.GetStackSize(), 2);
    EXPECT_EQ(manager.GetScreen(0), L(B));
}

TEST_F(UiScreenManagerTest, TheFocusHighlightHidesWhileTheStackMoves)
{
    MenuSketch menu;
    menu.AddScreen(A);
    menu.AddScreen(B);
    FenmoorTest::AddRigObject(menu.sketch, 40, 100.0f, 100.0f, 10.0f, 10.0f);
    StartWithA(menu);
    App::InputHelper* helper = m_Rig.Helper();
    helper->SetFocus(m_Rig.Object(40));
    // Keyboard mode shows the active focus, the highlight this test tracks.
    m_Rig.App().App().SetKeyboardActive(true);
    m_Rig.Frames(1);
    ASSERT_EQ(helper->GetActiveFocus(), m_Rig.Object(40));
    Request([this](App::UiScreenManager& m) { m.Push(L(B), 1); });
    int hidden = 0;
    for (int frame = 0; frame < 15; ++frame)
    {
        m_Rig.Frames(1);
        // Each of the 15 frames from the request frame on counts when the highlight is hidden,
        // while the focus itself stays on object 40.
        hidden += helper->GetActiveFocus() == nullptr ? 1 : 0;
        EXPECT_EQ(helper->GetFocus(), m_Rig.Object(40));
    }
    EXPECT_EQ(hidden, 15);
    m_Rig.Frames(1);
    // The highlight returns once the swipe has ended.
    EXPECT_EQ(helper->GetActiveFocus(), m_Rig.Object(40));
}

TEST_F(UiScreenManagerTest, TheDestructorDropsARunningTransitionWithoutClosingSteps)
{
    MenuSketch menu;
    menu.AddScreen(A);
    menu.AddScreen(B);
    StartWithA(menu);
    Request([this](App::UiScreenManager& m) { m.Push(L(B), 1); });
    // Three frames into the 15-frame swipe, so the transition is still running when the rig is
    // destroyed.
    m_Rig.Frames(3);
    ASSERT_TRUE(m_Rig.Manager()->IsTransitionRunning());
    // Ends with the rig: neither a crash nor a late did-show.
}

TEST_F(UiScreenManagerTest, ALayoutThatBecameStandaloneWhileCoveredIsLeftAloneByThePop)
{
    MenuSketch menu;
    menu.AddPlainLayout(50);
    menu.AddScreen(A, {{"pauseOthers", "1"}});
    Start(menu);
    FenmoorTest::LogCapture log;
    Request([this](App::UiScreenManager& m) { m.Push(L(A), 0); });
    m_Rig.Frames(2);
    // A's pauseOthers paused the plain layout.
    ASSERT_TRUE(L(50)->IsPaused());
    App::UiScreenManager& manager = *m_Rig.Manager();
    // Made standalone while A covers it, so A's pop no longer manages it.
    m_Rig.AtNextUpdate([&manager, this] { manager.ShowStandaloneScreen(L(50)); });
    m_Rig.Frames(2);
    L(50)->SetVisible(false);
    Request([](App::UiScreenManager& m) { m.Pop(0); });
    m_Rig.Frames(2);
    // The pop leaves the standalone layout as it was, still paused and hidden.
    EXPECT_TRUE(L(50)->IsPaused());
    EXPECT_FALSE(L(50)->IsVisible());
    EXPECT_FALSE(L(MenuSketch::Main)->IsPaused()) << "the others are restored";
}
