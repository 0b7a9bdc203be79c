// The framework entry reads the project below the program folder with the
// platform's tags and fidelity; a project that cannot be read is reported and
// the game runs without it.
#include "FrameworkTestSupport.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/LevelStaticEntity.h"
#include "Framework/Entities/ProjectEntity.h"
#include "Framework/Entities/SharedObjectData.h"
#include "Framework/FrameworkHooks.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

using namespace Fenmoor::DataBuilder;

namespace
{
    ProjectRecord LevelProject()
    {
        ProjectRecord project;
        project.id = 1;
        project.properties = {{"name", "Plain"}, {"name", "Desk", Tag::Desktop}, {"startLevel", "500"}};
        ObjectRecord crate;
        crate.id = 100;
        crate.animationSet = "crate.anim";
        crate.loFiAnimationSet = "crate-lofi.anim";
        project.classes = {crate};
        LevelEntryRecord withLoFi;
        withLoFi.id = 500;
        withLoFi.levelFile = "meadow.plevel";
        withLoFi.loFiLevelFile = "meadow-lofi.plevel";
        withLoFi.textureGroupName = "meadow";
        withLoFi.loFiTextureGroupName = "meadow-lofi";
        LevelEntryRecord withoutLoFi;
        withoutLoFi.id = 501;
        withoutLoFi.levelFile = "cave.plevel";
        withoutLoFi.textureGroupName = "cave";
        project.levels = {withLoFi, withoutLoFi};
        return project;
    }

    void SkipWithoutDisplay()
    {
        if (!FenmoorTest::GLTestContext::DisplayAvailable())
            GTEST_SKIP() << "no X display";
    }
}

TEST(ProjectStartTest, TheProjectIsReadForThisPlatformAndFidelity)
{
    SkipWithoutDisplay();
    for (const bool lowFidelity : {false, true})
    {
        SCOPED_TRACE(lowFidelity ? "low fidelity" : "full fidelity");
        FenmoorTest::ProjectApp rig(LevelProject());
        ZEngine::Application& app = rig.Start(lowFidelity, ",desktop,keyboard");
        App::ProjectRuntime* project = App::GetRunningProject();
        ASSERT_NE(project, nullptr);
        EXPECT_EQ(project->GetPlatformFlags(), App::PlatformFlags("windows") | App::PlatformFlags(app.GetPlatformTags()));
        EXPECT_TRUE(project->GetPlatformFlags().Contains(App::PlatformFlags("windows,desktop,keyboard")));
        EXPECT_EQ(project->GetProjectEntity()->GetName(), "Desk");
        EXPECT_NE(project->GetCurrentLevel(), nullptr) << "the start level exists";

        auto* meadow = project->FindEntity<App::LevelStaticEntity>(App::EntityId(500, 0));
        auto* cave = project->FindEntity<App::LevelStaticEntity>(App::EntityId(501, 0));
        ASSERT_TRUE(meadow && cave);
        EXPECT_EQ(meadow->GetLevelFileName(), lowFidelity ? "meadow-lofi.plevel" : "meadow.plevel");
        EXPECT_EQ(meadow->GetPreloadTextureGroupName(), lowFidelity ? "meadow-lofi" : "meadow");
        EXPECT_EQ(cave->GetLevelFileName(), "cave.plevel");
        EXPECT_EQ(cave->GetPreloadTextureGroupName(), "cave");
        auto* crate = project->FindEntity<App::ClassEntity>(App::EntityId(100, 0));
        ASSERT_NE(crate, nullptr);
        EXPECT_EQ(crate->GetSharedObjectData()->GetAnimationSetName(), lowFidelity ? "crate-lofi.anim" : "crate.anim");
    }
    EXPECT_EQ(App::GetRunningProject(), nullptr) << "shut-down deleted the project";
}

TEST(ProjectStartTest, ADamagedProjectIsReportedAndTheGameRunsWithoutIt)
{
    SkipWithoutDisplay();
    struct Case
    {
        const char* name;
        std::string bytes; // written as the project file, uncompressed; null: no file
        const char* message;
    };
    std::string otherKind(16, 'x');
    const std::vector<Case> cases = {
        {"not a project", otherKind, "Supplied file is not a project for this platform."},
        {"no project file", "", "Cannot open the project file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FenmoorTest::ProjectApp rig(ProjectRecord{});
        const auto file = rig.ProgramDir() / "Media" / "project.pgame";
        if (c.bytes.empty())
            std::filesystem::remove(file);
        else
            WriteGzipFile(file, std::vector<char>(c.bytes.begin(), c.bytes.end()));
        FenmoorTest::LogCapture log;
        rig.Start();
        EXPECT_EQ(App::GetRunningProject(), nullptr);
        EXPECT_TRUE(log.Contains(ZLog::LOG_ERROR, "The project was not started"));
        EXPECT_TRUE(log.Contains(ZLog::LOG_ERROR, c.message));
    }
}
