// The project's sound sets pick their variants with the application's
// generator, which the game seeds from the clock: each run plays a set's
// variants in another order.
#include "FrameworkTestSupport.h"
#include "Framework/Assets/SoundSet.h"
#include "Framework/Assets/SoundSetCache.h"
#include "Framework/FrameworkHooks.h"
#include "ZUtil/Random.h"

#include <gtest/gtest.h>

using namespace Fenmoor::DataBuilder;

TEST(ProjectSoundSetsTest, VariantsAreDrawnFromTheApplicationsGenerator)
{
    FENMOOR_REQUIRE_DISPLAY();
    ProjectRecord project;
    project.id = 1;
    uint64_t id = 700;
    for (const char* name : {"step_1", "step_2", "step_3"})
        project.samples.push_back({id++, {{"name", name}}, std::string(name) + ".wav"});
    FenmoorTest::ProjectApp rig(project);
    ZEngine::Application& app = rig.Start();
    App::ProjectRuntime* running = App::GetRunningProject();
    ASSERT_NE(running, nullptr);
    ZUtil::Random* random = app.GetRandomGenerator();
    ASSERT_NE(random, nullptr);

    const ZUtil::Random before = *random;
    App::SoundSet* steps = running->GetSoundSetCache()->GetSoundSet("step");
    ASSERT_EQ(steps->GetSamples().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(steps->ChooseSample(), nullptr);
    ZUtil::Random untouched = before;
    EXPECT_NE(random->Next(), untouched.Next()) << "the picks drew from the application's generator";
}
