// The framework entry reads the project below the program folder with the
// platform's tags and fidelity and builds the start level; a project or start
// level that cannot be read is reported once and the game cannot go on.
#include "FrameworkTestSupport.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Entities/LevelStaticEntity.h"
#include "Framework/Entities/ProjectEntity.h"
#include "Framework/Entities/SharedObjectData.h"
#include "Framework/FrameworkHooks.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "LevelSketch.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>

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

}

TEST(ProjectStartTest, TheProjectIsReadForThisPlatformAndFidelity)
{
    FENMOOR_REQUIRE_DISPLAY();
    for (const bool lowFidelity : {false, true})
    {
        SCOPED_TRACE(lowFidelity ? "low fidelity" : "full fidelity");
        FenmoorTest::ProjectApp rig(LevelProject());
        FenmoorTest::LevelSketch level;
        level.AddLayout(10, {{"name", "Meadow"}});
        rig.WriteLevel("meadow.plevel", level.ToLevelFile());
        level.layouts[0].properties = {{"name", "Meadow lo-fi"}};
        rig.WriteLevel("meadow-lofi.plevel", level.ToLevelFile());
        ZEngine::Application& app = rig.Start(lowFidelity, ",desktop,keyboard");
        App::ProjectRuntime* project = App::GetRunningProject();
        ASSERT_NE(project, nullptr);
        EXPECT_EQ(project->GetPlatformFlags(), App::PlatformFlags("windows") | App::PlatformFlags(app.GetPlatformTags()));
        EXPECT_TRUE(project->GetPlatformFlags().Contains(App::PlatformFlags("windows,desktop,keyboard")));
        EXPECT_EQ(project->GetProjectEntity()->GetName(), "Desk");
        ASSERT_NE(project->GetCurrentLevel(), nullptr) << "the start level exists";
        EXPECT_EQ(project->GetCurrentLevel()->GetMainLayout()->GetProperties()->GetString("name", ""), lowFidelity ? "Meadow lo-fi" : "Meadow");
        EXPECT_TRUE(App::GetFrameworkFailure().empty());
        // The level answers with the project's settings, inputs and sound
        // sets, all of which a started application has.
        const App::LevelRuntime* current = project->GetCurrentLevel();
        EXPECT_TRUE(current->GetPersistentData() && current->GetPersistentData() == project->GetPersistentData());
        EXPECT_TRUE(current->GetKeyboardInput() && current->GetKeyboardInput() == project->GetKeyboardInput());
        EXPECT_TRUE(current->GetJoystickInput() && current->GetJoystickInput() == project->GetJoystickInput());
        EXPECT_TRUE(current->GetPointerInput() && current->GetPointerInput() == project->GetPointerInput());
        EXPECT_TRUE(current->GetTouchpadInput() && current->GetTouchpadInput() == project->GetTouchpadInput());
        EXPECT_TRUE(current->GetSoundSetCache() && current->GetSoundSetCache() == project->GetSoundSetCache());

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

TEST(ProjectStartTest, AProjectOrStartLevelThatCannotBeReadEndsTheGameWithOneError)
{
    FENMOOR_REQUIRE_DISPLAY();
    struct Case
    {
        const char* name;
        const char* projectBytes; // written as the project file, uncompressed; null: the builder's project
        bool removeProject;
        const char* levelBytes; // the start level's file, uncompressed; null: no file
        const char* message;
    };
    const std::vector<Case> cases = {
        {"not a project", "xxxxxxxxxxxxxxxx", false, nullptr, "Supplied file is not a project for this platform."},
        {"no project file", nullptr, true, nullptr, "Cannot open the project file"},
        {"no start level file", nullptr, false, nullptr, "Cannot open the level file"},
        {"not a level", nullptr, false, "yyyyyyyyyyyyyyyy", "Supplied file is not a level for this platform."},
        {"truncated level", nullptr, false, "", "eof"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FenmoorTest::ProjectApp rig(LevelProject());
        const auto file = rig.ProgramDir() / "Media" / "project.pgame";
        if (c.removeProject)
            std::filesystem::remove(file);
        else if (c.projectBytes)
            WriteGzipFile(file, std::vector<char>(c.projectBytes, c.projectBytes + std::strlen(c.projectBytes)));
        if (c.levelBytes)
        {
            std::filesystem::create_directories(rig.ProgramDir() / "Media" / "Levels");
            std::vector<char> bytes(c.levelBytes, c.levelBytes + std::strlen(c.levelBytes));
            if (bytes.empty())
            {
                // A real level cut short in its layout record.
                FenmoorTest::LevelSketch level;
                level.AddLayout(10, {{"name", "Meadow"}});
                bytes = level.FileBytes();
                bytes.resize(bytes.size() / 2);
            }
            WriteGzipFile(rig.ProgramDir() / "Media" / "Levels" / "meadow.plevel", bytes);
        }
        FenmoorTest::LogCapture log;
        rig.Start();
        EXPECT_EQ(App::GetRunningProject(), nullptr);
        // The thrower's own line aside, one line says why the game ends.
        int lines = 0;
        for (const ZLog::LogEntry& entry : log.entries)
            lines += entry.level == ZLog::LOG_ERROR && entry.message.find("was not started") != std::string::npos;
        EXPECT_EQ(lines, 1);
        EXPECT_TRUE(log.Contains(ZLog::LOG_ERROR, "The project was not started"));
        EXPECT_TRUE(log.Contains(ZLog::LOG_ERROR, c.message));
        EXPECT_NE(App::GetFrameworkFailure().find(c.message), std::string::npos) << App::GetFrameworkFailure();
        if (!c.removeProject && !c.projectBytes)
            EXPECT_NE(App::GetFrameworkFailure().find("meadow.plevel"), std::string::npos) << "the file is named";
    }
}

TEST(ProjectStartTest, AStartLevelNamingNoEntryIsLoggedAndNoLevelIsMade)
{
    FENMOOR_REQUIRE_DISPLAY();
    ProjectRecord project = LevelProject();
    project.properties = {{"startLevel", "100"}}; // a class, not a level entry
    FenmoorTest::ProjectApp rig(project);
    FenmoorTest::LogCapture log;
    rig.Start();
    ASSERT_NE(App::GetRunningProject(), nullptr);
    EXPECT_EQ(App::GetRunningProject()->GetCurrentLevel(), nullptr);
    EXPECT_TRUE(log.Contains(ZLog::LOG_ERROR, "The start level 100 names no level entry"));
    EXPECT_TRUE(App::GetFrameworkFailure().empty()) << "an empty start is the project's choice";
}
