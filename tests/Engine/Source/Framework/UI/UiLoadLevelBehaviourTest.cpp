// The load-level button in the running game: the switch it asks for, its
// fades, the frozen screen behind it, and a level the project does not have.
#include "LogCapture.h"
#include "SettingsRig.h"

#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Runtime/FadeTask.h"
#include "Framework/Runtime/ProjectRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <vector>

using FenmoorTest::Behaviour;
using FenmoorTest::ButtonMenu;
using FenmoorTest::MenuSketch;
using FenmoorTest::SettingsRig;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    constexpr uint64_t Go = 1000;
    constexpr uint64_t Other = 1100;
    // The level entry id that the working button's "level" property names.
    constexpr uint64_t Two = 501;
    // Level entries whose file name the resolver refuses, and whose file
    // is missing.
    constexpr uint64_t Refused = 502;
    constexpr uint64_t Missing = 503;

    class UiLoadLevelBehaviourTest : public testing::Test
    {
    protected:
        void SetUp() override { FENMOOR_REQUIRE_DISPLAY(); }

        // The button at (200, 200) with a load-level behaviour of the
        // properties and a recording responder after it; an ordinary button
        // at (200, 320).
        void Start(DB::Properties properties)
        {
            ButtonMenu menu;
            menu.AddButton(Go, MenuSketch::MainLayer, 200.0f, 200.0f, 100.0f, 40.0f,
                           {Behaviour(Go + 1, "UiButtonBehaviour"), Behaviour(Go + 2, "UiLoadLevelBehaviour", properties),
                            Behaviour(Go + 3, "RecordingResponder")});
            menu.AddRecordedButton(Other, MenuSketch::MainLayer, 200.0f, 320.0f, 100.0f, 40.0f);
            // Two's file is a plain level. Refused's file name reaches outside the levels folder,
            // and Missing's file is removed just below.
            if (!m_Rig.StartSettings(menu, {FenmoorTest::PlainRigLevel(Two, "two.plevel", "Two"),
                                            FenmoorTest::PlainRigLevel(Refused, "../two.plevel", "Refused"),
                                            FenmoorTest::PlainRigLevel(Missing, "gone.plevel", "Missing")}))
                GTEST_SKIP() << "no X display";
            // Removed after the rig has started, so Missing's entry stays listed while its file is
            // gone; remove returns false without throwing if the file was never there.
            std::filesystem::remove(m_Rig.App().ProgramDir() / "Media" / "Levels" / "gone.plevel");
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
            // Counts builds by level name, so a second build of the same level would show as 2.
            return static_cast<int>(std::count_if(builds.begin(), builds.end(),
                                                  [&](const auto& build) { return build.name == name; }));
        }

        bool MenuPaused() const { return m_Rig.Layout(MenuSketch::Main)->IsPaused(); }

        SettingsRig m_Rig;
    };
}

TEST_F(UiLoadLevelBehaviourTest, AnInstantSwitchIsBuiltInTheNextFrame)
{
    // With "instant" the fade time and colour given here are expected to have no effect: no frame
    // in the next 30 shows any fade.
    Start({{"level", "501"}, {"instant", "1"}, {"fadeOutTime", "2"}, {"fadeColour", "rgba(255, 255, 255, 1)"}});
    const int pressed = Click();
    EXPECT_TRUE(MenuPaused()) << "frozen at the press";
    ASSERT_TRUE(m_Rig.FramesUntil([this] { return m_Rig.LevelName() == "Two"; }, 10));
    // The switch is built in the frame right after the press.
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
    // The fade runs until Two is built, capped at 120 frames. The press at frame 8 and the release
    // at 9 click the button halfway through the darkening.
    for (int frame = 1; m_Rig.LevelName() != "Two" && frame < 120; ++frame)
    {
        if (frame == 8)
            m_Rig.PressAt(1, 200.0f, 200.0f);
        if (frame == 9)
            m_Rig.ReleaseAt(1, 200.0f, 200.0f);
        m_Rig.Frames(1);
        const App::FadeTask::Colour& colour = m_Rig.Project()->GetFadeTask()->GetColour();
        // The fade's colour sums to 0 in every frame, so it is black throughout.
        EXPECT_EQ(0.0f, colour.r + colour.g + colour.b);
        darkest = std::max(darkest, colour.a);
        darkening += colour.a > 0.0f && colour.a < 1.0f ? 1 : 0;
    }
    EXPECT_EQ(std::vector<int>{0x2}, m_Rig.Presses().Masks(Go)) << "the frozen screen's button is inactive";
    ASSERT_EQ("Two", m_Rig.LevelName());
    EXPECT_EQ(1.0f, darkest);
    // 0.35 s at 1/60 s per step is 21 steps; the last reaches full cover, which leaves 20 frames
    // strictly between clear and covered, give or take one.
    EXPECT_NEAR(20, darkening, 1);
    EXPECT_LT(pressed, m_Rig.Builds().back().frame);
    // Only one build of Two, despite the second click during the fade.
    EXPECT_EQ(1, BuildsOf("Two"));
    int clearing = 0;
    // The clearing frames are counted inside the predicate, with at most 60 frames to reach alpha
    // 0.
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
    // 999 names no level entry, so each press is expected to log one line of level 3 naming it and
    // to leave the menu unpaused.
    Start({{"level", "999"}});
    FenmoorTest::LogCapture log;
    Click();
    EXPECT_FALSE(MenuPaused());
    EXPECT_EQ(1, log.Count(3));
    EXPECT_TRUE(log.Contains(3, "999"));
    Click();
    // Both presses are recorded, so the button still works after the failure.
    EXPECT_EQ((std::vector<int>{0x2, 0x2}), m_Rig.Presses().Masks(Go)) << "still answers";
    EXPECT_EQ(2, log.Count(3));
    m_Rig.Frames(30);
    EXPECT_EQ("Menu", m_Rig.LevelName());
}

TEST_F(UiLoadLevelBehaviourTest, WithoutALevelAPressDoesNothing)
{
    // With no "level" property a press pauses nothing, logs nothing and never switches.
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

namespace
{
    // A level entry the button cannot switch to: its id and file name.
    struct Unreachable
    {
        uint64_t level;
        const char* file;
    };
    // gtest uses PrintTo to show a case's parameter in failure output.
    void PrintTo(const Unreachable& c, std::ostream* out) { *out << c.level << " " << c.file; }
    class UiLoadLevelUnreachableTest : public UiLoadLevelBehaviourTest, public testing::WithParamInterface<Unreachable>
    {
    };

    // A fade property and a value that is no fade anybody means.
    struct AbsurdFade
    {
        const char* key;
        const char* value;
    };
    void PrintTo(const AbsurdFade& c, std::ostream* out) { *out << c.key << " " << c.value; }
    class UiLoadLevelAbsurdFadeTest : public UiLoadLevelBehaviourTest, public testing::WithParamInterface<AbsurdFade>
    {
    };
}

TEST_P(UiLoadLevelUnreachableTest, TheScreenStaysAsItWasAndAnswers)
{
    const Unreachable c = GetParam();
    Start({{"level", std::to_string(c.level)}});
    FenmoorTest::LogCapture log;
    Click();
    EXPECT_FALSE(MenuPaused());
    // Exactly one line, which must name both the level id and its file.
    ASSERT_EQ(1u, log.entries.size()) << "one line";
    EXPECT_NE(std::string::npos, log.entries[0].message.find(std::to_string(c.level))) << log.entries[0].message;
    EXPECT_NE(std::string::npos, log.entries[0].message.find(c.file)) << log.entries[0].message;
    m_Rig.Frames(30);
    // The fade never leaves Idle, so the screen is never covered.
    EXPECT_EQ(App::FadeTask::Idle, m_Rig.Project()->GetFadeTask()->GetCurrentState()) << "no fade started";
    EXPECT_EQ("Menu", m_Rig.LevelName());
    // The screen still answers: the other button, and this one again.
    m_Rig.Click(1, 200.0f, 320.0f);
    EXPECT_EQ(std::vector<int>{0x2}, m_Rig.Presses().Masks(Other));
    Click();
    EXPECT_EQ((std::vector<int>{0x2, 0x2}), m_Rig.Presses().Masks(Go));
}

// The entries whose file name is refused or whose file is missing.
INSTANTIATE_TEST_SUITE_P(Entries, UiLoadLevelUnreachableTest,
                         testing::Values(Unreachable{Refused, "../two.plevel"}, Unreachable{Missing, "gone.plevel"}));

TEST_P(UiLoadLevelAbsurdFadeTest, IsRefusedWithAWarningAndTheDefaultFades)
{
    const AbsurdFade c = GetParam();
    FenmoorTest::LogCapture log;
    Start({{"level", "501"}, {c.key, c.value}});
    // For example "\"fadeOutTime\" as \"3e38\"", the form the warning must contain.
    const std::string says = std::string("\"") + c.key + "\" as \"" + c.value + "\"";
    // Exactly one line mentions the key: the warning is logged once, at start, and not again.
    ASSERT_EQ(1, static_cast<int>(std::count_if(log.entries.begin(), log.entries.end(), [&](const ZLog::LogEntry& e) {
                  return e.message.find(c.key) != std::string::npos;
              }))) << "one line";
    EXPECT_TRUE(log.Contains(2, says));
    // The warning names the load-level behaviour's record, Go + 2 = 1002.
    EXPECT_TRUE(log.Contains(2, "behaviour record " + std::to_string(Go + 2)));
    Click();
    // 0.35 s each way, as without the property.
    ASSERT_TRUE(m_Rig.FramesUntil([this] { return m_Rig.LevelName() == "Two"; }, 30));
    EXPECT_TRUE(m_Rig.FramesUntil([this] { return m_Rig.Project()->GetFadeTask()->GetColour().a == 0.0f; }, 30));
}

// 3e38 and 61 seconds as fade times, and -1 as a fade-in time, each expected to be refused in
// favour of the default.
INSTANTIATE_TEST_SUITE_P(Values, UiLoadLevelAbsurdFadeTest,
                         testing::Values(AbsurdFade{"fadeOutTime", "3e38"}, AbsurdFade{"fadeInTime", "3e38"},
                                         AbsurdFade{"fadeOutTime", "61"}, AbsurdFade{"fadeInTime", "-1"}));
