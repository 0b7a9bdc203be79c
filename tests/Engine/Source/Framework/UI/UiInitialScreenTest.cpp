// The first screen of a level and the platform's menu-is-exit switch that a
// screen holds while it is shown.
#include "LogCapture.h"
#include "ScreenRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using FenmoorTest::MenuRig;
using FenmoorTest::MenuSketch;
using Strings = std::vector<std::string>;

namespace
{
    // Ids of the two screens; each test adds the screens it needs.
    constexpr uint64_t A = 100;
    constexpr uint64_t B = 200;

    class UiInitialScreenTest : public testing::Test
    {
    protected:
        void SetUp() override { FENMOOR_REQUIRE_DISPLAY(); }

        // A request runs in the next update, so the returned number is the frame count it will
        // have then.
        int Request(std::function<void(App::UiScreenManager&)> request)
        {
            m_Rig.Request(std::move(request));
            return m_Rig.FrameCount() + 1;
        }
        // Runs frames until the count reaches f0 + n. A request made at count 10 gives f0 = 11,
        // and RunTo(11, 14) runs 15 frames to reach count 25, which is 14 frames after the request
        // ran.
        void RunTo(int f0, int n) { m_Rig.Frames(f0 + n - m_Rig.FrameCount()); }
        App::LevelLayoutEntity* L(uint64_t id) const { return m_Rig.Layout(id); }

        MenuRig m_Rig;
    };
}

TEST_F(UiInitialScreenTest, TwoInitialScreensArePushedAtTheNextUpdateInTheOrderOfTheirActivations)
{
    MenuSketch menu;
    menu.AddScreen(A);
    menu.AddScreen(B);
    // Record 15 names B and carries activatePriority 5; record 16 names A and has none.
    menu.AddBehaviour(MenuSketch::Main, 15, "UiInitialScreenBehaviour",
                      {{"screen", std::to_string(B)}, {"activatePriority", "5"}});
    menu.AddBehaviour(MenuSketch::Main, 16, "UiInitialScreenBehaviour", {{"screen", std::to_string(A)}});
    // Names no layout, or nothing: nothing is pushed.
    menu.AddBehaviour(MenuSketch::Main, 17, "UiInitialScreenBehaviour", {{"screen", "21"}});
    menu.AddBehaviour(MenuSketch::Main, 18, "UiInitialScreenBehaviour");
    if (!m_Rig.StartMenu(menu, 0))
        GTEST_SKIP() << "no X display";
    App::UiScreenManager& manager = *m_Rig.Manager();
    // The pushes are only queued while the level starts, so the stack is still empty.
    EXPECT_EQ(manager.GetStackSize(), 0) << "not during the set-up calls";
    EXPECT_EQ(manager.GetActionsPending(), 2u);
    m_Rig.Frames(1);
    EXPECT_EQ(manager.GetStackSize(), 2);
    EXPECT_EQ(manager.GetScreen(0), L(B));
    EXPECT_EQ(manager.GetScreen(1), L(A));
    EXPECT_TRUE(manager.IsIdle()) << "without transition";
    // A is shown and then hidden in the same update while B stays shown, so only one of the two is
    // visible afterwards.
    EXPECT_EQ(m_Rig.Log().Of(A), (Strings{"willShow", "didShow", "willHide", "didHide"}));
    EXPECT_EQ(m_Rig.Log().Of(B), (Strings{"willShow", "didShow"}));
    EXPECT_TRUE(m_Rig.Sounds().empty()) << "the initial screen plays no request sound";
}

TEST_F(UiInitialScreenTest, AnInitialScreenNamingNoLayoutIsLoggedOnceWithItsRecord)
{
    MenuSketch menu;
    menu.AddScreen(A);
    // An id of nothing, a layer's id, and no "screen" at all.
    menu.AddBehaviour(MenuSketch::Main, 7001, "UiInitialScreenBehaviour", {{"screen", "987654"}});
    menu.AddBehaviour(MenuSketch::Main, 7002, "UiInitialScreenBehaviour",
                      {{"screen", std::to_string(MenuSketch::MainLayer)}});
    menu.AddBehaviour(MenuSketch::Main, 7003, "UiInitialScreenBehaviour");
    FenmoorTest::LogCapture log;
    if (!m_Rig.StartMenu(menu, 0))
        GTEST_SKIP() << "no X display";
    m_Rig.Frames(3);
    EXPECT_EQ(m_Rig.Manager()->GetStackSize(), 0);
    std::vector<std::string> lines;
    for (const ZLog::LogEntry& entry : log.entries)
        if (entry.level == ZLog::LOG_WARNING && entry.message.find("initial screen") != std::string::npos)
            lines.push_back(entry.message);
    // Exactly three lines: one per bad record over three frames, none repeated.
    ASSERT_EQ(lines.size(), 3u);
    const auto said = [&lines](const std::string& record, const std::string& screen) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find("behaviour record " + record + " ") != std::string::npos &&
                   line.find(screen) != std::string::npos;
        });
    };
    EXPECT_TRUE(said("7001", "\"987654\""));
    // The layer's id, MenuSketch::MainLayer, is expected to appear quoted as "20".
    EXPECT_TRUE(said("7002", "\"20\""));
    EXPECT_TRUE(said("7003", "no \"screen\""));
}

TEST_F(UiInitialScreenTest, WithoutAManagerTheInitialScreenDoesNothing)
{
    MenuSketch menu;
    // Dropping the first layout's last behaviour leaves the level without a screen manager, as the
    // null Manager() below shows.
    menu.sketch.layouts.front().behaviours.pop_back();
    menu.AddScreen(A);
    menu.AddBehaviour(MenuSketch::Main, 15, "UiInitialScreenBehaviour", {{"screen", std::to_string(A)}});
    if (!m_Rig.StartMenu(menu))
        GTEST_SKIP() << "no X display";
    EXPECT_EQ(m_Rig.Manager(), nullptr);
    EXPECT_FALSE(L(A)->IsVisible()) << "screens start hidden";
    // With no manager, no screen gets a show or hide event.
    EXPECT_TRUE(m_Rig.Log().events.empty());
}

TEST_F(UiInitialScreenTest, MenuIsExitFollowsTheEndsOfTheScreensTransitions)
{
    MenuSketch menu;
    menu.AddScreen(A);
    menu.AddBehaviour(A, A + 7, "UiScreenMenuIsExit");
    menu.AddScreen(B);
    menu.AddBehaviour(MenuSketch::Main, 15, "UiInitialScreenBehaviour", {{"screen", std::to_string(A)}});
    if (!m_Rig.StartMenu(menu, 0))
        GTEST_SKIP() << "no X display";
    FenmoorTest::RecordingPlatformSupport* platform = m_Rig.Platform();
    ASSERT_NE(platform, nullptr);
    m_Rig.Frames(1);
    // After the first update A is shown, and one true has been sent.
    EXPECT_EQ(platform->menuIsExit, std::vector<bool>{true});

    // Covered by a swipe: off when the swipe ends, not when it starts.
    const int push = Request([this](App::UiScreenManager& m) { m.Push(L(B), 1); });
    RunTo(push, 14);
    EXPECT_EQ(platform->menuIsExit, std::vector<bool>{true});
    RunTo(push, 15);
    EXPECT_EQ(platform->menuIsExit, (std::vector<bool>{true, false}));
    // Popping back to A turns the switch on again only when its 15 frames end.
    const int pop = Request([](App::UiScreenManager& m) { m.Pop(1); });
    RunTo(pop, 14);
    EXPECT_EQ(platform->menuIsExit.size(), 2u);
    RunTo(pop, 15);
    EXPECT_EQ(platform->menuIsExit, (std::vector<bool>{true, false, true}));
    // Without transition: at once.
    const int last = Request([](App::UiScreenManager& m) { m.Pop(0); });
    RunTo(last, 1);
    EXPECT_EQ(platform->menuIsExit, (std::vector<bool>{true, false, true, false}));
}
