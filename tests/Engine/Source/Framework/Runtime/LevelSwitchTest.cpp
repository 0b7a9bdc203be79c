// Switching levels through the project runtime of a running application:
// the fade out, the switch in the fade's callback, the fade in, the music,
// and what happens when a level cannot be built.
#include "FrameworkTestSupport.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Entities/LevelStaticEntity.h"
#include "Framework/Entities/MusicEntity.h"
#include "Framework/FrameworkHooks.h"
#include "Framework/Runtime/FadeTask.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Settings/PersistentData.h"
#include "LevelSketch.h"
#include "LogCapture.h"
#include "WavWriter.h"
#include "ZAudio/SFMLMusicManager.h"
#include "ZEngine/Application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace Fenmoor::DataBuilder;

namespace
{
    // Fully opaque black, the fade colour for every switch; the first test expects the fade alpha
    // to reach exactly 1 before the level changes.
    const App::ProjectRuntime::Colour Black(0.0f, 0.0f, 0.0f, 1.0f);

    // Links a level id to its file name; the fixture writes the files into Media/Levels, where the
    // tests also delete them.
    LevelEntryRecord Entry(uint64_t id, const std::string& file)
    {
        LevelEntryRecord entry;
        entry.id = id;
        entry.levelFile = file;
        return entry;
    }

    // Levels 500 "One" and 501 "Two" play music 900; 502 "Three" names none;
    // 503 is cut short; 504's file name is refused, 505's file is missing and
    // 506's is a folder.
    class LevelSwitchTest : public testing::Test
    {
    protected:
        // Builds a project whose start level is 500, writes its music and level files, starts the
        // application and runs one frame, so each test begins with level "One" current and the
        // fade idle.
        void SetUp() override
        {
            if (!FenmoorTest::GLTestContext::DisplayAvailable())
                GTEST_SKIP() << "no X display";
            ProjectRecord project;
            project.id = 1;
            // The start level is why "One" is current before any switch, and the level the runtime
            // goes back to when neither the requested nor the previous level can be built.
            project.properties = {{"startLevel", "500"}};
            project.levels = {Entry(500, "one.plevel"), Entry(501, "two.plevel"), Entry(502, "three.plevel"),
                              Entry(503, "broken.plevel"), Entry(504, "../one.plevel"), Entry(505, "gone.plevel"),
                              Entry(506, "folder.plevel")};
            // Music 900 is the id the "music" property of levels One and Two names.
            project.music = {{900, {}, "theme.wav"}};
            m_Rig = std::make_unique<FenmoorTest::ProjectApp>(project);
            // Long enough never to end within a test.
            std::filesystem::create_directories(m_Rig->ProgramDir() / "Media" / "Music");
            FenmoorTest::WriteWav(m_Rig->ProgramDir() / "Media" / "Music" / "theme.wav",
                                  FenmoorTest::MakeTone(440.0, 60.0, 0.25, 8000));
            WriteLevel("one.plevel", "One", "900");
            WriteLevel("two.plevel", "Two", "900");
            WriteLevel("three.plevel", "Three", "");
            FenmoorTest::LevelSketch broken;
            broken.AddLayout(10, {{"name", "Broken"}});
            // Cutting the last 3 bytes before compressing leaves a level file whose reading ends
            // early; the test of unbuildable levels expects an error containing "eof".
            std::vector<char> bytes = broken.FileBytes();
            bytes.resize(bytes.size() - 3);
            WriteGzipFile(m_Rig->ProgramDir() / "Media" / "Levels" / "broken.plevel", bytes);
            // A directory under a level's file name gives case 506 its "not a regular file"
            // reason.
            std::filesystem::create_directories(m_Rig->ProgramDir() / "Media" / "Levels" / "folder.plevel");
            m_Rig->Start();
            m_Project = App::GetRunningProject();
            ASSERT_NE(m_Project, nullptr);
            // The tasks join the task manager at the first frame, as in the
            // game.
            m_Rig->Frame();
        }

        // Writes a level with one layout, id 10, named as given; an empty music string adds no
        // "music" property, which is how level Three has none.
        void WriteLevel(const std::string& file, const std::string& name, const std::string& music)
        {
            FenmoorTest::LevelSketch level;
            Properties properties = {{"name", name}};
            if (!music.empty())
                properties.push_back({"music", music});
            level.AddLayout(10, properties);
            // The layout names its own file, so restarting the current level through its main
            // layout reaches that file; the last part of the cannot-switch test expects the error
            // to name "one.plevel".
            level.layouts.back().levelFile = file;
            m_Rig->WriteLevel(file, level.ToLevelFile());
        }

        // The "name" property of the current level's main layout, or an empty string while there
        // is no current level.
        std::string LevelName() const
        {
            const App::LevelRuntime* level = m_Project->GetCurrentLevel();
            return level ? level->GetMainLayout()->GetProperties()->GetString("name", "") : std::string();
        }

        // Frames until the fade is over; the level name after each frame.
        std::vector<std::string> RunFade(int maxFrames = 200)
        {
            std::vector<std::string> names;
            for (int i = 0; i < maxFrames; ++i)
            {
                m_Rig->Frame();
                names.push_back(LevelName());
                if (m_Project->GetFadeTask()->GetCurrentState() == App::FadeTask::Idle)
                    break;
            }
            return names;
        }

        // The music entity with id 900 and instance 0, or null if the project has none.
        App::MusicEntity* Music() { return m_Project->FindEntity<App::MusicEntity>(App::EntityId(900, 0)); }

        // The music stream the application plays; null without audio.
        const sf::Music* MusicStream()
        {
            // The cast yields null when the music manager is absent or is not the SFML one, so
            // callers get a null stream.
            auto* manager = dynamic_cast<ZAudio::SFMLMusicManager*>(m_Rig->App().GetMusicManager());
            return manager ? manager->GetMusicStream() : nullptr;
        }

        std::unique_ptr<FenmoorTest::ProjectApp> m_Rig;
        App::ProjectRuntime* m_Project = nullptr;
    };
}

// A switch with 0.1 s fades: the screen darkens each frame, the level changes only when alpha is
// 1, and after the fade-in "Two" stays.
TEST_F(LevelSwitchTest, TheFirstLevelShowsAtOnceAndASwitchFadesOutAndIn)
{
    EXPECT_EQ(LevelName(), "One");
    EXPECT_EQ(m_Project->GetFadeTask()->GetCurrentState(), App::FadeTask::Idle) << "no fade-in at start";

    m_Project->LoadLevelById(App::EntityId(501, 0), false, 0.1f, 0.1f, Black);
    // Alpha seen on the previous frame; each frame's alpha must be at least this, so any
    // brightening before the switch fails.
    float alpha = 0.0f;
    int framesBeforeSwitch = 0;
    while (LevelName() == "One" && framesBeforeSwitch < 100)
    {
        m_Rig->Frame();
        const float now = m_Project->GetFadeTask()->GetColour().a;
        EXPECT_GE(now, alpha) << "the screen only darkens before the switch";
        alpha = now;
        ++framesBeforeSwitch;
    }
    EXPECT_EQ(LevelName(), "Two");
    EXPECT_EQ(m_Project->GetFadeTask()->GetColour().a, 1.0f) << "the switch happens behind the full colour";
    // 0.1 s at 60 frames per second, one held frame, then the switch.
    EXPECT_GE(framesBeforeSwitch, 7);
    EXPECT_LE(framesBeforeSwitch, 9);
    RunFade();
    EXPECT_EQ(LevelName(), "Two");
}

// The loop keeps its state: the fading pass goes from One via 501 and 502 to Three, and the
// instant pass then starts from Three and, via 501 and 500, ends on One.
TEST_F(LevelSwitchTest, OfTwoRequestsInOneFrameOnlyTheLastSwitches)
{
    for (const bool instant : {false, true})
    {
        SCOPED_TRACE(instant ? "instant" : "fading");
        m_Project->LoadLevelById(App::EntityId(501, 0), instant, 0.05f, 0.05f, Black);
        m_Project->LoadLevelById(App::EntityId(instant ? 500 : 502, 0), instant, 0.05f, 0.05f, Black);
        const std::vector<std::string> names = RunFade();
        // "Two" must not appear in any frame's name, so the overridden request never became
        // current, even for one frame.
        EXPECT_EQ(std::count(names.begin(), names.end(), "Two"), 0);
        EXPECT_EQ(LevelName(), instant ? "One" : "Three");
    }
}

// An id that is no level, here 7 and the music entity 900, is only warned about; no fade starts
// and "One" stays.
TEST_F(LevelSwitchTest, AnUnknownLevelIdIsReportedAndNothingSwitches)
{
    FenmoorTest::LogCapture log;
    m_Project->LoadLevelById(App::EntityId(7, 0), false, 0.1f, 0.1f, Black);
    m_Project->LoadLevelById(App::EntityId(900, 0), false, 0.1f, 0.1f, Black); // music, not a level
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "no such level '7'"));
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "no such level '900'"));
    m_Rig->Frame();
    EXPECT_EQ(m_Project->GetFadeTask()->GetCurrentState(), App::FadeTask::Idle);
    EXPECT_EQ(LevelName(), "One");
}

// For each refused, missing or non-regular file, a fading request and an instant request both
// return false at once, each logs exactly one line naming id, file and reason, and no fade begins.
TEST_F(LevelSwitchTest, ALevelThatCannotBeSwitchedToIsSaidInOneLineAndNothingFades)
{
    struct Case
    {
        uint64_t level;
        const char* file;
        const char* why;
    };
    const Case cases[] = {{504, "../one.plevel", "refused"},
                          {505, "gone.plevel", "does not open"},
                          {506, "folder.plevel", "not a regular file"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        FenmoorTest::LogCapture log;
        EXPECT_FALSE(m_Project->LoadLevelById(App::EntityId(c.level, 0), false, 0.1f, 0.1f, Black));
        auto* entry = m_Project->FindEntity<App::LevelStaticEntity>(App::EntityId(c.level, 0));
        ASSERT_NE(entry, nullptr);
        // The same refusal through the entity pointer, instant this time.
        EXPECT_FALSE(m_Project->LoadLevel(entry, true, 0.0f, 0.0f, Black));
        // CheckLevel gives the reason as text; since the log must still hold only two lines after
        // it, CheckLevel writes nothing to the log.
        EXPECT_NE(m_Project->CheckLevel(*entry).find(c.why), std::string::npos) << m_Project->CheckLevel(*entry);
        ASSERT_EQ(log.entries.size(), 2u) << "one line a request";
        for (const ZLog::LogEntry& line : log.entries)
        {
            EXPECT_NE(line.message.find(std::to_string(c.level)), std::string::npos) << line.message;
            EXPECT_NE(line.message.find(c.file), std::string::npos) << line.message;
            EXPECT_NE(line.message.find(c.why), std::string::npos) << line.message;
        }
        // Five frames show that no fade was queued for later.
        for (int i = 0; i < 5; ++i)
            m_Rig->Frame();
        EXPECT_EQ(m_Project->GetFadeTask()->GetCurrentState(), App::FadeTask::Idle) << "nothing faded";
        EXPECT_EQ(LevelName(), "One");
    }

    // A level that can be switched to says so; restarting one whose file
    // has gone since cannot.
    EXPECT_EQ(m_Project->CheckLevel(*m_Project->FindEntity<App::LevelStaticEntity>(App::EntityId(502, 0))), "");
    std::filesystem::remove(m_Rig->ProgramDir() / "Media" / "Levels" / "one.plevel");
    FenmoorTest::LogCapture log;
    EXPECT_FALSE(m_Project->LoadLevelOfLayout(m_Project->GetCurrentLevel()->GetMainLayout(), false, 0.1f, 0.1f, Black));
    EXPECT_EQ(log.Count(ZLog::LOG_ERROR), 1);
    EXPECT_TRUE(log.Contains(ZLog::LOG_ERROR, "one.plevel"));
    // After the refused restart, a normal switch to Three still succeeds.
    EXPECT_TRUE(m_Project->LoadLevelById(App::EntityId(502, 0), false, 0.05f, 0.05f, Black));
    RunFade();
    EXPECT_EQ(LevelName(), "Three");
}

// Levels that name the same music, or none, leave the theme playing on; passing null to PlayMusic
// stops it.
TEST_F(LevelSwitchTest, TheSameMusicPlaysOnAndALevelWithoutMusicKeepsIt)
{
    App::MusicEntity* theme = Music();
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(m_Project->GetMusicPlaying(), theme);
    const sf::Music* stream = MusicStream();
    ASSERT_NE(stream, nullptr) << "the tests play audio to OpenAL Soft's null output";
    // Played on, the stream goes on from where it was; started again, it
    // would begin at 0. It plays in real time: wait until it is a second in.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (stream->getPlayingOffset() < sf::seconds(1.0f) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GE(stream->getPlayingOffset(), sf::seconds(1.0f)) << "the theme is playing";
    // Two instant switches with zero fade times: 501 names music 900 again, 502 names none.
    for (const uint64_t level : {501, 502})
    {
        const sf::Time before = stream->getPlayingOffset();
        m_Project->LoadLevelById(App::EntityId(level, 0), true, 0.0f, 0.0f, Black);
        RunFade();
        EXPECT_EQ(m_Project->GetMusicPlaying(), theme) << level;
        EXPECT_EQ(stream->getStatus(), sf::SoundSource::Playing) << level;
        // Since before is at least 1 s, an offset not below it means the stream did not restart
        // from 0.
        EXPECT_GE(stream->getPlayingOffset(), before) << level << ": not started again";
    }
    m_Project->PlayMusic(nullptr, -1);
    EXPECT_EQ(m_Project->GetMusicPlaying(), nullptr);
}

// A level whose file cannot be read sends the runtime back to the level it left, fading back in
// and recording no framework failure.
TEST_F(LevelSwitchTest, ALevelThatCannotBeBuiltBringsThePreviousOneBack)
{
    m_Project->LoadLevelById(App::EntityId(502, 0), true, 0.0f, 0.0f, Black);
    RunFade();
    ASSERT_EQ(LevelName(), "Three");

    FenmoorTest::LogCapture log;
    m_Project->LoadLevelById(App::EntityId(503, 0), false, 0.05f, 0.05f, Black);
    RunFade();
    EXPECT_EQ(LevelName(), "Three");
    EXPECT_TRUE(log.Contains(ZLog::LOG_ERROR, "broken.plevel"));
    EXPECT_TRUE(log.Contains(ZLog::LOG_ERROR, "eof"));
    EXPECT_TRUE(App::GetFrameworkFailure().empty());
    for (int i = 0; i < 5; ++i)
        m_Rig->Frame();
    EXPECT_EQ(m_Project->GetFadeTask()->GetColour().a, 0.0f) << "faded back in";

    // With the level that was left gone too, the start level.
    std::filesystem::remove(m_Rig->ProgramDir() / "Media" / "Levels" / "three.plevel");
    m_Project->LoadLevelById(App::EntityId(503, 0), true, 0.0f, 0.0f, Black);
    RunFade();
    EXPECT_EQ(LevelName(), "One");
    EXPECT_TRUE(App::GetFrameworkFailure().empty());
}

// With the start level gone as well, no level remains: the current level is null, a framework
// failure is recorded and at least two errors are logged.
TEST_F(LevelSwitchTest, WhenNoLevelCanBeBuiltTheGameCannotGoOn)
{
    std::filesystem::remove(m_Rig->ProgramDir() / "Media" / "Levels" / "one.plevel");
    FenmoorTest::LogCapture log;
    m_Project->LoadLevelById(App::EntityId(503, 0), true, 0.0f, 0.0f, Black);
    RunFade();
    EXPECT_EQ(m_Project->GetCurrentLevel(), nullptr);
    EXPECT_FALSE(App::GetFrameworkFailure().empty());
    EXPECT_GE(log.Count(ZLog::LOG_ERROR), 2);
    m_Rig->Frame(); // a frame without a level is harmless
}

// The first push happens in SetUp's frame; later frames push only after a committed change, and
// none once cloud storage is switched off, which is stored as "enableCloud" = "0".
TEST_F(LevelSwitchTest, CloudStorageGetsEveryManagedKeyFirstAndThenOnlyWhatChanged)
{
    ASSERT_TRUE(m_Project->IsCloudEnabled());
    EXPECT_EQ(m_Project->GetCloudPushCount(), 1u) << "pushed at the first frame";
    EXPECT_FALSE(m_Project->IsCloudSyncPending());
    m_Rig->Frame();
    EXPECT_EQ(m_Project->GetCloudPushCount(), 1u) << "nothing changed";
    m_Project->GetPersistentData()->SetInt32("coins", 3, 1, true);
    m_Project->GetPersistentData()->Commit(true);
    m_Rig->Frame();
    EXPECT_EQ(m_Project->GetCloudPushCount(), 2u);

    m_Project->SetCloudEnabled(false);
    m_Project->GetPersistentData()->Commit(true);
    m_Rig->Frame();
    EXPECT_EQ(m_Project->GetCloudPushCount(), 2u) << "cloud storage switched off";
    EXPECT_EQ(m_Project->GetPersistentData()->GetString("enableCloud", ""), "0");
}
