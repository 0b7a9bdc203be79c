// The load-level button in the running game: the switch it asks for, its
// fades, the frozen screen behind it, and a level the project does not have.
#include "LogCapture.h"
#include "SettingsRig.h"

#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Runtime/FadeTask.h"
#include "Framework/Runtime/ProjectRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using FenmoorTest::Behaviour;
using FenmoorTest::ButtonMenu;
using FenmoorTest::MenuSketch;
using FenmoorTest::SettingsRig;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    constexpr uint64_t Go = 1000;
    constexpr uint64_t Two = 501;

    class UiLoadLevelBehaviourTest : public testing::Test
    {
    protected:
        void SetUp() override { FENMOOR_REQUIRE_DISPLAY(); }

        // The button at (200, 200) with a load-level behaviour of the
        // properties and a recording responder after it.
        void Start(DB::Properties properties)
        {
            ButtonMenu menu;
            menu.AddButton(Go, MenuSketch::MainLayer, 200.0f, 200.0f, 100.0f, 40.0f,
                           {Behaviour(Go + 1, "UiButtonBehaviour"), Behaviour(Go + 2, "UiLoadLevelBehaviour", properties),
                            Behaviour(Go + 3, "RecordingResponder")});
            if (!m_Rig.StartSettings(menu, {FenmoorTest::PlainRigLevel(Two, "two.plevel", "Two")}))
                GTEST_SKIP() << "no X display";
        }

        // Clicks the button; the frame of the release, which presses it.
        int Click()
        {
            m_Rig.Click(1, 200.0f, 200.0f);
            return m_Rig.FrameCount();
        }

        int BuildsOf(const std::string& name) const
        {
            const auto& builds = m_Rig.Builds();
            return static_cast<int>(std::count_if(builds.begin(), builds.end(),
                                                  [&](const auto& build) { return build.name == name; }));
        }

        bool MenuPaused() const { return m_Rig.Layout(MenuSketch::Main)->IsPaused(); }

        SettingsRig m_Rig;
    };
}

TEST_F(UiLoadLevelBehaviourTest, AnInstantSwitchIsBuiltInTheNextFrame)
{
    Start({{"level", "501"}, {"instant", "1"}, {"fadeOutTime", "2"}, {"fadeColour", "rgba(255, 255, 255, 1)"}});
    const int pressed = Click();
    EXPECT_TRUE(MenuPaused()) << "frozen at the press";
    ASSERT_TRUE(m_Rig.FramesUntil([this] { return m_Rig.LevelName() == "Two"; }, 10));
    EXPECT_EQ(pressed + 1, m_Rig.Builds().back().frame);
    for (int frame = 0; frame < 30; ++frame)
    {
        ASSERT_EQ(0.0f, m_Rig.Project()->GetFadeTask()->GetColour().a) << "no fade shows, frame " << frame;
        m_Rig.Frames(1);
    }
}

TEST_F(UiLoadLevelBehaviourTest, TheDefaultFadeIsThroughBlackAndASecondPressDuringItIsIgnored)
{
    Start({{"level", "501"}});
    const int pressed = Click();
    EXPECT_EQ(std::vector<int>{0x2}, m_Rig.Presses().Masks(Go));
    // Frames of the fade between clear and covered: 0.35 s of 1/60 s steps
    // each way (the last step of each reaches the end). Half-way through
    // the screen is clicked again.
    int darkening = 0;
    float darkest = 0.0f;
    for (int frame = 1; m_Rig.LevelName() != "Two" && frame < 120; ++frame)
    {
        if (frame == 8)
            m_Rig.PressAt(1, 200.0f, 200.0f);
        if (frame == 9)
            m_Rig.ReleaseAt(1, 200.0f, 200.0f);
        m_Rig.Frames(1);
        const App::FadeTask::Colour& colour = m_Rig.Project()->GetFadeTask()->GetColour();
        EXPECT_EQ(0.0f, colour.r + colour.g + colour.b);
        darkest = std::max(darkest, colour.a);
        darkening += colour.a > 0.0f && colour.a < 1.0f ? 1 : 0;
    }
    EXPECT_EQ(std::vector<int>{0x2}, m_Rig.Presses().Masks(Go)) << "the frozen screen's button is inactive";
    ASSERT_EQ("Two", m_Rig.LevelName());
    EXPECT_EQ(1.0f, darkest);
    EXPECT_NEAR(20, darkening, 1);
    EXPECT_LT(pressed, m_Rig.Builds().back().frame);
    EXPECT_EQ(1, BuildsOf("Two"));
    int clearing = 0;
    ASSERT_TRUE(m_Rig.FramesUntil(
        [&] {
            const float alpha = m_Rig.Project()->GetFadeTask()->GetColour().a;
            clearing += alpha > 0.0f && alpha < 1.0f ? 1 : 0;
            return alpha == 0.0f;
        },
        60));
    EXPECT_NEAR(20, clearing, 1);
}

TEST_F(UiLoadLevelBehaviourTest, ALevelTheProjectLacksIsReportedAndTheScreenStaysResponsive)
{
    Start({{"level", "999"}});
    FenmoorTest::LogCapture log;
    Click();
    EXPECT_FALSE(MenuPaused());
    EXPECT_EQ(1, log.Count(3));
    EXPECT_TRUE(log.Contains(3, "999"));
    Click();
    EXPECT_EQ((std::vector<int>{0x2, 0x2}), m_Rig.Presses().Masks(Go)) << "still answers";
    EXPECT_EQ(2, log.Count(3));
    m_Rig.Frames(30);
    EXPECT_EQ("Menu", m_Rig.LevelName());
}

TEST_F(UiLoadLevelBehaviourTest, WithoutALevelAPressDoesNothing)
{
    Start({});
    FenmoorTest::LogCapture log;
    Click();
    Click();
    EXPECT_FALSE(MenuPaused());
    EXPECT_EQ(2u, m_Rig.Presses().Masks(Go).size());
    EXPECT_EQ(0, log.Count(3) + log.Count(2));
    m_Rig.Frames(30);
    EXPECT_EQ("Menu", m_Rig.LevelName());
}
