// The project's samples reach the sound manager through the sample cache when
// the game starts: each is asked for once, the last of a name is found.
#include "FrameworkTestSupport.h"
#include "Framework/Assets/SampleCache.h"
#include "Framework/Entities/SampleEntity.h"
#include "Framework/FrameworkHooks.h"
#include "LogCapture.h"
#include "WavWriter.h"
#include "ZAudio/ISoundManager.h"

#include <gtest/gtest.h>

using namespace Fenmoor::DataBuilder;

TEST(SampleCacheTest, SamplesLoadOnceAndTheLastOfANameIsFound)
{
    if (!FenmoorTest::GLTestContext::DisplayAvailable())
        GTEST_SKIP() << "no X display";
    ProjectRecord project;
    project.id = 1;
    project.samples = {{10, {{"name", "jump"}}, "jump-a.wav"},
                       {11, {{"name", "jump"}}, "jump-b.wav"},
                       {12, {{"name", "land"}}, "land.wav"},
                       {13, {}, "unnamed.wav"},
                       {14, {{"name", "sneaky"}}, "../outside.wav"}};
    FenmoorTest::ProjectApp rig(project);
    std::filesystem::create_directories(rig.ProgramDir() / "Media" / "Samples");
    FenmoorTest::WriteTone(rig.ProgramDir() / "Media" / "Samples" / "land.wav", 440, 0.05);
    FenmoorTest::LogCapture log;
    ZEngine::Application& app = rig.Start();

    App::ProjectRuntime* running = App::GetRunningProject();
    ASSERT_NE(running, nullptr);
    App::SampleCache* cache = running->GetSampleCache();
    App::SampleEntity* jump = cache->FindSample("jump");
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->GetId(), App::EntityId(11, 0)) << "the one added last";
    EXPECT_EQ(cache->FindSample("Jump"), nullptr);
    EXPECT_TRUE(app.GetSoundManager()->IsSoundLoaded("land"));
    EXPECT_NE(cache->FindSample(""), nullptr) << "a sample without a name is known by the empty name";

    // The two missing "jump" files were each asked for exactly once.
    const auto missing = [&log] {
        int count = 0;
        for (const ZLog::LogEntry& entry : log.entries)
            count += entry.message.find("not loaded: cannot read") != std::string::npos &&
                     entry.message.find("jump-") != std::string::npos;
        return count;
    };
    EXPECT_EQ(missing(), 2);
    EXPECT_TRUE(jump->RequestLoad());
    EXPECT_TRUE(jump->IsLoadRequested());
    EXPECT_EQ(missing(), 2) << "a second request asks the sound manager nothing";

    // A file name that climbs out of the samples folder is refused and
    // logged; the rest of the project plays on.
    EXPECT_EQ(cache->FindSample("sneaky"), nullptr);
    EXPECT_TRUE(log.Contains(ZLog::LOG_ERROR, "../outside.wav"));
}
