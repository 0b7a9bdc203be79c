// Toggle buttons and the sound, music and cloud switches behind them, in the
// running game: presses through the window's events or the accept key, the
// looks for each state, the confirmation sounds in their order against the
// switch, and what the persistent dictionary's file holds afterwards.
#include "SettingsRig.h"

#include "Framework/Behaviours/BehaviourComponentRegistry.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/Settings/PersistentData.h"
#include "Framework/UI/Settings/ToggleCloudSyncBehaviour.h"
#include "Framework/UI/Toggles/IUiToggleButtonResponder.h"
#include "Framework/UI/Toggles/UiToggleButtonBehaviour.h"
#include "ZEngine/Input/InputCodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using FenmoorTest::Behaviour;
using FenmoorTest::ButtonMenu;
using FenmoorTest::SettingsRig;
using Strings = std::vector<std::string>;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    // Record ids of the toggles; the behaviours on a toggle take the ids toggle + 2 and toggle +
    // 3.
    constexpr uint64_t Sound = 1000;
    constexpr uint64_t Music = 1100;
    constexpr uint64_t Cloud = 1200;
    constexpr uint64_t Stubborn = 1300;
    constexpr uint64_t Hyphen = 1400;
    constexpr uint64_t Both = 1500;
    constexpr uint64_t Plain = 1600;

    // A setting that stays off whatever it is asked.
    class StubbornSetting : public App::BehaviourComponent<App::InstanceEntity>, public App::IUiToggleButtonResponder
    {
    public:
        StubbornSetting(App::Runtime* runtime, App::InstanceEntity* owner, App::SharedBehaviourData* data)
            : BehaviourComponent<App::InstanceEntity>(runtime, owner, data)
        {
        }
        // Always reports off, so the toggle's look never leaves off whatever it asks.
        bool IsOn() override { return false; }
        // Each request, on or off, counts as one ask; the test expects one ask per press.
        void OnToggledOn() override { ++asked; }
        void OnToggledOff() override { ++asked; }
        int asked = 0;
    };

    // Gives a setting behaviour the names of its on and off sounds, so the tests can tell the two
    // apart in the sound log.
    DB::BehaviourRecord SoundNames(uint64_t id, const char* behaviour)
    {
        return Behaviour(id, behaviour, {{"toggleOnSound", "toggle-on"}, {"toggleOffSound", "toggle-off"}});
    }

    class UiToggleButtonTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            // The rig is held by pointer so that the persistence test can end it mid-test with
            // reset and start a second rig on the same data folder.
            m_Owned = std::make_unique<SettingsRig>();
        }

        // Sound (200, 350), music (200, 290), cloud (200, 230), a stubborn
        // setting with a toggle sound (200, 170), then toggles with
        // hyphenated looks, both spellings and no toggle looks at all.
        static ButtonMenu Menu()
        {
            ButtonMenu menu;
            SettingsRig::AddToggle(menu, Sound, 200.0f, 350.0f, "Toggle",
                                   {SoundNames(Sound + 2, "ToggleSoundBehaviour"),
                                    Behaviour(Sound + 3, "RecordingResponder")});
            SettingsRig::AddToggle(menu, Music, 200.0f, 290.0f, "Toggle", {SoundNames(Music + 2, "ToggleMusicBehaviour")});
            SettingsRig::AddToggle(menu, Cloud, 200.0f, 230.0f, "Toggle", {Behaviour(Cloud + 2, "ToggleCloudSyncBehaviour")});
            // The stubborn toggle pairs the refusing setting with a sound behaviour that plays
            // flip-on or flip-off for each request.
            SettingsRig::AddToggle(menu, Stubborn, 200.0f, 170.0f, "Toggle",
                                   {Behaviour(Stubborn + 2, "StubbornSetting"),
                                    Behaviour(Stubborn + 3, "UiToggleButtonSoundBehaviour",
                                              {{"onToggledOn", "flip-on"}, {"onToggledOff", "flip-off"}})});
            SettingsRig::AddToggle(menu, Hyphen, 60.0f, 40.0f, "Hyphen", {SoundNames(Hyphen + 2, "ToggleSoundBehaviour")});
            SettingsRig::AddToggle(menu, Both, 200.0f, 40.0f, "Both", {SoundNames(Both + 2, "ToggleSoundBehaviour")});
            // This toggle uses the "Button" looks, which have no toggle states, so nothing is
            // shown for it.
            SettingsRig::AddToggle(menu, Plain, 340.0f, 40.0f, "Button", {SoundNames(Plain + 2, "ToggleSoundBehaviour")});
            return menu;
        }

        void Start(SettingsRig& rig, const ButtonMenu& menu = Menu())
        {
            // Registered on every Start so that the second rig in the persistence test can build
            // StubbornSetting too.
            App::BehaviourComponentRegistry::Get().Register(
                "StubbornSetting", App::CreateBehaviourComponentFactory<App::InstanceEntity, StubbornSetting>());
            if (!rig.StartSettings(menu))
                GTEST_SKIP() << "no X display";
            // Both managers are needed, because the tests read whether sound and music were on
            // when each sound played.
            if (!rig.App().App().GetSoundManager() || !rig.App().App().GetMusicManager())
                GTEST_SKIP() << "no audio";
        }

        static App::UiToggleButtonBehaviour* Toggle(SettingsRig& rig, uint64_t id)
        {
            return rig.Object(id)->FindComponent<App::UiToggleButtonBehaviour>();
        }

        // The sounds from the first'th on: name, and whether sound was on
        // when asked.
        static Strings Heard(const SettingsRig& rig, std::size_t first)
        {
            // soundOnAtPlay runs parallel to Sounds(), one flag for each sound played, so index i
            // joins a name to its flag.
            Strings heard;
            for (std::size_t i = first; i < rig.Sounds().size(); ++i)
                heard.push_back(rig.Sounds()[i].name + (rig.soundOnAtPlay[i] ? "" : " (silenced)"));
            return heard;
        }

        std::unique_ptr<SettingsRig> m_Owned;
    };
}

TEST_F(UiToggleButtonTest, SoundOffSoundsBeforeTheSilenceAndOnAfterItAndEachIsCommittedAtOnce)
{
    Start(*m_Owned);
    App::ProjectRuntime* project = m_Owned->Project();
    ASSERT_TRUE(project->IsSoundEnabled());
    EXPECT_EQ("upOn", m_Owned->Shown(Sound));
    // A baseline, so Heard lists only the sounds that the clicks cause.
    const std::size_t before = m_Owned->Sounds().size();

    m_Owned->Click(1, 200.0f, 350.0f);
    EXPECT_FALSE(project->IsSoundEnabled());
    EXPECT_EQ("upOff", m_Owned->Shown(Sound));
    // Committed reads the persistent file, so "0" shows that the change was written at once and
    // not at shutdown.
    EXPECT_EQ("0", m_Owned->Committed("enableSound"));
    EXPECT_EQ(Strings{"toggle-off"}, Heard(*m_Owned, before))
        << "played at full volume while sound was still on";
    // Full volume confirms that the off sound went out before the mute took effect.
    EXPECT_EQ(1.0f, m_Owned->Sounds().back().volume);
    EXPECT_TRUE(m_Owned->Presses().presses.empty()) << "a toggle's press never reaches the button responders";

    m_Owned->Click(1, 200.0f, 350.0f);
    EXPECT_TRUE(project->IsSoundEnabled());
    EXPECT_EQ("upOn", m_Owned->Shown(Sound));
    EXPECT_EQ("1", m_Owned->Committed("enableSound"));
    // The off sound stays unsilenced and the on sound follows it, so neither carries the silenced
    // mark.
    EXPECT_EQ((Strings{"toggle-off", "toggle-on"}), Heard(*m_Owned, before))
        << "heard once sound is back";
}

TEST_F(UiToggleButtonTest, MusicSwitchesByTheAcceptKeyAndSoundsAfterTheChange)
{
    Start(*m_Owned);
    App::ProjectRuntime* project = m_Owned->Project();
    // The setting is changed directly, not through the toggle; one frame lets the toggle pick up
    // the new state.
    project->SetMusicEnabled(false);
    m_Owned->Frames(1);
    EXPECT_EQ("upOff", m_Owned->Shown(Music)) << "changed elsewhere: the look follows";
    // With the keyboard active and focus on the music toggle, Return acts as the press.
    m_Owned->App().App().SetKeyboardActive(true);
    m_Owned->Helper()->SetFocus(m_Owned->Object(Music));
    m_Owned->Frames(1);
    const std::size_t before = m_Owned->Sounds().size();

    m_Owned->Tap(ZEngine::Keys::Return);
    EXPECT_TRUE(project->IsMusicEnabled());
    EXPECT_EQ("1", m_Owned->Committed("enableMusic"));
    // An assert, so that the back() calls below always have a sound to read.
    ASSERT_EQ(before + 1, m_Owned->Sounds().size());
    EXPECT_EQ("toggle-on", m_Owned->Sounds().back().name);
    EXPECT_TRUE(m_Owned->musicOnAtPlay.back()) << "after the change";

    m_Owned->Tap(ZEngine::Keys::Return);
    EXPECT_FALSE(project->IsMusicEnabled());
    EXPECT_EQ("0", m_Owned->Committed("enableMusic"));
    EXPECT_EQ("toggle-off", m_Owned->Sounds().back().name);
    EXPECT_FALSE(m_Owned->musicOnAtPlay.back()) << "after the change";
}

TEST_F(UiToggleButtonTest, HoldingShowsTheDownLookOfTheCurrentStateAndTheReleaseTheUpLookOfTheNew)
{
    Start(*m_Owned);
    // Press and release are split by frames so that the held look can be seen between them.
    m_Owned->PressAt(1, 200.0f, 350.0f);
    m_Owned->Frames(1);
    EXPECT_EQ("downOn", m_Owned->Shown(Sound));
    m_Owned->ReleaseAt(1, 200.0f, 350.0f);
    m_Owned->Frames(1);
    EXPECT_EQ("upOff", m_Owned->Shown(Sound));
    m_Owned->PressAt(1, 200.0f, 350.0f);
    m_Owned->Frames(1);
    EXPECT_EQ("downOff", m_Owned->Shown(Sound));
    // Disabling keeps the state (off) and shows it with the disabled look.
    Toggle(*m_Owned, Sound)->SetEnabled(false);
    m_Owned->Frames(1);
    EXPECT_EQ("disabledOff", m_Owned->Shown(Sound));
}

TEST_F(UiToggleButtonTest, LooksAreFoundUnderEitherSpellingTheJoinedOneFirst)
{
    Start(*m_Owned);
    EXPECT_EQ("up-on", m_Owned->Shown(Hyphen));
    EXPECT_EQ("upOn", m_Owned->Shown(Both));
    // A look name that no animation answers to leaves the shown name empty.
    EXPECT_EQ("", m_Owned->Shown(Plain)) << "no look: no animation at all";
    m_Owned->Project()->SetSoundEnabled(false);
    m_Owned->Frames(1);
    EXPECT_EQ("up-off", m_Owned->Shown(Hyphen));
    EXPECT_EQ("upOff", m_Owned->Shown(Both));
}

TEST_F(UiToggleButtonTest, ASettingChangedElsewhereShowsSilentlyAndOnlyWhileTheToggleIsShownAndActive)
{
    Start(*m_Owned);
    const std::size_t before = m_Owned->Sounds().size();
    App::InstanceEntity* toggle = m_Owned->Object(Sound);
    // The toggle is hidden first, so the setting changes while the toggle is not shown.
    toggle->SetVisible(false);
    m_Owned->Project()->SetSoundEnabled(false);
    m_Owned->Frames(1);
    EXPECT_TRUE(Toggle(*m_Owned, Sound)->IsOn()) << "not asked while hidden";
    toggle->SetVisible(true);
    m_Owned->Frames(1);
    // Shown again, the toggle catches up with the setting on its next frame.
    EXPECT_FALSE(Toggle(*m_Owned, Sound)->IsOn());
    EXPECT_EQ("upOff", m_Owned->Shown(Sound));
    EXPECT_EQ(before, m_Owned->Sounds().size()) << "silent";
}

TEST_F(UiToggleButtonTest, ListenersHearTheRequestEvenWhenTheSettingRefusesIt)
{
    Start(*m_Owned);
    EXPECT_EQ("upOff", m_Owned->Shown(Stubborn));
    // The setting stays off, so each click asks for on again: flip-on grows by one per click and
    // flip-off is never played.
    m_Owned->Click(1, 200.0f, 170.0f);
    EXPECT_EQ(1u, m_Owned->Sounds("flip-on").size());
    EXPECT_EQ("upOff", m_Owned->Shown(Stubborn)) << "the setting owns the truth";
    // One click gives exactly one request to the setting.
    EXPECT_EQ(1, m_Owned->Object(Stubborn)->FindComponent<StubbornSetting>()->asked);
    m_Owned->Click(1, 200.0f, 170.0f);
    EXPECT_EQ(2u, m_Owned->Sounds("flip-on").size());
    EXPECT_TRUE(m_Owned->Sounds("flip-off").empty());
}

TEST_F(UiToggleButtonTest, CloudSyncIsStoredOnlyWhenItChanges)
{
    Start(*m_Owned);
    App::ProjectRuntime* project = m_Owned->Project();
    // One frame first, so that any sync pending from start-up is pushed before the checks.
    m_Owned->Frames(1);
    ASSERT_TRUE(project->IsCloudEnabled());
    ASSERT_FALSE(project->IsCloudSyncPending()) << "the first frames pushed what was pending";
    const std::string before = m_Owned->Committed("enableCloud");

    // Asked to switch on what is on: nothing is written, nothing is due.
    m_Owned->Object(Cloud)->FindComponent<App::ToggleCloudSyncBehaviour>()->OnToggledOn();
    EXPECT_EQ(before, m_Owned->Committed("enableCloud"));
    EXPECT_FALSE(project->IsCloudSyncPending());

    // Press and release fall in separate frames; the frame after the release lets the level's
    // update handle the press after that frame's sync has run, so the sync is still pending when
    // checked.
    m_Owned->PressAt(1, 200.0f, 230.0f);
    m_Owned->Frames(1);
    m_Owned->ReleaseAt(1, 200.0f, 230.0f);
    // The press happens in the level's update, after the frame's sync.
    m_Owned->Frames(1);
    EXPECT_FALSE(project->IsCloudEnabled());
    EXPECT_EQ("0", m_Owned->Committed("enableCloud"));
    EXPECT_TRUE(project->IsCloudSyncPending());
    EXPECT_EQ("upOff", m_Owned->Shown(Cloud));
}

TEST_F(UiToggleButtonTest, TheSwitchesHoldAfterTheProjectIsStartedAgainOnTheSameFolder)
{
    Start(*m_Owned);
    // Both clicks hit the sound and music toggles by their positions given in Menu.
    m_Owned->Click(1, 200.0f, 350.0f); // sound off
    m_Owned->Click(1, 200.0f, 290.0f); // music off
    m_Owned->Project()->SetLocaleOverride("de");
    // The folder is kept before reset ends the first rig.
    const std::filesystem::path data = m_Owned->DataDir();
    m_Owned.reset();

    SettingsRig again;
    // The second rig opens the same data folder, so it reads the file the first rig wrote.
    again.dataDir = data;
    Start(again);
    EXPECT_FALSE(again.Project()->IsSoundEnabled());
    EXPECT_FALSE(again.Project()->IsMusicEnabled());
    EXPECT_EQ("de", again.Level()->GetLanguageCode());
    EXPECT_EQ("upOff", again.Shown(Sound));
    EXPECT_EQ("upOff", again.Shown(Music));
    // Cloud was never touched, so it comes back on.
    EXPECT_EQ("upOn", again.Shown(Cloud));
}
