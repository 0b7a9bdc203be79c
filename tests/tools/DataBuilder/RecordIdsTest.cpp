// The engine keeps the first of two records with one id and leaves the
// other out of lookups, so the builder writes no file that holds such a
// pair: it names the id and both records and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "DataBuilder/LevelFileWriter.h"
#include "DataBuilder/ProjectFileWriter.h"
#include "TestFolders.h"

using namespace Fenmoor::DataBuilder;

namespace
{
    // The message of the std::invalid_argument that call throws; empty when
    // it throws none.
    std::string RefusalOf(const std::function<void()>& call)
    {
        // Only std::invalid_argument is caught; any other exception escapes and ends the test as
        // an error rather than reading as a refusal.
        try
        {
            call();
        }
        catch (const std::invalid_argument& refusal)
        {
            return refusal.what();
        }
        return "";
    }

    // A level with one layout (10), one layer (100, named Front) and two named crates, 1000 and
    // 1001, whose GrabbableBlock behaviours take ids 1500 and 1501; every id is distinct, so it is
    // accepted as built.
    LevelFileRecord SmallLevel()
    {
        LevelFileRecord level;
        level.layouts.resize(1);
        level.layouts[0].id = 10;
        level.layers.resize(1);
        level.layers[0].id = 100;
        level.layers[0].layoutId = 10;
        level.layers[0].properties = {{"name", "Front"}};
        for (uint64_t id : {1000, 1001})
        {
            InstanceRecord instance;
            instance.object.id = id;
            instance.object.properties = {{"name", "Crate " + std::to_string(id)}};
            instance.object.behaviours = {{id + 500, "GrabbableBlock", {}, ""}};
            instance.layerId = 100;
            level.instances.push_back(instance);
        }
        return level;
    }
}

TEST(RecordIds, AProjectWithTwoRecordsOfOneIdIsNotWritten)
{
    ProjectRecord good;
    good.id = 1;
    good.properties = {{"name", "Demo"}};
    good.classes.resize(1);
    good.classes[0].id = 7;
    good.classes[0].properties = {{"name", "Crate"}};
    // Behaviours of classes are no records of the project's index.
    good.classes[0].behaviours = {{491, "GrabbableBlock", {}, ""}};
    good.levels.resize(2);
    good.levels[0].id = 491;
    good.levels[0].properties = {{"name", "Meadow"}};
    good.levels[1].id = 492;
    good.levels[1].properties = {{"name", "Forest"}};
    good.music = {{400, {{"name", "Theme"}}, "theme.ogg"}};
    good.samples = {{0, {}, "a.wav"}, {0, {}, "b.wav"}}; // 0 is no id
    // ProjectBytes builds the bytes without a file; the good project must pass it before each case
    // changes one id.
    EXPECT_EQ(RefusalOf([&] { ProjectBytes(good); }), "");

    struct Case
    {
        const char* name;
        std::function<void(ProjectRecord&)> change;
        std::string refusal;
    };
    // Each message names the id and both records, each by kind and, where it has a name property,
    // by that name; a record with no name, such as the voice, is given by kind alone.
    const Case cases[] = {
        {"two level entries", [](ProjectRecord& p) { p.levels[1].id = 491; },
         "the project has two records with the id 491: level entry 'Meadow' and level entry 'Forest'"},
        {"a class and music", [](ProjectRecord& p) { p.music[0].id = 7; },
         "the project has two records with the id 7: class 'Crate' and music 'Theme'"},
        {"the project and a voice", [](ProjectRecord& p) { p.voices = {{1, {}, "hello.ogg", 0.0f}}; },
         "the project has two records with the id 1: project 'Demo' and voice"},
    };
    // All cases write to one path, so a file left by any case would also fail every case after it.
    const std::filesystem::path file = FenmoorTest::MakeTempDir("record-ids") / "project.pgame";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ProjectRecord project = good;
        c.change(project);
        EXPECT_EQ(RefusalOf([&] { WriteProjectFile(file, project); }), c.refusal);
        // A refused project leaves no file behind.
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

TEST(RecordIds, ALevelWithTwoRecordsOfOneIdIsNotWritten)
{
    // The small level as built must pass before the cases make its ids clash.
    EXPECT_EQ(RefusalOf([&] { LevelFileBytes(SmallLevel()); }), "");

    struct Case
    {
        const char* name;
        std::function<void(LevelFileRecord&)> change;
        std::string refusal;
    };
    // Behaviours are named with the kind and id of their owner, and the unnamed layout by kind
    // alone; in the last case the layer's new Parallax behaviour takes 1500, which object 1000's
    // behaviour already holds as 1000 + 500.
    const Case cases[] = {
        {"two objects", [](LevelFileRecord& l) { l.instances[1].object.id = 1000; },
         "the level has two records with the id 1000: object 'Crate 1000' and object 'Crate 1001'"},
        {"a layer and an object", [](LevelFileRecord& l) { l.instances[0].object.id = 100; },
         "the level has two records with the id 100: layer 'Front' and object 'Crate 1000'"},
        {"a layout and a behaviour", [](LevelFileRecord& l) { l.instances[1].object.behaviours[0].id = 10; },
         "the level has two records with the id 10: layout and behaviour 'GrabbableBlock' of object 1001"},
        {"two behaviours", [](LevelFileRecord& l) { l.layers[0].behaviours = {{1500, "Parallax", {}, ""}}; },
         "the level has two records with the id 1500: behaviour 'Parallax' of layer 100 and behaviour "
         "'GrabbableBlock' of object 1000"},
    };
    // As above, one path is shared by every case.
    const std::filesystem::path file = FenmoorTest::MakeTempDir("record-ids") / "Level.plevel";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LevelFileRecord level = SmallLevel();
        c.change(level);
        EXPECT_EQ(RefusalOf([&] { WriteLevelFileTo(file, level); }), c.refusal);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}
