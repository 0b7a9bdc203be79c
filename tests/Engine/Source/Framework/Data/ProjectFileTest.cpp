// The project file as the data builder writes it, read by the project
// runtime; damaged files fail with the reader's errors and leak nothing.
#include "FrameworkTestSupport.h"
#include "Framework/Assets/SampleCache.h"
#include "Framework/Data/ProjectFileFormat.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/LevelStaticEntity.h"
#include "Framework/Entities/ModuleEntity.h"
#include "Framework/Entities/MusicEntity.h"
#include "Framework/Entities/ProjectEntity.h"
#include "Framework/Entities/SampleEntity.h"
#include "Framework/Entities/SharedBehaviourData.h"
#include "Framework/Entities/SharedObjectData.h"
#include "Framework/Entities/VoiceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "LogCapture.h"
#include "ZUtil/Exceptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Fenmoor::DataBuilder;
using App::EntityId;

namespace
{
    // One record of each kind the project file holds: two classes, one level entry, a sample, a
    // music track, a voice and a module, each with its own id, so a test can find each one by id
    // and type.
    ProjectRecord FullProject()
    {
        ProjectRecord project;
        project.id = 1;
        // Only fontGlyphModSize carries Tag::Windows; the test expects it back as 3, not as the
        // default of 2, with the project's platform flags read as "windows".
        project.properties = {{"name", "Demo"}, {"startLevel", "500"}, {"fontGlyphModSize", "3", Tag::Windows}};
        ObjectRecord crate;
        crate.id = 100;
        crate.properties = {{"name", "Crate"}};
        crate.typeId = 6;
        crate.animationSet = "crate.anim";
        crate.loFiAnimationSet = "crate-lofi.anim";
        crate.behaviours = {{101, "GrabbableBlock", {{"weight", "2"}}, ""}};
        ObjectRecord door;
        door.id = 200;
        door.properties = {{"name", "Door"}};
        project.classes = {crate, door};
        LevelEntryRecord level;
        level.id = 500;
        level.properties = {{"name", "Meadow"}};
        level.levelFile = "meadow.plevel";
        level.loFiLevelFile = "meadow-lofi.plevel";
        level.textureGroupTag = "tg";
        level.textureGroupName = "meadow";
        // Of these preloads, the test expects only 5 and 7 to be kept, since 6 carries a string.
        level.preloads = {{5, ""}, {6, "x"}, {7, ""}};
        level.fonts = {{"Vera", 24}, {"DejaVuSans", 12}};
        project.levels = {level};
        project.samples = {{300, {{"name", "jump"}}, "jump.wav"}};
        project.music = {{400, {{"name", "theme"}}, "theme.ogg"}};
        project.voices = {{600, {}, "hello.ogg", 1.5f}};
        project.modules = {{700, {}, "module text"}};
        return project;
    }

    // Bytes of a project the builder refuses to write, put together record
    // by record: two level entries 491, and a class and a music entry 7.
    std::vector<char> ProjectWithSharedIds()
    {
        // Writes the same layout the reader expects: signature, project id and properties, then
        // counted lists of classes, level entries, samples, music, voices and modules, in that
        // order.
        return FenmoorTest::RecordBytes([](ZUtil::BinaryWriter& out) {
            out.Write(App::ProjectFileFormat::Signature, sizeof App::ProjectFileFormat::Signature);
            out.WriteUInt64(1);
            WriteProperties(out, {{"name", "Demo"}});
            ObjectRecord crate;
            crate.id = 7;
            crate.properties = {{"name", "Crate"}};
            out.WriteInt32(1);
            WriteObject(out, crate);
            LevelEntryRecord meadow;
            meadow.id = 491;
            meadow.properties = {{"name", "Meadow"}};
            meadow.levelFile = "meadow.plevel";
            // A copy of meadow, so both level entries keep the id 491.
            LevelEntryRecord forest = meadow;
            forest.properties = {{"name", "Forest"}};
            forest.levelFile = "forest.plevel";
            out.WriteInt32(2);
            WriteLevelEntry(out, meadow);
            WriteLevelEntry(out, forest);
            out.WriteInt32(0); // samples
            out.WriteInt32(1); // music
            // The music entry takes id 7, the id already given to the class above.
            out.WriteUInt64(7);
            WriteProperties(out, {{"name", "Theme"}});
            out.WriteString("theme.ogg");
            out.WriteInt32(0); // voices
            out.WriteInt32(0); // modules
        });
    }
}

TEST(ProjectFileTest, ABuilderWrittenProjectReadsBack)
{
    const auto project = FenmoorTest::ReadProject(FullProject());
    // The platform flags come from the tagged property above.
    EXPECT_EQ(project->GetPlatformFlags(), App::PlatformFlags("windows"));
    ASSERT_NE(project->GetProjectEntity(), nullptr);
    EXPECT_EQ(project->GetProjectEntity()->GetName(), "Demo");
    EXPECT_FLOAT_EQ(project->GetProjectEntity()->GetProperties()->GetFloat("fontGlyphModSize", 2), 3.0f);
    ASSERT_NE(project->GetDefaultClassEntity(), nullptr);
    // Alongside the classes from the file, the project holds a default class whose id is null.
    EXPECT_TRUE(project->GetDefaultClassEntity()->GetId().IsNull());
    EXPECT_NE(project->GetSampleCache(), nullptr);

    auto* crate = project->FindEntity<App::ClassEntity>(EntityId(100, 0));
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetName(), "Crate");
    EXPECT_EQ(crate->GetSharedObjectData()->GetAnimationSetName(), "crate.anim");
    ASSERT_EQ(crate->GetSharedObjectData()->GetBehaviourData().size(), 1u);
    EXPECT_EQ(crate->GetSharedObjectData()->GetBehaviourData()[0]->GetBehaviourName(), "GrabbableBlock");
    EXPECT_NE(project->FindEntity<App::ClassEntity>(EntityId(200, 0)), nullptr);

    auto* level = project->FindEntity<App::LevelStaticEntity>(EntityId(500, 0));
    ASSERT_NE(level, nullptr);
    // Of the two level files in the record, the plain one is chosen.
    EXPECT_EQ(level->GetLevelFileName(), "meadow.plevel") << "full fidelity";
    EXPECT_EQ(level->GetPreloadTextureGroupTag(), "tg");
    EXPECT_EQ(level->GetPreloadTextureGroupName(), "meadow");
    // Preloads keep file order once the entry with a string is dropped.
    EXPECT_THAT(level->GetPreloadEntityIds(), testing::ElementsAre(EntityId(5, 0), EntityId(7, 0)))
        << "entries with a string are dropped";
    EXPECT_THAT(level->GetPreloadFonts(),
                testing::ElementsAre(std::make_pair(std::string("Vera"), 24), std::make_pair(std::string("DejaVuSans"), 12)));

    auto* sample = project->FindEntity<App::SampleEntity>(EntityId(300, 0));
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->GetFileName(), "jump.wav");
    EXPECT_FALSE(sample->IsLoadRequested()) << "no sound manager without an application";
    auto* music = project->FindEntity<App::MusicEntity>(EntityId(400, 0));
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->GetFileName(), "theme.ogg");
    auto* voice = project->FindEntity<App::VoiceEntity>(EntityId(600, 0));
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->GetFileName(), "hello.ogg");
    EXPECT_FLOAT_EQ(voice->GetUnusedValue(), 1.5f);
    auto* module = project->FindEntity<App::ModuleEntity>(EntityId(700, 0));
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetModuleString(), "module text");
    // Lookups go by type as well as id, so a class id does not match a music entity.
    EXPECT_EQ(project->FindEntity<App::MusicEntity>(EntityId(100, 0)), nullptr) << "a class is no music";
}

TEST(ProjectFileTest, CountsOfMinusOneReadAsEmptyLists)
{
    ProjectRecord project;
    project.id = 1;
    // Each empty list's count is written as -1 instead of 0, and the music list between them must
    // still be read.
    project.emptyListCount = -1;
    project.music = {{400, {}, "theme.ogg"}};
    const auto runtime = FenmoorTest::ReadProject(project);
    EXPECT_NE(runtime->FindEntity<App::MusicEntity>(EntityId(400, 0)), nullptr)
        << "each count of -1 is followed at once by the next";
    std::vector<App::Entity*> all;
    runtime->GetEntitiesOfType(all);
    // GetEntitiesOfType into a vector of the base type returns every entity of that runtime.
    EXPECT_EQ(all.size(), 2u) << "the project entity and the music";
}

TEST(ProjectFileTest, ALevelLooksUpClassesInItsProject)
{
    // A class and a level entity sharing an id: each type finds its own.
    const auto project = FenmoorTest::ReadProject(FullProject());
    // The level is built on the project, and a class lookup through the level returns the
    // project's own entity, the same pointer.
    App::LevelRuntime level(nullptr, project.get());
    EXPECT_EQ(level.GetPlatformFlags(), project->GetPlatformFlags());
    EXPECT_EQ(level.FindEntity<App::ClassEntity>(EntityId(100, 0)), project->FindEntity<App::ClassEntity>(EntityId(100, 0)));
    // The project has no level entity with id 100, so a level lookup at that id finds nothing,
    // even though a class holds it.
    EXPECT_EQ(level.FindEntity<App::LevelStaticEntity>(EntityId(100, 0)), nullptr);
}

TEST(ProjectFileTest, DamagedFiles)
{
    const std::vector<char> good = ProjectBytes(FullProject());
    struct Case
    {
        const char* name;
        std::vector<char> bytes;
        const char* message; // part of the exception's text ("" for any data error)
    };
    std::vector<char> otherKind = good;
    // Replaces the first signature byte; the reader must reject the file before it reads any
    // record.
    otherKind[0] = 0x48;
    std::vector<char> lastSignatureByte = good;
    // Flips the lowest bit of byte 15, the last of the 16 signature bytes, so the whole signature
    // must be compared.
    lastSignatureByte[15] ^= 1;

    // A level entry that claims 0x7fffffff preload entries, with nothing after.
    ProjectRecord hugePreloads = FullProject();
    hugePreloads.levels[0].preloads.clear();
    // Writes a count of 0x7fffffff although no preload entries follow.
    hugePreloads.levels[0].preloadCountOverride = 0x7fffffff;
    std::vector<char> hugeCount = ProjectBytes(hugePreloads);

    // The project's first property value is 0x100001 bytes long.
    const std::vector<char> longString = FenmoorTest::RecordBytes([](ZUtil::BinaryWriter& out) {
        out.Write(App::ProjectFileFormat::Signature, 16);
        out.WriteUInt64(1);
        out.WriteInt32(1);
        out.WriteString("name");
        // The values between the key and the length are written as the field layout requires; only
        // the length that follows is under test.
        out.WriteUInt64(0);
        out.WriteInt32(0);
        // 0x100001 is 1048577, one more than 0x100000, and that number must appear in the error
        // text.
        out.WriteInt32(0x100001);
        out.Write(std::string(0x100001, 'a').data(), 0x100001);
    });

    const std::vector<Case> cases = {
        {"first byte differs", otherKind, "Supplied file is not a project for this platform."},
        {"last signature byte differs", lastSignatureByte, "Supplied file is not a project for this platform."},
        {"empty file", {}, "eof"},
        // Runs into the bytes that follow (a bad string length or the end)
        // instead of reserving room for the count.
        {"preload count 0x7fffffff", hugeCount, ""},
        {"string length 0x100001", longString, "count = 1048577"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Captures log lines for this case only, so each case's error is checked apart from the
        // others.
        FenmoorTest::LogCapture log;
        try
        {
            FenmoorTest::ReadProject(c.bytes);
            ADD_FAILURE() << "read without complaint";
        }
        catch (const ZUtil::InvalidDataException& e)
        {
            // An empty message is a substring of any text, so the huge-count case passes with any
            // InvalidDataException; any other exception type escapes the catch and fails the test.
            EXPECT_THAT(e.what(), testing::HasSubstr(c.message));
        }
        EXPECT_TRUE(log.Contains(ZLog::LOG_ERROR, c.message)) << "the error is logged where it is raised";
        // A damaged file must end with an exception, never with a failed assertion.
        EXPECT_FALSE(log.Contains("Assertion Failed"));
    }
}

TEST(ProjectFileTest, OfTwoRecordsWithOneIdTheFirstKeepsIt)
{
    FenmoorTest::LogCapture log;
    // The capture is opened before the read so the duplicate-id warning is caught.
    const auto project = FenmoorTest::ReadProject(ProjectWithSharedIds());
    auto* level = project->FindEntity<App::LevelStaticEntity>(EntityId(491, 0));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetLevelFileName(), "meadow.plevel");
    EXPECT_NE(project->FindEntity<App::ClassEntity>(EntityId(7, 0)), nullptr);
    // Class 7 comes first in the file, so music 7 cannot be found by id.
    EXPECT_EQ(project->FindEntity<App::MusicEntity>(EntityId(7, 0)), nullptr);
    std::vector<App::LevelStaticEntity*> levels;
    project->GetEntitiesOfType(levels);
    // The second record with id 491 is left out of lookups by type as well, so only one level
    // entity is found.
    EXPECT_EQ(levels.size(), 1u);

    // Both repeated ids are reported in one warning line.
    ASSERT_EQ(log.Count(ZLog::LOG_WARNING), 1) << "one line for the file";
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING,
                             "data in memory: 2 records have an id that an earlier record holds (2 ids): the id 491, "
                             "level entry 'Meadow' and level entry 'Forest'; the id 7, class 'Crate' and music "
                             "'Theme'. Each id stays with its first record, and the later ones are left out of "
                             "lookups by id."));
}

// A project that repeats class ids thousands of times says so in one line:
// the count, and the first few ids with their first two records.
TEST(ProjectFileTest, ThousandsOfRepeatedIdsAreOneWarning)
{
    struct Case
    {
        const char* name;
        std::vector<uint64_t> ids; // of the classes, in file order
        std::string says;
    };
    // 20001 classes with id 805: the first keeps the id and 20000 are later records.
    std::vector<uint64_t> oneId(20001, 805);
    std::vector<uint64_t> manyIds;
    // Ten ids from 1000 to 1009, each written three times: 30 records, 20 later records and 10
    // ids; the warning names the first three ids and counts the other 7.
    for (uint64_t id = 1000; id < 1010; ++id)
        manyIds.insert(manyIds.end(), {id, id, id});
    const Case cases[] = {
        {"one id 20,001 times", oneId,
         "20000 records have an id that an earlier record holds (1 id): the id 805, class 'Crate' and class "
         "'Crate' (20000 later records). Each id"},
        {"ten ids three times each", manyIds,
         "20 records have an id that an earlier record holds (10 ids): the id 1000, class 'Crate' and class 'Crate' "
         "(2 later records); the id 1001, class 'Crate' and class 'Crate' (2 later records); the id 1002, class "
         "'Crate' and class 'Crate' (2 later records); and 7 more ids. Each id"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<char> bytes = FenmoorTest::RecordBytes([&](ZUtil::BinaryWriter& out) {
            out.Write(App::ProjectFileFormat::Signature, sizeof App::ProjectFileFormat::Signature);
            out.WriteUInt64(1);
            WriteProperties(out, {{"name", "Demo"}});
            out.WriteInt32(static_cast<int32_t>(c.ids.size()));
            for (const uint64_t id : c.ids)
            {
                ObjectRecord crate;
                crate.id = id;
                crate.properties = {{"name", "Crate"}};
                WriteObject(out, crate);
            }
            // Each of the five remaining lists is empty.
            for (int list = 0; list < 5; ++list) // levels, samples, music, voices, modules
                out.WriteInt32(0);
        });
        FenmoorTest::LogCapture log;
        const auto project = FenmoorTest::ReadProject(bytes);
        EXPECT_NE(project->FindEntity<App::ClassEntity>(EntityId(c.ids.front(), 0)), nullptr);
        // The read logs this one warning and nothing else.
        ASSERT_EQ(1u, log.entries.size());
        EXPECT_EQ(ZLog::LOG_WARNING, log.entries[0].level);
        EXPECT_THAT(log.entries[0].message, testing::HasSubstr("data in memory: " + c.says));
    }
}

// A project file cut inside its gzip trailer is damaged, as one cut inside
// its records is; bytes after the module list are one warning.
TEST(ProjectFileTest, TheEndOfTheFileIsChecked)
{
    const std::filesystem::path file = FenmoorTest::MakeTempDir("project-end") / "project.pgame";
    WriteProjectFile(file, FullProject());
    const std::string whole = FenmoorTest::ReadFile(file);
    // A gzip trailer is 8 bytes, so a cut of 8 removes the whole trailer and a cut of 1 removes
    // only its last byte.
    for (const std::size_t cut : {8, 1})
    {
        FenmoorTest::WriteFile(file, whole.substr(0, whole.size() - cut));
        const auto reader = ZUtil::BinaryReader::OpenGzipFile(file.wstring());
        try
        {
            // Constructing the runtime reads the whole project, so the cut must be found here.
            App::ProjectRuntime project(nullptr, *reader);
            ADD_FAILURE() << "read without complaint, cut by " << cut;
        }
        catch (const ZUtil::UnexpectedEndOfFileException& e)
        {
            // The error message names the file.
            EXPECT_THAT(e.what(), testing::HasSubstr(file.string() + ": the compressed data ends early"));
        }
    }

    std::vector<char> longer = ProjectBytes(FullProject());
    // Four bytes are appended after the module list; the read still succeeds and reports them as
    // one warning.
    longer.insert(longer.end(), {0, 0, 0, 0});
    WriteGzipFile(file, longer);
    FenmoorTest::LogCapture log;
    const auto reader = ZUtil::BinaryReader::OpenGzipFile(file.wstring());
    App::ProjectRuntime project(nullptr, *reader);
    EXPECT_NE(project.FindEntity<App::ModuleEntity>(EntityId(700, 0)), nullptr);
    EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 1);
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, file.string() + ": 4 bytes follow the last record"));
}

// Every prefix of a good file fails cleanly (run under ASan: nothing leaks,
// nothing is deleted twice).
TEST(ProjectFileTest, TruncationAtEveryOffsetFailsWithEndOfFile)
{
    const std::vector<char> good = ProjectBytes(FullProject());
    FenmoorTest::LogCapture log;
    // Covers every length from 0 up to one byte short of the whole file.
    for (std::size_t size = 0; size < good.size(); ++size)
    {
        // The cast turns the unsigned size into the signed offset that iterator arithmetic takes.
        const std::vector<char> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(FenmoorTest::ReadProject(cut), ZUtil::UnexpectedEndOfFileException) << "cut at " << size;
    }
    EXPECT_FALSE(log.Contains("Assertion Failed"));
    // The uncut file still reads, so each failure above comes from the cut alone.
    EXPECT_NO_THROW(FenmoorTest::ReadProject(good));
}

// A level file name that is not UTF-8 still resolves to a path (found by
// fuzzing: the path's own wide conversion threw): what stops the start is
// the missing file, reported as such.
TEST(ProjectFileTest, AStartLevelNamedInAnotherEncodingStillResolves)
{
    ProjectRecord record = FullProject();
    // The project's startLevel is 500, this level entry, so Start() tries to open this file name.
    record.levels[0].levelFile = "\xff\xfe" "meadow.plevel";
    const auto project = FenmoorTest::ReadProject(record);
    FenmoorTest::LogCapture log;
    try
    {
        project->Start();
        ADD_FAILURE() << "no such level file exists here";
    }
    catch (const std::runtime_error& e)
    {
        // Any std::runtime_error is accepted; only its text is checked.
        EXPECT_NE(std::string(e.what()).find("Cannot open the level file"), std::string::npos) << e.what();
    }
    // A start that fails leaves no current level behind.
    EXPECT_EQ(project->GetCurrentLevel(), nullptr);
}
