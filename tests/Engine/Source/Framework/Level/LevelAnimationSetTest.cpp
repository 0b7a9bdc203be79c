// A level loads each animation set once by name, below the resources'
// "Media/Anims"; one it could not load is said once and tried again by the
// next level.
#include "DataBuilder/AnimationSetWriter.h"
#include "FrameworkTestSupport.h"
#include "Framework/Assets/Animation.h"
#include "Framework/Assets/AnimationSet.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "LogCapture.h"
#include "TestFolders.h"
#include "WatchedFifo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace DB = Fenmoor::DataBuilder;

namespace
{
    // Without an application resources lie below the working folder: a fresh
    // one for each test, the previous one back afterwards.
    class LevelAnimationSetTest : public ::testing::Test
    {
    protected:
        LevelAnimationSetTest() : m_Previous(std::filesystem::current_path()), m_Root(FenmoorTest::MakeTempDir("anims"))
        {
            std::filesystem::create_directories(m_Root / "Media" / "Anims");
            std::filesystem::current_path(m_Root);
        }
        ~LevelAnimationSetTest() override
        {
            level.reset();
            project.reset();
            std::filesystem::current_path(m_Previous);
            std::error_code ignored;
            std::filesystem::remove_all(m_Root, ignored);
        }

        void WriteSet(const std::string& name)
        {
            DB::AnimationSetRecord set;
            set.group = DB::InlineGroup({DB::SolidTexture(2, 2, 255, 0, 0, 255)});
            DB::AnimationRecord idle;
            idle.id = 1;
            idle.name = "idle";
            idle.frames.resize(1);
            DB::AnimationRecord walk = idle;
            walk.id = 2;
            walk.name = "walk";
            set.animations = {idle, walk};
            DB::WriteAnimationSetFile(m_Root / "Media" / "Anims" / name, set);
        }

        std::filesystem::path m_Previous;
        std::filesystem::path m_Root;
        FenmoorTest::RegistryReset registry;
        std::unique_ptr<App::ProjectRuntime> project = FenmoorTest::ReadProject(DB::ProjectRecord());
        std::unique_ptr<App::LevelRuntime> level = std::make_unique<App::LevelRuntime>(nullptr, project.get());
    };
}

TEST_F(LevelAnimationSetTest, ASetIsLoadedOnceAndItsAnimationsCreated)
{
    WriteSet("Hero");
    App::AnimationSet* hero = level->LoadAnimationSet("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(level->LoadAnimationSet("Hero"), hero);
    ASSERT_NE(hero->FindAnimationByName("walk"), nullptr);

    App::Animation* walk = level->CreateAnimation(hero->GetData(), 1);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetOwningRuntime(), level.get());
}

TEST_F(LevelAnimationSetTest, ASetThatCannotBeReadIsSaidOnceAndTriedAgainByTheNextLevel)
{
    // Every object of a level that shows a set asks for it.
    DB::WriteGzipFile(m_Root / "Media" / "Anims" / "Bad", std::vector<char>(40, 'x'));
    FenmoorTest::WatchedFifo fifo(m_Root / "Media" / "Anims" / "Fifo");
    for (const char* name : {"", "Missing", "Bad", "Fifo", "../Escape", "/etc/passwd"})
    {
        SCOPED_TRACE(name);
        FenmoorTest::LogCapture log;
        for (int object = 0; object < 9; ++object)
            EXPECT_EQ(level->LoadAnimationSet(name), nullptr);
        if (*name == '\0')
        {
            EXPECT_TRUE(log.entries.empty()) << "an object without a set is no fault";
            continue;
        }
        // The reader's own line and the warning at most.
        const auto naming = std::count_if(log.entries.begin(), log.entries.end(), [&](const ZLog::LogEntry& entry) {
            return entry.message.find(name) != std::string::npos;
        });
        EXPECT_GE(naming, 1);
        EXPECT_LE(naming, 2);
        EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 1);
    }
    EXPECT_FALSE(fifo.ReaderWaited());

    // Remembered for the level: the file made good, this level still goes
    // without; the next level reads it.
    WriteSet("Missing");
    WriteSet("Bad");
    for (const char* name : {"Missing", "Bad"})
        EXPECT_EQ(level->LoadAnimationSet(name), nullptr) << name;
    level = std::make_unique<App::LevelRuntime>(nullptr, project.get());
    for (const char* name : {"Missing", "Bad"})
        EXPECT_NE(level->LoadAnimationSet(name), nullptr) << name;
}

TEST_F(LevelAnimationSetTest, ADamagedSetIsReportedAndGivesNull)
{
    FenmoorTest::LogCapture log;
    DB::WriteGzipFile(m_Root / "Media" / "Anims" / "Bad", std::vector<char>(40, 'x'));
    EXPECT_EQ(level->LoadAnimationSet("Bad"), nullptr);
    EXPECT_TRUE(log.Contains("Bad"));
}
