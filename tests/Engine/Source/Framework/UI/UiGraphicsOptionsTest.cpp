// The graphics options screen in the running game, over a platform support
// whose modes the test chooses: what each button reads when its screen
// shows, how presses and the left and right actions step its choice, what it
// shows, and what the apply button hands to the platform.
#include "LogCapture.h"
#include "SettingsRig.h"

#include "Framework/Components/TextComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/UI/Settings/UiGraphicsAaModeButton.h"
#include "Framework/UI/Settings/UiGraphicsResolutionButton.h"
#include "Framework/UI/Settings/UiGraphicsVsyncModeButton.h"
#include "Framework/UI/Settings/UiGraphicsWindowModeButton.h"
#include "ZEngine/Input/InputCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using FenmoorTest::Behaviour;
using FenmoorTest::ButtonMenu;
using FenmoorTest::MenuSketch;
using FenmoorTest::RecordingPlatformSupport;
using FenmoorTest::SettingsRig;
using Resolution = ZEngine::IPlatformSupport::Resolution;
using Resolutions = std::vector<Resolution>;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    constexpr uint64_t Options = 100;
    constexpr uint64_t Other = 200;
    constexpr uint64_t Size = 1000;
    constexpr uint64_t Mode = 1100;
    constexpr uint64_t Aa = 1200;
    constexpr uint64_t Vsync = 1300;
    constexpr uint64_t Apply = 1400;
    // Rows of the options screen (layer units = window pixels).
    constexpr float SizeY = 350.0f;
    // Rows lie 70 apart, the same step that Start takes, so the order of options[] in Start has to
    // match these rows from top to bottom.
    constexpr float ModeY = 280.0f;
    constexpr float AaY = 210.0f;
    constexpr float VsyncY = 140.0f;
    constexpr float ApplyY = 70.0f;

    // The default platform modes: an unsorted size list, the current size equal to the native one
    // so the size reads "(native)", full screen, anti-aliasing off and vertical sync on.
    RecordingPlatformSupport::Graphics Desktop()
    {
        RecordingPlatformSupport::Graphics graphics;
        // Sorted width first, this list is 800x600, 1024x768, 1280x720, 1920x1080, the order the
        // step cases below count through.
        graphics.resolutions = {{1920, 1080}, {800, 600}, {1280, 720}, {1024, 768}};
        graphics.current = {1920, 1080};
        graphics.native = {1920, 1080};
        graphics.windowModes = {"WINDOW_MODE_WINDOWED", "WINDOW_MODE_FULLSCREEN", "WINDOW_MODE_WINDOWED_NO_BORDER"};
        graphics.windowMode = "WINDOW_MODE_FULLSCREEN";
        graphics.antiAliasing = false;
        graphics.vsync = true;
        return graphics;
    }

    class UiGraphicsOptionsTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            // InitialGraphics is static and is set before any test calls Start, so the rig starts
            // with these modes.
            RecordingPlatformSupport::InitialGraphics() = Desktop();
        }

        // Resetting the static keeps Desktop's modes from carrying over into later tests.
        void TearDown() override { RecordingPlatformSupport::InitialGraphics() = {}; }

        // The options screen (the initial screen) with the four option
        // buttons, texts of their own, and the apply button; withVsync false
        // leaves the vertical-sync button out. Screen Other is empty.
        void Start(bool withVsync = true)
        {
            ButtonMenu menu;
            menu.AddScreen(Options, {}, 400.0f, 400.0f);
            menu.AddScreen(Other, {}, 400.0f, 400.0f);
            // Record 15 makes Options the first screen shown, so the option buttons are live
            // without a push.
            menu.AddBehaviour(MenuSketch::Main, 15, "UiInitialScreenBehaviour", {{"screen", std::to_string(Options)}});
            const std::pair<uint64_t, const char*> options[] = {
                {Size, "UiGraphicsResolutionButton"},
                {Mode, "UiGraphicsWindowModeButton"},
                {Aa, "UiGraphicsAaModeButton"},
                {Vsync, "UiGraphicsVsyncModeButton"},
                {Apply, "UiGraphicsApplyButton"}};
            float y = SizeY;
            for (const auto& [id, behaviour] : options)
            {
                // Without vsync the button is left out, but y still steps, so Apply stays at
                // ApplyY.
                if (id != Vsync || withVsync)
                    menu.AddButton(id, Options + 1, 200.0f, y, 300.0f, 40.0f,
                                   {Behaviour(id + 1, "UiButtonBehaviour"), Behaviour(id + 2, behaviour)},
                                   {{"text", ""}, {"textDirect", "1"}}, 3);
                y -= 70.0f;
            }
            if (!m_Rig.StartSettings(menu))
                GTEST_SKIP() << "no X display";
            ASSERT_NE(m_Rig.Platform(), nullptr);
        }

        App::UiGraphicsResolutionButton* SizeButton() const
        {
            return m_Rig.Object(Size)->FindComponent<App::UiGraphicsResolutionButton>();
        }
        App::UiGraphicsWindowModeButton* ModeButton() const
        {
            return m_Rig.Object(Mode)->FindComponent<App::UiGraphicsWindowModeButton>();
        }
        // Reads the choice held by the button, not what the platform reports.
        bool AaValue() const { return m_Rig.Object(Aa)->FindComponent<App::UiGraphicsAaModeButton>()->GetValue(); }
        bool VsyncValue() const
        {
            return m_Rig.Object(Vsync)->FindComponent<App::UiGraphicsVsyncModeButton>()->GetValue();
        }
        std::string Text(uint64_t id) const { return m_Rig.Object(id)->GetTextComponent()->GetText(); }

        // The keyboard is made active so that the focus is shown, which the left and right keys
        // require. One frame lets the change take hold.
        void Focus(uint64_t id)
        {
            m_Rig.App().App().SetKeyboardActive(true);
            m_Rig.Helper()->SetFocus(m_Rig.Object(id));
            m_Rig.Frames(1);
        }

        // Shows Other over the options, then the options again.
        void ShowAgain()
        {
            // The 0 is the argument the initial-screen tests use for a change without transition,
            // so three frames are enough for Other to cover Options.
            m_Rig.Request([this](App::UiScreenManager& m) { m.Push(m_Rig.Layout(Other), 0); });
            m_Rig.Frames(3);
            // Popping brings Options back into view, and that showing is where an unapplied choice
            // is dropped.
            m_Rig.Request([](App::UiScreenManager& m) { m.Pop(0); });
            m_Rig.Frames(3);
        }

        SettingsRig m_Rig;
    };
}

TEST_F(UiGraphicsOptionsTest, ResolutionStepsGoToTheNearestSizeInTheirDirectionAndWrap)
{
    Start();
    App::UiGraphicsResolutionButton* button = SizeButton();
    RecordingPlatformSupport& platform = *m_Rig.Platform();
    struct Case
    {
        const char* what;
        Resolutions offered;
        Resolution chosen;
        int32_t step;
        Resolution expected;
    };
    // Traces on the sorted four: 1920x1080 forward wraps to 800x600, and back gives 1280x720.
    // 1000x700 falls between 800x600 and 1024x768. From 1024x768, two steps back pass 800x600 and
    // wrap to 1920x1080.
    const Resolutions four = Desktop().resolutions;
    const Case cases[] = {
        {"forward from the largest wraps", four, {1920, 1080}, 1, {800, 600}},
        {"backward from the largest", four, {1920, 1080}, -1, {1280, 720}},
        {"backward from the smallest wraps", four, {800, 600}, -1, {1920, 1080}},
        {"a size between entries, forward", four, {1000, 700}, 1, {1024, 768}},
        {"a size between entries, backward", four, {1000, 700}, -1, {800, 600}},
        {"width first, then height", {{1366, 768}, {1280, 1024}, {1280, 720}}, {1280, 720}, 1, {1280, 1024}},
        {"width first, then height, on", {{1366, 768}, {1280, 1024}, {1280, 720}}, {1280, 1024}, 1, {1366, 768}},
        {"equal entries are one place", {{800, 600}, {1024, 768}, {1024, 768}, {1280, 720}}, {800, 600}, 2, {1280, 720}},
        {"two steps back", four, {1024, 768}, -2, {1920, 1080}},
        {"nothing offered", {}, {640, 480}, 1, {640, 480}},
        {"step 0 only shows", four, {1000, 700}, 0, {1000, 700}},
    };
    for (const Case& c : cases)
    {
        // Refresh rereads the list and the current size before each Step, so every case starts
        // from its own choice.
        platform.graphics.resolutions = c.offered;
        platform.graphics.current = c.chosen;
        button->Refresh();
        button->Step(c.step);
        EXPECT_EQ(c.expected, button->GetResolution()) << c.what;
    }
    // Equal widths are ordered by height, so 1280x720 comes before 1280x1024, and both come before
    // 1366x768.
    platform.graphics.resolutions = {{1366, 768}, {1280, 1024}, {1280, 720}};
    button->Refresh();
    EXPECT_EQ((Resolutions{{1280, 720}, {1280, 1024}, {1366, 768}}), button->GetResolutions());
}

TEST_F(UiGraphicsOptionsTest, EachButtonShowsItsChoiceInTheLanguagesTexts)
{
    Start();
    // Read at the options' first showing; the resolution is the native size.
    EXPECT_EQ("1920 x 1080 (native)", Text(Size));
    EXPECT_EQ("Full screen", Text(Mode));
    EXPECT_EQ("Anti-aliasing: |e03a3e|off", Text(Aa));
    EXPECT_EQ("Vertical sync: |009ddc|on", Text(Vsync));

    // The native size stays 1920x1080. The width matches but the height does not, so no "(native)"
    // is added.
    m_Rig.Platform()->graphics.current = {1920, 1200};
    SizeButton()->Refresh();
    EXPECT_EQ("1920 x 1200", Text(Size)) << "only the height differs from the native size";
    m_Rig.Platform()->graphics.windowMode = "WINDOW_MODE_WINDOWED_NO_BORDER";
    ModeButton()->Refresh();
    EXPECT_EQ("???", Text(Mode)) << "a mode the texts lack";
}

// A label longer than a formatted label may be is cut as a label's text
// is cut: a colour span or a flag the limit of 4096 bytes falls inside is
// left out whole, so that the label draws without a broken span; the
// format's key is said once.
TEST_F(UiGraphicsOptionsTest, ALabelCutAtItsLimitKeepsItsSpansAndFlagsWhole)
{
    // "%1%: %3%%2%": anti-aliasing's colour span starts 4 bytes before the
    // limit; the flag closing vertical sync's label has its second half
    // across it.
    const std::string colourLabel(4090, 'a');
    // Eight bytes after the 4090 put this label's end at 4098. The colour label plus ": " ends at
    // 4092, so the span that would follow starts 4 bytes short of the limit.
    const std::string flagLabel = std::string(4090, 'v') + "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";
    // The texts are rewritten in the rig's records before Start, so the buttons build their labels
    // from them.
    for (DB::ObjectRecord& table : m_Rig.classes)
        for (DB::Property& text : table.properties)
            if (text.name == "WINDOW_AA_MODE")
                text.value = colourLabel;
            else if (text.name == "WINDOW_VSYNC_MODE")
                text.value = flagLabel;
    // The capture is made before Start, so it holds the warnings from the first build of the
    // labels.
    FenmoorTest::LogCapture log;
    Start();
    m_Rig.Frames(2);
    // The span, which is a marker plus the value, cannot fit in the 4 bytes left, so it is dropped
    // whole and the text ends at the ": ".
    EXPECT_EQ(Text(Aa), colourLabel + ": ") << "the span is left out";
    // The last eight bytes start at 4090 and cross 4096, so they are dropped whole, and with them
    // the ": " and the value after them.
    EXPECT_EQ(Text(Vsync), std::string(4090, 'v')) << "the flag is left out whole";
    EXPECT_FALSE(log.Contains(ZLog::LOG_WARNING, "Unclosed markup span"));
    int cuts = 0;
    for (const ZLog::LogEntry& entry : log.entries)
        cuts += entry.level == ZLog::LOG_WARNING && entry.message.find("it is cut there") != std::string::npos;
    EXPECT_EQ(cuts, 1) << "one line for the key both labels are made of";
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "\"PC_TOGGLE_OPTION\" makes a text longer than 4096 bytes"));
}

TEST_F(UiGraphicsOptionsTest, TheRightMouseButtonStepsBackAndEveryOtherSourceForward)
{
    Start();
    // Button 2 steps back from 1920x1080 to 1280x720; button 1 then steps forward to 1920x1080
    // again.
    m_Rig.Click(2, 200.0f, SizeY);
    EXPECT_EQ(Resolution(1280, 720), SizeButton()->GetResolution());
    m_Rig.Click(1, 200.0f, SizeY);
    EXPECT_EQ(Resolution(1920, 1080), SizeButton()->GetResolution());
    // Full screen, window, window without border: sorted as text.
    m_Rig.Click(1, 200.0f, ModeY);
    EXPECT_EQ("WINDOW_MODE_WINDOWED", ModeButton()->GetModeName());
    m_Rig.Click(2, 200.0f, ModeY);
    m_Rig.Click(2, 200.0f, ModeY);
    EXPECT_EQ("WINDOW_MODE_WINDOWED_NO_BORDER", ModeButton()->GetModeName()) << "wrapped backwards";
    // On/off buttons flip whatever the source.
    m_Rig.Click(2, 200.0f, AaY);
    EXPECT_TRUE(AaValue());
    Focus(Aa);
    m_Rig.Tap(ZEngine::Keys::Return);
    EXPECT_FALSE(AaValue());
}

TEST_F(UiGraphicsOptionsTest, LeftAndRightStepOnlyTheButtonWithTheShownFocusOfAnActiveScreen)
{
    Start();
    // Nothing has the focus yet, so Right changes nothing.
    m_Rig.Tap(ZEngine::Keys::Right);
    EXPECT_EQ(Resolution(1920, 1080), SizeButton()->GetResolution()) << "no focus";

    Focus(Size);
    m_Rig.Tap(ZEngine::Keys::Right);
    EXPECT_EQ(Resolution(800, 600), SizeButton()->GetResolution());
    m_Rig.Tap(ZEngine::Keys::Left);
    EXPECT_EQ(Resolution(1920, 1080), SizeButton()->GetResolution());
    EXPECT_EQ(m_Rig.Helper()->GetFocus(), m_Rig.Object(Size)) << "left and right no longer move the focus";
    // Both in one update: back, then forward again.
    m_Rig.Press(ZEngine::Keys::Left);
    m_Rig.Press(ZEngine::Keys::Right);
    m_Rig.Frames(1);
    m_Rig.Release(ZEngine::Keys::Left);
    m_Rig.Release(ZEngine::Keys::Right);
    m_Rig.Frames(1);
    EXPECT_EQ(Resolution(1920, 1080), SizeButton()->GetResolution());
    // On an on/off button each key flips the value, so two in one update leave it false.
    Focus(Aa);
    m_Rig.Press(ZEngine::Keys::Left);
    m_Rig.Press(ZEngine::Keys::Right);
    m_Rig.Frames(1);
    m_Rig.Release(ZEngine::Keys::Left);
    m_Rig.Release(ZEngine::Keys::Right);
    m_Rig.Frames(1);
    EXPECT_FALSE(AaValue()) << "flipped twice";
    m_Rig.Tap(ZEngine::Keys::Right);
    EXPECT_TRUE(AaValue());
    EXPECT_EQ(Resolution(1920, 1080), SizeButton()->GetResolution()) << "another button has the focus";

    // The focus not shown: the keyboard is not in use.
    Focus(Size);
    // One frame after the keyboard goes inactive the highlight is hidden, and Right must then step
    // nothing.
    m_Rig.App().App().SetKeyboardActive(false);
    m_Rig.Frames(1);
    m_Rig.Tap(ZEngine::Keys::Right);
    EXPECT_EQ(Resolution(1920, 1080), SizeButton()->GetResolution()) << "highlight hidden";
    // The screen paused.
    Focus(Size);
    // The screen keeps the focus, but once it is paused Right is ignored.
    m_Rig.Layout(Options)->SetPaused(true);
    m_Rig.Tap(ZEngine::Keys::Right);
    EXPECT_EQ(Resolution(1920, 1080), SizeButton()->GetResolution()) << "paused";
}

TEST_F(UiGraphicsOptionsTest, AChoiceNotAppliedIsDroppedWhenTheScreenShowsAgain)
{
    Start();
    // Forward steps give 800x600, windowed, and vertical sync off.
    m_Rig.Click(1, 200.0f, SizeY);
    m_Rig.Click(1, 200.0f, ModeY);
    m_Rig.Click(1, 200.0f, VsyncY);
    EXPECT_EQ(Resolution(800, 600), SizeButton()->GetResolution());
    ShowAgain();
    EXPECT_EQ(Resolution(1920, 1080), SizeButton()->GetResolution());
    EXPECT_EQ("WINDOW_MODE_FULLSCREEN", ModeButton()->GetModeName());
    EXPECT_TRUE(VsyncValue());
    // Steps only change what the buttons hold; nothing reaches the platform before Apply.
    EXPECT_TRUE(m_Rig.Platform()->applied.empty());
    m_Rig.Click(1, 200.0f, ApplyY);
    ASSERT_EQ(1u, m_Rig.Platform()->applied.size());
    // After the screen shows again the buttons hold the platform's values, so Apply hands over
    // 1920x1080.
    EXPECT_EQ(Resolution(1920, 1080), m_Rig.Platform()->applied[0].size) << "what the buttons hold now";
}

TEST_F(UiGraphicsOptionsTest, ApplyHandsTheFourChoicesOverInOneCallEachTime)
{
    Start();
    m_Rig.Click(2, 200.0f, SizeY);  // 1280 x 720
    m_Rig.Click(1, 200.0f, ModeY);  // windowed
    m_Rig.Click(1, 200.0f, AaY);    // on
    m_Rig.Click(1, 200.0f, VsyncY); // off
    m_Rig.Click(1, 200.0f, ApplyY);
    // The second press changes nothing and still adds a second call.
    m_Rig.Click(1, 200.0f, ApplyY);
    const auto& applied = m_Rig.Platform()->applied;
    ASSERT_EQ(2u, applied.size()) << "each press applies, changed or not";
    for (const auto& call : applied)
    {
        EXPECT_EQ(Resolution(1280, 720), call.size);
        EXPECT_EQ("WINDOW_MODE_WINDOWED", call.mode);
        EXPECT_TRUE(call.antiAliasing);
        EXPECT_FALSE(call.vsync);
    }
}

TEST_F(UiGraphicsOptionsTest, WithoutAllFourOptionsApplyDoesNothing)
{
    // The Vsync row is missing, so Apply makes no call.
    Start(false);
    m_Rig.Click(1, 200.0f, ApplyY);
    EXPECT_TRUE(m_Rig.Platform()->applied.empty());
}
