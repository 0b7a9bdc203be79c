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
#include "WatchedFifo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

using namespace Fenmoor::DataBuilder;

namespace
{
    // Builds a project that carries two "name" properties, one of them tagged Desktop, and a start
    // level of 500 given as text. It has one class with full and lo-fi animation sets and two
    // level entries. Only entry 500 has lo-fi file and texture group names, so entry 501 must read
    // the same at either fidelity.
    ProjectRecord LevelProject()
    {
        ProjectRecord project;
        project.id = 1;
        // Both properties are named "name" and only the second is tagged Desktop; when the start
        // passes the desktop tag, the tests expect the project's name to be "Desk".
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
        // This entry sets no lo-fi names, so at low fidelity the reader has to fall back to the
        // full-fidelity file and texture group.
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
    // Each pass builds its own rig, so the two fidelities share no project files or running
    // project.
    for (const bool lowFidelity : {false, true})
    {
        SCOPED_TRACE(lowFidelity ? "low fidelity" : "full fidelity");
        FenmoorTest::ProjectApp rig(LevelProject());
        FenmoorTest::LevelSketch level;
        // The same sketch is written twice, and only the main layout's name differs. Reading that
        // name from the current level therefore shows which of the two files became the start
        // level.
        level.AddLayout(10, {{"name", "Meadow"}});
        rig.WriteLevel("meadow.plevel", level.ToLevelFile());
        level.layouts[0].properties = {{"name", "Meadow lo-fi"}};
        rig.WriteLevel("meadow-lofi.plevel", level.ToLevelFile());
        // Passes the fidelity flag and the tag string ",desktop,keyboard". The platform checks
        // below expect these tags to be combined with "windows".
        ZEngine::Application& app = rig.Start(lowFidelity, ",desktop,keyboard");
        App::ProjectRuntime* project = App::GetRunningProject();
        ASSERT_NE(project, nullptr);
        // The flags are expected to equal exactly "windows" OR'ed with the application's own tags:
        // nothing more and nothing less.
        EXPECT_EQ(project->GetPlatformFlags(), App::PlatformFlags("windows") | App::PlatformFlags(app.GetPlatformTags()));
        EXPECT_TRUE(project->GetPlatformFlags().Contains(App::PlatformFlags("windows,desktop,keyboard")));
        EXPECT_EQ(project->GetProjectEntity()->GetName(), "Desk");
        ASSERT_NE(project->GetCurrentLevel(), nullptr) << "the start level exists";
        EXPECT_EQ(project->GetCurrentLevel()->GetMainLayout()->GetProperties()->GetString("name", ""), lowFidelity ? "Meadow lo-fi" : "Meadow");
        EXPECT_TRUE(App::GetFrameworkFailure().empty());
        // The level answers with the project's settings, inputs and sound
        // sets, all of which a started application has.
        const App::LevelRuntime* current = project->GetCurrentLevel();
        // Each check first requires a non-null pointer, so two null pointers cannot pass as equal.
        EXPECT_TRUE(current->GetPersistentData() && current->GetPersistentData() == project->GetPersistentData());
        EXPECT_TRUE(current->GetKeyboardInput() && current->GetKeyboardInput() == project->GetKeyboardInput());
        EXPECT_TRUE(current->GetJoystickInput() && current->GetJoystickInput() == project->GetJoystickInput());
        EXPECT_TRUE(current->GetPointerInput() && current->GetPointerInput() == project->GetPointerInput());
        EXPECT_TRUE(current->GetTouchpadInput() && current->GetTouchpadInput() == project->GetTouchpadInput());
        EXPECT_TRUE(current->GetSoundSetCache() && current->GetSoundSetCache() == project->GetSoundSetCache());

        // Level entries and classes are looked up by their record id with 0 as the second part.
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
    // By this point every rig has gone out of scope, and the running project is expected to have
    // been cleared along with it.
    EXPECT_EQ(App::GetRunningProject(), nullptr) << "shut-down deleted the project";
}

// Each case spoils one input the start needs. The start must then leave no running project and log
// exactly one single-line "was not started" error. The case's message must appear both in the log
// and in the framework failure, and the failure must also name the file where the case gives one.
TEST(ProjectStartTest, AProjectOrStartLevelThatCannotBeReadEndsTheGameWithOneError)
{
    FENMOOR_REQUIRE_DISPLAY();
    // The trailing members default to null, so a case's initialiser may stop early and leave them
    // unset.
    struct Case
    {
        const char* name;
        const char* projectBytes; // written as the project file, uncompressed; null: the builder's project
        bool removeProject;
        const char* levelBytes; // the start level's file, uncompressed; null: no file
        const char* message;
        // Applied to the record before the rig is built from it.
        const char* startLevel = nullptr; // replaces the project's "startLevel"
        const char* levelFile = nullptr;  // replaces the start level entry's file name
        // When set, the failure text must contain this file name.
        const char* named = nullptr;      // the file the failure names
        const char* fifo = nullptr;       // made a FIFO in place of this file below Media
    };
    // Twelve cases cover an unreadable, truncated, missing or FIFO project file and a missing,
    // unreadable, truncated or FIFO start level file. They also cover a start level that names a
    // class, an unknown id, a non-number and a refused file name.
    const std::vector<Case> cases = {
        {"not a project", "xxxxxxxxxxxxxxxx", false, nullptr, "Supplied file is not a project for this platform.",
         nullptr, nullptr, "project.pgame"},
        // The reader's own message names no file: the refusal does.
        {"truncated project", "\x49\xED\xD5\xF7\x2B\x4E\x7B\x45\xAD\x7D\x51", false, nullptr, "eof",
         nullptr, nullptr, "project.pgame"},
        {"no project file", nullptr, true, nullptr, "Cannot open the project file", nullptr, nullptr, "project.pgame"},
        {"no start level file", nullptr, false, nullptr, "Cannot open the level file", nullptr, nullptr, "meadow.plevel"},
        {"not a level", nullptr, false, "yyyyyyyyyyyyyyyy", "Supplied file is not a level for this platform.",
         nullptr, nullptr, "meadow.plevel"},
        {"truncated level", nullptr, false, "", "eof", nullptr, nullptr, "meadow.plevel"},
        // These once left a black window for ever.
        {"start level names a class", nullptr, false, nullptr, "The start level 100 names no level entry", "100"},
        {"start level unknown", nullptr, false, nullptr, "The start level 4711 names no level entry", "4711"},
        {"start level not a number", nullptr, false, nullptr, "The project's start level is not a level id", "Meadow"},
        {"start level file refused", nullptr, false, nullptr, "The start level 500 names a level file that is refused",
         nullptr, "../meadow.plevel"},
        // These once waited in open() for ever, before the first frame.
        {"start level file a FIFO", nullptr, false, nullptr,
         "meadow.plevel: its file is not a regular file (a FIFO)", nullptr, nullptr, "meadow.plevel",
         "Levels/meadow.plevel"},
        {"project file a FIFO", nullptr, false, nullptr, "project.pgame is not a regular file (a FIFO)", nullptr,
         nullptr, "project.pgame", "project.pgame"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case starts from the same project; only the fields the case sets are changed
        // before the rig is built.
        ProjectRecord record = LevelProject();
        // Replaces the value of the "startLevel" property; the project from LevelProject holds
        // exactly one.
        if (c.startLevel)
            for (auto& property : record.properties)
                if (property.name == "startLevel")
                    property.value = c.startLevel;
        // levels[0] is entry 500, the one "startLevel" names.
        if (c.levelFile)
            record.levels[0].levelFile = c.levelFile;
        FenmoorTest::ProjectApp rig(record);
        const auto file = rig.ProgramDir() / "Media" / "project.pgame";
        // A removal takes precedence: when removeProject is set, projectBytes is not written.
        if (c.removeProject)
            std::filesystem::remove(file);
        else if (c.projectBytes)
            WriteGzipFile(file, std::vector<char>(c.projectBytes, c.projectBytes + std::strlen(c.projectBytes)));
        if (c.levelBytes)
        {
            // Creates the Levels folder so that the write below has a place to go.
            std::filesystem::create_directories(rig.ProgramDir() / "Media" / "Levels");
            std::vector<char> bytes(c.levelBytes, c.levelBytes + std::strlen(c.levelBytes));
            // An empty string selects the truncated-level case. In place of the text, a real level
            // file is used, cut to half its length; for example, 200 bytes become 100.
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
        // Empty unless the case asks for a FIFO. The path is removed first so that the FIFO can
        // take the place of the regular file.
        std::optional<FenmoorTest::WatchedFifo> fifo;
        if (c.fifo)
        {
            std::filesystem::remove(rig.ProgramDir() / "Media" / c.fifo);
            fifo.emplace(rig.ProgramDir() / "Media" / c.fifo);
        }
        // Created just before the start, so it captures only the messages the start logs.
        FenmoorTest::LogCapture log;
        rig.Start();
        // Applies only when a FIFO was made; ReaderWaited reports that an open blocked on it.
        EXPECT_FALSE(fifo && fifo->ReaderWaited()) << "the game waited on the FIFO";
        EXPECT_EQ(App::GetRunningProject(), nullptr);
        // The thrower's own line aside, one line says why the game ends.
        int lines = 0;
        for (const ZLog::LogEntry& entry : log.entries)
            if (entry.level == ZLog::LOG_ERROR && entry.message.find("was not started") != std::string::npos)
            {
                ++lines;
                EXPECT_EQ(entry.message.find('\n'), std::string::npos) << "one line: " << entry.message;
            }
        EXPECT_EQ(lines, 1);
        EXPECT_TRUE(log.Contains(ZLog::LOG_ERROR, "The project was not started"));
        EXPECT_TRUE(log.Contains(ZLog::LOG_ERROR, c.message));
        // The failure text is printed on mismatch so that a wrong message can be seen.
        EXPECT_NE(App::GetFrameworkFailure().find(c.message), std::string::npos) << App::GetFrameworkFailure();
        if (c.named)
            EXPECT_NE(App::GetFrameworkFailure().find(c.named), std::string::npos) << "the file is named";
    }
}

// A program made by a test may start a project without a start level, and
// hears so; the game, which requires one, does not start it: it would show a
// black window for good.
TEST(ProjectStartTest, AProjectWithoutAStartLevelStartsEmptyOnlyWhereNoneIsRequired)
{
    FENMOOR_REQUIRE_DISPLAY();
    // Runs the same project with the start level first optional, then required.
    for (const bool required : {false, true})
    {
        SCOPED_TRACE(required ? "required" : "not required");
        ProjectRecord project = LevelProject();
        // Replaces every property, so the project has a name but no "startLevel".
        project.properties = {{"name", "Empty"}};
        FenmoorTest::ProjectApp rig(project);
        FenmoorTest::LogCapture log;
        // Set only for the duration of this start and reset to false straight after, so that later
        // passes and tests run with a start level optional.
        App::RequireStartLevel(required);
        rig.Start();
        App::RequireStartLevel(false);
        if (required)
        {
            EXPECT_EQ(App::GetRunningProject(), nullptr);
            // When a start level is required, the whole failure text is fixed: the common prefix
            // followed by the reason, which names the property.
            EXPECT_EQ(App::GetFrameworkFailure(),
                      "The project was not started: The project names no start level (\"startLevel\")");
            EXPECT_EQ(log.Count(ZLog::LOG_ERROR), 1);
            continue;
        }
        // When a start level is not required, the project runs with no current level, logs no
        // error and gives exactly one warning that names "startLevel".
        ASSERT_NE(App::GetRunningProject(), nullptr);
        EXPECT_EQ(App::GetRunningProject()->GetCurrentLevel(), nullptr);
        EXPECT_EQ(log.Count(ZLog::LOG_ERROR), 0);
        EXPECT_TRUE(App::GetFrameworkFailure().empty());
        EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 1);
        EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "\"startLevel\""));
    }
}
