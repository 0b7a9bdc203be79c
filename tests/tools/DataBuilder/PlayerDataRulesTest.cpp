// The builder's check of the data a player character needs.
#include "DataBuilder/PlayerDataRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
    namespace DB = Fenmoor::DataBuilder;

    // Builds an instance that meets every character rule: a sprite with a dynamic box body with no
    // friction or restitution, fixed rotation and no sleep, plus a Player behaviour with positive
    // jump values; user adds a PlayerUserInput behaviour. The behaviours take ids id + 1 and id +
    // 2, so two characters built from ids 30 and 40 share no id.
    DB::InstanceRecord Character(uint64_t id, bool user)
    {
        DB::InstanceRecord instance;
        instance.object.id = id;
        instance.object.typeId = 1;
        instance.object.properties = {{"physics", "Box"},
                                      {"physicsType", "Dynamic"},
                                      {"physicsFriction", "0"},
                                      {"physicsRestitution", "0"},
                                      {"physicsRotationFixed", "1"},
                                      {"physicsAllowSleep", "0"}};
        instance.object.behaviours.push_back({id + 1, "Player", {{"jumpHeight", "100"}, {"maxJumpWidth", "200"}}, ""});
        if (user)
            instance.object.behaviours.push_back({id + 2, "PlayerUserInput", {}, ""});
        return instance;
    }

    // A level that passes: layout 10 carries the InputHelper, and the character with user input
    // (30) comes before the one without (40).
    DB::LevelFileRecord GoodLevel()
    {
        DB::LevelFileRecord level;
        DB::LayoutRecord main;
        main.id = 10;
        main.behaviours.push_back({11, "InputHelper", {}, ""});
        level.layouts.push_back(main);
        level.instances = {Character(30, true), Character(40, false)};
        return level;
    }

    // Overwrites the first property named name, or appends one when none exists, so a row can
    // change or add a value with one call.
    void SetProperty(DB::Properties& properties, const std::string& name, const std::string& value)
    {
        for (DB::Property& property : properties)
            if (property.name == name)
            {
                property.value = value;
                return;
            }
        properties.push_back({name, value});
    }
}

TEST(PlayerDataRulesTest, EachBrokenRuleIsOneLineNamingTheObject)
{
    // The unbroken level must pass, or every row below would report more than its one problem.
    EXPECT_TRUE(DB::CheckPlayerRules(GoodLevel()).empty());

    struct Row
    {
        const char* what;
        std::function<void(DB::LevelFileRecord&)> breakIt;
        const char* expected;
    };
    // Each row breaks one rule of a fresh good level and gives a part of the message it must
    // cause; rows that test only the rule's wording leave the object's id out. "no body" erases
    // the first property, which Character made "physics".
    const Row rows[] = {
        {"not a sprite", [](DB::LevelFileRecord& l) { l.instances[1].object.typeId = 6; }, "object 40: a player character is a sprite"},
        {"bouncy", [](DB::LevelFileRecord& l) { SetProperty(l.instances[0].object.properties, "physicsRestitution", "0.5"); },
         "object 30: \"physicsRestitution\" must be \"0\""},
        {"clings to walls", [](DB::LevelFileRecord& l) { SetProperty(l.instances[1].object.properties, "physicsFriction", "0.2"); },
         "object 40: \"physicsFriction\" must be \"0\""},
        {"no body", [](DB::LevelFileRecord& l) { l.instances[0].object.properties.erase(l.instances[0].object.properties.begin()); }, "\"physics\" must be \"Box\""},
        {"may sleep", [](DB::LevelFileRecord& l) { SetProperty(l.instances[0].object.properties, "physicsAllowSleep", "1"); },
         "\"physicsAllowSleep\" must be \"0\""},
        {"no jump height", [](DB::LevelFileRecord& l) { l.instances[0].object.behaviours[0].properties = {{"maxJumpWidth", "200"}}; },
         "object 30: the Player's \"jumpHeight\" must be positive"},
        {"zero width", [](DB::LevelFileRecord& l) { SetProperty(l.instances[1].object.behaviours[0].properties, "maxJumpWidth", "0"); },
         "object 40: the Player's \"maxJumpWidth\" must be positive"},
        {"not a number", [](DB::LevelFileRecord& l) { SetProperty(l.instances[1].object.behaviours[0].properties, "jumpHeight", "high"); },
         "\"jumpHeight\" must be positive"},
        {"no InputHelper", [](DB::LevelFileRecord& l) { l.layouts[0].behaviours.clear(); }, "no \"InputHelper\""},
        {"user second", [](DB::LevelFileRecord& l) { std::swap(l.instances[0], l.instances[1]); }, "is not the first \"Player\""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        DB::LevelFileRecord level = GoodLevel();
        row.breakIt(level);
        const std::vector<std::string> problems = DB::CheckPlayerRules(level);
        // Exactly one line per broken rule; a second line would mean one fault set off another
        // check.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(row.expected), std::string::npos) << problems[0];
    }
}

TEST(PlayerDataRulesTest, AClassGivesWhatItsObjectsLeaveOut)
{
    DB::ProjectRecord project;
    // The class holds every character property and both behaviours; the placed object gives only
    // its id and classId, so everything it is checked on comes from class 500.
    DB::ObjectRecord hero = Character(500, true).object;
    hero.id = 500;
    project.classes.push_back(hero);
    DB::LevelFileRecord level = GoodLevel();
    DB::InstanceRecord placed;
    placed.object.id = 30;
    placed.object.classId = 500;
    level.instances = {placed};
    // With the project, the object takes a full, passing character from its class.
    EXPECT_TRUE(DB::CheckPlayerRules(level, &project).empty());
    // Without the project the object is no character at all.
    EXPECT_TRUE(DB::CheckPlayerRules(level).empty());
    // The object's own value wins over its class's.
    level.instances[0].object.properties = {{"physicsRestitution", "0.5"}};
    // The object's restitution of 0.5 replaces the class's 0, giving the one problem.
    ASSERT_EQ(DB::CheckPlayerRules(level, &project).size(), 1u);
}

TEST(PlayerDataRulesTest, CratesAreSpritesWithBodiesWithinReachOfEveryCharacter)
{
    // Builds a good level with grabRange 10 on each Player behaviour and a 32 by 32 dynamic-box
    // crate, id 60, with a GrabbableBlock behaviour; the crate is instances[2].
    const auto withCrate = [] {
        DB::LevelFileRecord level = GoodLevel();
        for (DB::InstanceRecord& character : level.instances)
            character.object.behaviours[0].properties.push_back({"grabRange", "10"});
        DB::InstanceRecord crate;
        crate.object.id = 60;
        crate.object.typeId = 1;
        crate.object.properties = {{"width", "32"}, {"height", "32"}, {"physics", "Box"}, {"physicsType", "Dynamic"}};
        crate.object.behaviours.push_back({61, "GrabbableBlock", {{"grabbable", "1"}}, ""});
        level.instances.push_back(crate);
        return level;
    };
    // The crate level must pass before any row breaks it.
    EXPECT_TRUE(DB::CheckPlayerRules(withCrate()).empty());

    struct Row
    {
        const char* what;
        std::function<void(DB::LevelFileRecord&)> breakIt;
        const char* expected;
    };
    // As above, one broken rule per row. A width of 20 gives a half width of 10, which is not
    // above 10. An empty physics value counts as no body, and so does a Static body type.
    const Row rows[] = {
        {"not a sprite", [](DB::LevelFileRecord& l) { l.instances[2].object.typeId = 6; }, "object 60: a crate is a sprite"},
        {"no body", [](DB::LevelFileRecord& l) { SetProperty(l.instances[2].object.properties, "physics", ""); },
         "object 60: a crate has a body"},
        {"static", [](DB::LevelFileRecord& l) { SetProperty(l.instances[2].object.properties, "physicsType", "Static"); },
         "a crate has a body"},
        {"narrow", [](DB::LevelFileRecord& l) { SetProperty(l.instances[2].object.properties, "width", "20"); },
         "object 60: a crate's body half width must be above 10"},
        {"trimmed low", [](DB::LevelFileRecord& l) { SetProperty(l.instances[2].object.properties, "physicsTrimHeight", "6.5"); },
         "half height must be above 10"},
        {"scaled low", [](DB::LevelFileRecord& l) { SetProperty(l.instances[2].object.properties, "physicsHeight", "0.5"); },
         "half height must be above 10"},
        {"out of reach", [](DB::LevelFileRecord& l) { SetProperty(l.instances[1].object.behaviours[0].properties, "grabRange", "0"); },
         "object 40: the Player's \"grabRange\" must be positive"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        DB::LevelFileRecord level = withCrate();
        row.breakIt(level);
        const std::vector<std::string> problems = DB::CheckPlayerRules(level);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(row.expected), std::string::npos) << problems[0];
    }
    // Without crates a character needs no reach.
    EXPECT_TRUE(DB::CheckPlayerRules(GoodLevel()).empty());
}
