// Achievement buttons over the desktop build's achievement service, which
// is never available and never signed in, and over a recording service
// whose availability and sign-in each case chooses.
#include "ButtonRig.h"

#include "ZAchievements/IAchievementManager.h"

#include "Framework/Components/TextComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/UI/Buttons/UiButtonBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using FenmoorTest::Behaviour;
using FenmoorTest::ButtonMenu;
using FenmoorTest::ButtonRig;
using FenmoorTest::MenuSketch;

namespace
{
    // Availability and sign-in as the test sets them; writes down what the
    // buttons asked for.
    class RecordingAchievements : public ZAchievement::IAchievementManager
    {
    public:
        // Each call appends one string, in call order. The leaderboard entry carries its name
        // after a space, so the test can check that "fastest" from the "leaderboardName" property
        // reached the service.
        void ShowAchievements() override { calls.push_back("achievements"); }
        void ShowLeaderboard(const std::string& name) override { calls.push_back("leaderboard " + name); }
        // Reporting, popup placement and unlock queries do nothing or return fixed values, so only
        // availability and sign-in can change what the buttons show.
        void ReportAchievementProgress(int32_t, int32_t) override {}
        void ReportScore(int32_t, int32_t, int32_t) override {}
        bool IsSignedIn() const override { return signedIn; }
        bool IsAvailable() const override { return available; }
        // Records the press and then flips sign-in. One click on the log-in button therefore shows
        // up in calls and also changes the caption after the next frame.
        void ToggleSignIn() override
        {
            calls.push_back("toggle");
            signedIn = !signedIn;
        }
        int64_t ConvertScore(int64_t score) const override { return score; }
        void SetPopupCorner(int32_t) override {}
        bool IsAchievementUnlocked(int32_t, int32_t) const override { return false; }

        // Each row of the first test overwrites both flags before it runs a frame.
        bool available = false;
        bool signedIn = false;
        std::vector<std::string> calls;
    };

    // The ids are 100 apart because each button's behaviours use id + 1 and id + 2, which keeps
    // every record id distinct.
    constexpr uint64_t LogIn = 1000;
    constexpr uint64_t Caption = 1100;
    constexpr uint64_t Achievements = 1200; // "hideOnLogOut"
    constexpr uint64_t Leaderboard = 1300;  // "hideOnLogOut"
    constexpr uint64_t Plain = 1400;        // achievements, always enabled
}

// Buttons are placed by their centres: (200, 300), (200, 200), (200, 140) and (200, 80). The tests
// click those exact points.
ButtonMenu AchievementMenu()
{
    ButtonMenu menu;
    // Caption has no behaviours of its own. Its text key and alpha come from the log-in behaviour,
    // which names it by id.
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
    // Without "hideOnLogOut" this button stays enabled in every service state.
    menu.AddButton(Plain, MenuSketch::MainLayer, 200.0f, 80.0f, 120.0f, 40.0f,
                   {Behaviour(Plain + 1, "UiButtonBehaviour"), Behaviour(Plain + 2, "UiShowAchievementsButton")});
    return menu;
}

TEST(UiAchievementButtonsTest, EnabledStatesAndCaptionFollowTheService)
{
    FENMOOR_REQUIRE_DISPLAY();
    // One service state with its expected results. needySignedInEnabled covers both "hideOnLogOut"
    // buttons.
    struct Row
    {
        bool available, signedIn;
        bool logInEnabled;
        const char* caption;
        float captionAlpha;
        bool needySignedInEnabled;
    };
    // Log-in enabled follows availability, and the caption key follows sign-in only. Alpha is 0.5
    // when unavailable. The needy buttons are disabled only when the service is both unavailable
    // and signed out. For example, row three is unavailable but signed in, so they stay enabled.
    const Row rows[] = {{false, false, false, "SIGN_IN", 0.5f, false},
                        {true, false, true, "SIGN_IN", 1.0f, true},
                        {false, true, false, "SIGN_OUT", 0.5f, true},
                        {true, true, true, "SIGN_OUT", 1.0f, true}};
    ButtonRig rig;
    if (!rig.StartButtons(AchievementMenu()))
        GTEST_SKIP() << "no X display";
    // The test keeps a raw pointer so it can steer and read the service after ownership moves into
    // the app.
    auto owned = std::make_unique<RecordingAchievements>();
    RecordingAchievements* service = owned.get();
    rig.App().App().SetAchievementManagerForTests(std::move(owned));
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.available ? "available" : "unavailable") + (row.signedIn ? ", signed in" : ""));
        service->available = row.available;
        service->signedIn = row.signedIn;
        // One frame runs before the checks, so the behaviours have had an update to read the new
        // flags.
        rig.Frames(1);
        EXPECT_EQ(rig.Button(LogIn)->IsEnabled(), row.logInEnabled);
        const App::TextComponent* caption = rig.Object(Caption)->GetTextComponent();
        EXPECT_EQ(caption->GetKey(), row.caption);
        EXPECT_NEAR(caption->GetAlpha(), row.captionAlpha, 0.01f);
        EXPECT_EQ(rig.Button(Achievements)->IsEnabled(), row.needySignedInEnabled);
        EXPECT_EQ(rig.Button(Leaderboard)->IsEnabled(), row.needySignedInEnabled);
        EXPECT_TRUE(rig.Button(Plain)->IsEnabled());
    }

    // Presses reach the service.
    rig.Click(1, 200.0f, 300.0f);
    rig.Click(1, 200.0f, 200.0f);
    rig.Click(1, 200.0f, 140.0f);
    // The clicks come after the last row, when the service is available and signed in, so all
    // three buttons are enabled. Calls are recorded in click order.
    EXPECT_EQ(service->calls, (std::vector<std::string>{"toggle", "achievements", "leaderboard fastest"}));
    // The toggle left the service signed out. A frame is needed before the caption shows
    // "SIGN_IN".
    rig.Frames(1);
    EXPECT_EQ(rig.Object(Caption)->GetTextComponent()->GetKey(), "SIGN_IN") << "signed out by the toggle";

    // A hidden log-in button is not updated; the others are.
    rig.Object(LogIn)->SetVisible(false);
    // With the log-in button hidden, it keeps the enabled state from its last update, which was
    // made while available. Achievements is still updated, and it goes disabled because the
    // service is now unavailable and signed out.
    service->available = false;
    service->signedIn = false;
    rig.Frames(1);
    EXPECT_TRUE(rig.Button(LogIn)->IsEnabled());
    EXPECT_FALSE(rig.Button(Achievements)->IsEnabled());
}

TEST(UiAchievementButtonsTest, OnTheDesktopSigningInIsDisabledAndSoAreButtonsThatNeedIt)
{
    FENMOOR_REQUIRE_DISPLAY();
    ButtonRig rig;
    if (!rig.StartButtons(AchievementMenu()))
        GTEST_SKIP() << "no X display";
    // This test uses the app's own service rather than the recording one. The service exists even
    // though it is never available.
    ASSERT_NE(rig.App().App().GetAchievementManager(), nullptr);

    // The expected states match the first row of the table above: unavailable and signed out.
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
    // Two frames give the press time to be handled before the check.
    rig.Frames(2);
    EXPECT_TRUE(rig.Button(Plain)->IsEnabled());
}
