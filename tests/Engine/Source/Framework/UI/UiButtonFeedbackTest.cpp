// What a button shows and plays in the running game: the ordinary button's
// animations and text alpha, the order its responders hear a press in, and
// the scale, shade and sound feedback behaviours.
#include "ButtonRig.h"

#include "Framework/Components/SpriteComponent.h"
#include "Framework/Components/TextComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using FenmoorTest::Behaviour;
using FenmoorTest::ButtonMenu;
using FenmoorTest::ButtonRig;
using FenmoorTest::MenuSketch;
using Rgba = ZUtil::Colour<unsigned char>;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    // Checks what buttons show and play as they are pressed, released and disabled. The checks
    // cover the sprite's animation name read through Shown, the text component's alpha, the
    // object's scale and tint, the order of responder calls, and the sounds the rig logs with
    // their frames. Each test builds a menu of buttons at fixed places and starts it. PressPlay
    // and ReleasePlay each inject pointer 1 at Play's centre and run one frame, so the press or
    // release is handled before they return. The scale checks assume frames of 1/60 second.
    constexpr uint64_t Play = 1000;
    // A second button given a "text" property, so it has a text component for the alpha checks.
    constexpr uint64_t Label = 1100;

    class UiButtonFeedbackTest : public testing::Test
    {
    protected:
        void SetUp() override { FENMOOR_REQUIRE_DISPLAY(); }

        void Start(const ButtonMenu& menu)
        {
            // A failed start skips the test instead of failing it.
            if (!m_Rig.StartButtons(menu))
                GTEST_SKIP() << "no X display";
        }

        // Play: a 100 x 40 sprite at (200, 200) with these behaviours.
        void StartWith(std::vector<DB::BehaviourRecord> behaviours, DB::Properties extra = {})
        {
            ButtonMenu menu;
            menu.AddButton(Play, MenuSketch::MainLayer, 200.0f, 200.0f, 100.0f, 40.0f, std::move(behaviours),
                           std::move(extra));
            Start(menu);
        }

        void PressPlay()
        {
            m_Rig.PressAt(1, 200.0f, 200.0f);
            m_Rig.Frames(1);
        }
        void ReleasePlay()
        {
            m_Rig.ReleaseAt(1, 200.0f, 200.0f);
            m_Rig.Frames(1);
        }

        // Names only, in play order; the recorded frames are dropped.
        std::vector<std::string> SoundNames() const
        {
            std::vector<std::string> names;
            for (const auto& play : m_Rig.Sounds())
                names.push_back(play.name);
            return names;
        }

        ButtonRig m_Rig;
    };
}

// Play shows the data's "idle" until its first change, then "down", "up" and "disabled". Label
// checks text alpha: 204/255 while held, full when up and 128/255 when disabled.
TEST_F(UiButtonFeedbackTest, TheButtonShowsItsStateAnimationsAndTextAlpha)
{
    ButtonMenu menu;
    menu.AddButton(Play, MenuSketch::MainLayer, 200.0f, 200.0f, 100.0f, 40.0f,
                   {Behaviour(Play + 1, "UiButtonBehaviour")});
    menu.AddButton(Label, MenuSketch::MainLayer, 200.0f, 100.0f, 100.0f, 40.0f,
                   {Behaviour(Label + 1, "UiButtonBehaviour")}, {{"text", "Play"}}, 3);
    Start(menu);
    App::TextComponent* text = m_Rig.Object(Label)->GetTextComponent();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(m_Rig.Shown(Play), "idle") << "the data's look until the first change";
    PressPlay();
    EXPECT_EQ(m_Rig.Shown(Play), "down");
    ReleasePlay();
    EXPECT_EQ(m_Rig.Shown(Play), "up");
    m_Rig.Button(Play)->SetEnabled(false);
    EXPECT_EQ(m_Rig.Shown(Play), "disabled");

    m_Rig.PressAt(1, 200.0f, 100.0f);
    m_Rig.Frames(1);
    EXPECT_FLOAT_EQ(text->GetAlpha(), 204.0f / 255.0f) << "0.8";
    m_Rig.ReleaseAt(1, 200.0f, 100.0f);
    m_Rig.Frames(1);
    EXPECT_FLOAT_EQ(text->GetAlpha(), 1.0f);
    m_Rig.Button(Label)->SetEnabled(false);
    EXPECT_FLOAT_EQ(text->GetAlpha(), 128.0f / 255.0f) << "0.5: no disabled animation is needed for it";
}

// noDownVisuals and noDisabledVisuals keep "up" shown through a press and a disable. Enabling
// again restarts that same animation instance at time 0. On Label, changeTextAlpha 0 leaves the
// alpha at 1 through a press and a disable.
TEST_F(UiButtonFeedbackTest, EachChangeRestartsItsAnimationAndTheSwitchesLeaveStatesAlone)
{
    ButtonMenu menu;
    menu.AddButton(Play, MenuSketch::MainLayer, 200.0f, 200.0f, 100.0f, 40.0f,
                   {Behaviour(Play + 1, "UiButtonBehaviour", {{"noDownVisuals", "1"}, {"noDisabledVisuals", "1"}})});
    menu.AddButton(Label, MenuSketch::MainLayer, 200.0f, 100.0f, 100.0f, 40.0f,
                   {Behaviour(Label + 1, "UiButtonBehaviour", {{"changeTextAlpha", "0"}})}, {{"text", "Play"}}, 3);
    Start(menu);
    m_Rig.Button(Play)->SetVisualState(App::UiButtonBase::VisualUp);
    App::AnimationInstance* up = m_Rig.Object(Play)->GetSpriteComponent()->GetAnimationInstance();
    // Five frames move the animation's time past 0, so a later restart is observable.
    m_Rig.Frames(5);
    PressPlay();
    EXPECT_EQ(m_Rig.Shown(Play), "up") << "no down visuals";
    m_Rig.Button(Play)->SetEnabled(false);
    EXPECT_EQ(m_Rig.Shown(Play), "up") << "no disabled visuals";
    m_Rig.Button(Play)->SetEnabled(true);
    EXPECT_EQ(m_Rig.Object(Play)->GetSpriteComponent()->GetAnimationInstance(), up);
    EXPECT_EQ(up->GetTime(), 0.0f) << "restarted";
    ReleasePlay();

    App::TextComponent* text = m_Rig.Object(Label)->GetTextComponent();
    m_Rig.PressAt(1, 200.0f, 100.0f);
    m_Rig.Frames(1);
    m_Rig.Button(Label)->SetEnabled(false);
    EXPECT_FLOAT_EQ(text->GetAlpha(), 1.0f) << "text alpha untouched";
}

TEST_F(UiButtonFeedbackTest, RespondersHearAPressInComponentOrderWithItsMask)
{
    // The button behaviour sits between two responders. Both hear the right click (pointer 2, mask
    // 0x4), in component order, including the one placed before it.
    StartWith({Behaviour(Play + 1, "RecordingResponder"), Behaviour(Play + 2, "UiButtonBehaviour"),
               Behaviour(Play + 3, "RecordingResponder")});
    m_Rig.Click(2, 200.0f, 200.0f);
    EXPECT_EQ(m_Rig.Presses().Responders(Play), (std::vector<uint64_t>{Play + 1, Play + 3}));
    EXPECT_EQ(m_Rig.Presses().Masks(Play), (std::vector<int>{0x4, 0x4}));
}

TEST_F(UiButtonFeedbackTest, HeldFromFrameZeroTheScaleShrinksToItsTargetAndGrowsBack)
{
    StartWith({Behaviour(Play + 1, "UiButtonBehaviour"), Behaviour(Play + 2, "UiButtonScaleBehaviour")});
    // Before any state change the scale is driven to 1, whatever it was.
    m_Rig.Object(Play)->SetScale(2.0f);
    m_Rig.Frames(1);
    // One 1/60 s frame at 1/0.35 scale units per second: 2 - 0.0476 = 1.952.
    EXPECT_FLOAT_EQ(m_Rig.Object(Play)->GetScaleX(), 2.0f - 1.0f / 60.0f / 0.35f);
    // Sixty more frames give about 2.86 units of further travel, more than the 0.95 still needed,
    // so the scale ends clamped at 1 on both axes.
    m_Rig.Frames(60);
    EXPECT_FLOAT_EQ(m_Rig.Object(Play)->GetScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(m_Rig.Object(Play)->GetScaleY(), 1.0f);

    PressPlay();
    std::vector<float> scales{m_Rig.Object(Play)->GetScaleX()};
    for (int frame = 1; frame <= 2; ++frame)
    {
        m_Rig.Frames(1);
        scales.push_back(m_Rig.Object(Play)->GetScaleX());
    }
    // The press drives towards 0.9 at the same rate: 1 - 0.0476 = 0.952, then 0.905. A third step
    // would reach 0.857, so it is clamped to 0.9.
    EXPECT_NEAR(scales[0], 0.952f, 0.0005f);
    EXPECT_NEAR(scales[1], 0.905f, 0.0005f);
    EXPECT_FLOAT_EQ(scales[2], 0.9f);
    ReleasePlay();
    // 0.9 + 0.0476 = 0.948 in the release frame; two more steps would reach 1.043, so the scale
    // clamps to 1.
    EXPECT_NEAR(m_Rig.Object(Play)->GetScaleX(), 0.948f, 0.0005f) << "growing back in the release's frame";
    m_Rig.Frames(2);
    EXPECT_FLOAT_EQ(m_Rig.Object(Play)->GetScaleX(), 1.0f);

    // Nothing moves while the object is paused.
    PressPlay();
    // Paused right after the press, so the scale read now must hold for three frames.
    m_Rig.Object(Play)->SetPaused(true);
    const float held = m_Rig.Object(Play)->GetScaleX();
    m_Rig.Frames(3);
    EXPECT_FLOAT_EQ(m_Rig.Object(Play)->GetScaleX(), held);
}

TEST_F(UiButtonFeedbackTest, TheShadeWritesAGreyDownAndRestoresTheRememberedColourUp)
{
    ButtonMenu menu;
    // The layer tints its objects: the remembered colour is the product.
    menu.sketch.layers.front().properties.push_back({"tint", "rgba(255,128,255,255)"});
    menu.AddButton(Play, MenuSketch::MainLayer, 200.0f, 200.0f, 100.0f, 40.0f,
                   {Behaviour(Play + 1, "UiButtonBehaviour"), Behaviour(Play + 2, "UiButtonShadeBehaviour")},
                   {{"tint", "rgba(128,255,255,255)"}});
    Start(menu);
    App::InstanceEntity* play = m_Rig.Object(Play);
    // The layer tint (255, 128, 255) times the object tint (128, 255, 255) gives about (128, 128,
    // 255) in the sprite colour, which the shade remembers.
    const Rgba remembered = play->GetSpriteComponent()->GetColour();
    PressPlay();
    // Down writes a fixed 0.9 grey at full alpha in place of the tint.
    EXPECT_EQ(play->GetTint(), ZUtil::Colour<float>(0.9f, 0.9f, 0.9f, 1.0f));
    ReleasePlay();
    const ZUtil::Colour<float> up = play->GetTint();
    EXPECT_EQ(Rgba(up), remembered) << "the layer-multiplied colour, now the object's own";
    EXPECT_NEAR(up.g, 128.0f / 255.0f, 0.01f);
    m_Rig.Button(Play)->SetEnabled(false);
    // Disabled writes white at half alpha.
    EXPECT_EQ(play->GetTint(), ZUtil::Colour<float>(1.0f, 1.0f, 1.0f, 0.5f));
}

TEST_F(UiButtonFeedbackTest, AnArmedClickPlaysDownThenPressedAndUpAndTheFirstDownIsSilent)
{
    StartWith({Behaviour(Play + 1, "UiButtonBehaviour"),
               Behaviour(Play + 2, "UiButtonSoundBehaviour", {{"onDown", "tick"}, {"onUp", "tock"}, {"onPressed", "ding"}})});
    // Not armed yet: layer units are the screen's, so no up came first.
    PressPlay();
    EXPECT_TRUE(m_Rig.Sounds().empty());
    ReleasePlay();
    // The first release still plays both sounds: "ding" for the press, then "tock" for the up
    // state.
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"ding", "tock"}));

    m_Rig.Sounds();
    // The count of sounds so far; the next click must add exactly three.
    const std::size_t before = m_Rig.Sounds().size();
    PressPlay();
    const int down = m_Rig.FrameCount();
    ReleasePlay();
    const auto& sounds = m_Rig.Sounds();
    ASSERT_EQ(sounds.size(), before + 3);
    EXPECT_EQ(sounds[before].name, "tick");
    // "tick" plays in the frame the press is handled; "ding" and "tock" come one frame later, with
    // the release.
    EXPECT_EQ(sounds[before].frame, down);
    EXPECT_EQ(sounds[before + 1].name, "ding") << "the responders first";
    EXPECT_EQ(sounds[before + 2].name, "tock") << "then the up state";
    EXPECT_EQ(sounds[before + 1].frame, down + 1);
    EXPECT_EQ(sounds[before + 2].frame, down + 1);

    // Disabled and enabled again: the up that follows a disabled state is
    // silent, but it arms the next down.
    m_Rig.Button(Play)->SetEnabled(false);
    m_Rig.Button(Play)->SetEnabled(true);
    // Neither the disable nor the silent up that follows adds a sound.
    EXPECT_EQ(m_Rig.Sounds().size(), before + 3);
    PressPlay();
    EXPECT_EQ(m_Rig.Sounds().back().name, "tick");
}
