// Achievement buttons over the desktop build's achievement service, which
// is never available and never signed in.
#include "ButtonRig.h"

#include "Framework/Components/TextComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/UI/Buttons/UiButtonBase.h"

#include <gtest/gtest.h>

using FenmoorTest::Behaviour;
using FenmoorTest::ButtonMenu;
using FenmoorTest::ButtonRig;
using FenmoorTest::MenuSketch;

namespace
{
    constexpr uint64_t LogIn = 1000;
    constexpr uint64_t Caption = 1100;
    constexpr uint64_t Achievements = 1200; // "hideOnLogOut"
    constexpr uint64_t Leaderboard = 1300;  // "hideOnLogOut"
    constexpr uint64_t Plain = 1400;        // achievements, always enabled
}

TEST(UiAchievementButtonsTest, OnTheDesktopSigningInIsDisabledAndSoAreButtonsThatNeedIt)
{
    FENMOOR_REQUIRE_DISPLAY();
    ButtonMenu menu;
    menu.AddButton(Caption, MenuSketch::MainLayer, 200.0f, 350.0f, 120.0f, 30.0f, {}, {}, 3);
    menu.AddButton(LogIn, MenuSketch::MainLayer, 200.0f, 300.0f, 120.0f, 40.0f,
                   {Behaviour(LogIn + 1, "UiButtonBehaviour"),
                    Behaviour(LogIn + 2, "UiAchievementLogInOutBehaviour", {{"caption", std::to_string(Caption)}})});
    menu.AddButton(Achievements, MenuSketch::MainLayer, 200.0f, 200.0f, 120.0f, 40.0f,
                   {Behaviour(Achievements + 1, "UiButtonBehaviour"),
                    Behaviour(Achievements + 2, "UiShowAchievementsButton", {{"hideOnLogOut", "1"}})});
    menu.AddButton(Leaderboard, MenuSketch::MainLayer, 200.0f, 140.0f, 120.0f, 40.0f,
                   {Behaviour(Leaderboard + 1, "UiButtonBehaviour"),
                    Behaviour(Leaderboard + 2, "UiShowLeaderboardsButton",
                              {{"hideOnLogOut", "1"}, {"leaderboardName", "fastest"}})});
    menu.AddButton(Plain, MenuSketch::MainLayer, 200.0f, 80.0f, 120.0f, 40.0f,
                   {Behaviour(Plain + 1, "UiButtonBehaviour"), Behaviour(Plain + 2, "UiShowAchievementsButton")});
    ButtonRig rig;
    if (!rig.StartButtons(menu))
        GTEST_SKIP() << "no X display";
    ASSERT_NE(rig.App().App().GetAchievementManager(), nullptr);

    EXPECT_FALSE(rig.Button(LogIn)->IsEnabled());
    const App::TextComponent* caption = rig.Object(Caption)->GetTextComponent();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetKey(), "SIGN_IN");
    EXPECT_NEAR(caption->GetAlpha(), 0.5f, 0.01f);
    EXPECT_FALSE(rig.Button(Achievements)->IsEnabled());
    EXPECT_FALSE(rig.Button(Leaderboard)->IsEnabled());
    EXPECT_TRUE(rig.Button(Plain)->IsEnabled());

    // The service does nothing on the desktop; a press must not fail.
    rig.Click(1, 200.0f, 80.0f);
    rig.Frames(2);
    EXPECT_TRUE(rig.Button(Plain)->IsEnabled());
}
