// Tabs in the running game: toggle buttons on the main layout, each for a
// screen; exactly one is on, and turning one on replaces the screen stack
// by its screen.
#include "SettingsRig.h"

#include "Framework/UI/Tabs/UiTabButtonBehaviour.h"
#include "Framework/UI/Tabs/UiTabController.h"
#include "Framework/UI/UiScreenManager.h"

#include <gtest/gtest.h>

using FenmoorTest::Behaviour;
using FenmoorTest::ButtonMenu;
using FenmoorTest::MenuSketch;
using FenmoorTest::SettingsRig;

namespace
{
    constexpr uint64_t Sound = 100;     // screen of tab A
    constexpr uint64_t Graphics = 200;  // screen of tab B and of tab C
    // Tabs B and C both name Graphics, so a move between them changes only the on flags and asks
    // for no screen change, which the second test relies on.
    constexpr uint64_t TabA = 1000;
    constexpr uint64_t TabB = 1100;
    constexpr uint64_t TabC = 1200;

    class UiTabsTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            ButtonMenu menu;
            menu.AddScreen(Sound);
            menu.AddScreen(Graphics);
            // The controller goes on the main layout; startTab carries TabA's id as a decimal
            // string, the same form the tab behaviours use for their screen ids.
            menu.AddBehaviour(MenuSketch::Main, 30, "UiTabController", {{"startTab", std::to_string(TabA)}});
            // Tab A activates before the controller, so the start selection
            // also brings its screen in.
            SettingsRig::AddToggle(menu, TabA, 60.0f, 370.0f, "Toggle",
                                   {Behaviour(TabA + 2, "UiTabButtonBehaviour",
                                              {{"screen", std::to_string(Sound)}, {"activatePriority", "-1"}})});
            // Each toggle's tab behaviour takes the record id tab + 2. The toggles sit at x 60,
            // 200 and 340 on y 370, which are the points the tests click.
            SettingsRig::AddToggle(menu, TabB, 200.0f, 370.0f, "Toggle",
                                   {Behaviour(TabB + 2, "UiTabButtonBehaviour", {{"screen", std::to_string(Graphics)}})});
            SettingsRig::AddToggle(menu, TabC, 340.0f, 370.0f, "Toggle",
                                   {Behaviour(TabC + 2, "UiTabButtonBehaviour", {{"screen", std::to_string(Graphics)}})});
            // Skips instead of failing when the rig cannot start the game.
            if (!m_Rig.StartSettings(menu, {}, 30))
                GTEST_SKIP() << "no X display";
        }

        App::UiTabButtonBehaviour* Tab(uint64_t id)
        {
            return m_Rig.Object(id)->FindComponent<App::UiTabButtonBehaviour>();
        }

        // Collects the manager's screens from the last index down to index 0. Every test compares
        // against a single screen, so the order only matters once the stack grows.
        std::vector<App::LevelLayoutEntity*> Stack()
        {
            std::vector<App::LevelLayoutEntity*> stack;
            // A signed counter lets an empty stack start at -1 and skip the loop; an unsigned
            // index would wrap round instead.
            for (int32_t i = m_Rig.Manager()->GetStackSize() - 1; i >= 0; --i)
                stack.push_back(m_Rig.Manager()->GetScreen(i));
            return stack;
        }

        // Flags in the order A, B, C, matching the expected vectors in the tests.
        std::vector<bool> OnFlags() { return {Tab(TabA)->IsOn(), Tab(TabB)->IsOn(), Tab(TabC)->IsOn()}; }

        SettingsRig m_Rig;
    };
}

TEST_F(UiTabsTest, TheStartTabIsOnAndItsScreenShows)
{
    EXPECT_EQ(OnFlags(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Stack(), std::vector<App::LevelLayoutEntity*>{m_Rig.Layout(Sound)});
}

TEST_F(UiTabsTest, PressingAnotherTabSwitchesToItsScreen)
{
    // A count taken before the click, so that only sounds played by the click itself are counted.
    const std::size_t whips = m_Rig.SoundFrames("ui-whip-on").size();
    m_Rig.Click(1, 200.0f, 370.0f);
    m_Rig.Frames(30);
    EXPECT_EQ(OnFlags(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Stack(), std::vector<App::LevelLayoutEntity*>{m_Rig.Layout(Graphics)});
    // Exactly one whip for the one switch of screen.
    EXPECT_EQ(m_Rig.SoundFrames("ui-whip-on").size(), whips + 1);

    // Another tab of the same screen: the flags move, no request.
    m_Rig.Click(1, 340.0f, 370.0f);
    m_Rig.Frames(30);
    EXPECT_EQ(OnFlags(), (std::vector<bool>{false, false, true}));
    // Still whips + 1: the tab of the same screen played nothing more.
    EXPECT_EQ(m_Rig.SoundFrames("ui-whip-on").size(), whips + 1);
}

TEST_F(UiTabsTest, PressingTheTabThatIsOnKeepsItOnAndAsksNothing)
{
    const std::size_t whips = m_Rig.SoundFrames("ui-whip-on").size();
    m_Rig.Click(1, 60.0f, 370.0f);
    m_Rig.Frames(30);
    EXPECT_EQ(OnFlags(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Stack(), std::vector<App::LevelLayoutEntity*>{m_Rig.Layout(Sound)});
    // No whip either when the pressed tab was already on.
    EXPECT_EQ(m_Rig.SoundFrames("ui-whip-on").size(), whips);
    // The controller's current value stays 0 through the press.
    EXPECT_EQ(m_Rig.Layout(MenuSketch::Main)->FindComponent<App::UiTabController>()->GetCurrent(), 0);
}
