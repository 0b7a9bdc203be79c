// The builder's check that every drawn object of the demo has the animations
// its behaviours choose, and the demo itself passing it.
#include "DataBuilder/DemoAssets.h"
#include "DataBuilder/DemoLevel.h"
#include "DataBuilder/DemoLookRules.h"
#include "DataBuilder/DemoProject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
    namespace DB = Fenmoor::DataBuilder;

    using Sets = std::vector<std::pair<std::string, DB::AnimationSetRecord>>;

    // Builds a look from (id, name) pairs in the given order, each animation with one default
    // frame; the order matters because the breaking rows below erase by index.
    DB::AnimationSetRecord SetOf(std::vector<std::pair<uint64_t, const char*>> animations)
    {
        DB::AnimationSetRecord set;
        for (const auto& [id, name] : animations)
        {
            DB::AnimationRecord record;
            record.id = id;
            record.name = name;
            record.frames = {DB::FrameRecord{}};
            set.animations.push_back(record);
        }
        return set;
    }

    // The rows below address these looks by position, so s[0] is Walker, s[1] Box, s[3] Plate,
    // s[4] Switch and s[5] Dot.
    Sets LooksOf()
    {
        return {{"Walker", SetOf({{1, "idle"}, {2, "run"}, {3, "jump"}, {4, "idlehold"}, {5, "runhold"}, {6, "grab"},
                                  {7, "throw"}})},
                {"Box", SetOf({{11, "idle"}, {12, "push"}})},
                {"Glint", SetOf({{21, "spin"}})},
                {"Plate", SetOf({{31, "up"}, {32, "down"}, {33, "disabled"}})},
                {"Switch", SetOf({{41, "upOn"}, {42, "upOff"}, {43, "downOn"}, {44, "downOff"}, {45, "disabledOn"},
                                  {46, "disabledOff"}})},
                {"Dot", SetOf({{51, "off"}, {52, "on"}})}};
    }

    // Builds a level instance whose object carries the given id, type, look name, behaviours and
    // properties; every other field keeps its default.
    DB::InstanceRecord Object(uint64_t id, uint64_t type, const char* look, std::vector<DB::BehaviourRecord> behaviours,
                              DB::Properties properties = {})
    {
        DB::InstanceRecord instance;
        instance.object.id = id;
        instance.object.typeId = type;
        instance.object.animationSet = look;
        instance.object.behaviours = std::move(behaviours);
        instance.object.properties = std::move(properties);
        return instance;
    }

    // A character, a crate, a coin playing its default animation, a
    // collectible whose sparkle (class 300) the project holds, an unseen
    // detector (type 6) without a look, a button, a toggle, a page dot, and
    // the input helper drawing the focus with class 310.
    DB::LevelFileRecord GoodLevel()
    {
        // Instance order is relied on: rows index instances[0] as walker 30, [1] as crate 40, [2]
        // as coin 50 and [3] as detector 60.
        DB::LevelFileRecord level;
        level.instances = {Object(30, 1, "Walker", {{31, "Player", {}, ""}}),
                           Object(40, 1, "Box", {{41, "GrabbableBlock", {}, ""}}),
                           Object(50, 1, "Glint", {{51, "CollectibleObjectBehaviour", {{"effect", "300"}}, ""}},
                                  {{"defaultAnimation", "21"}}),
                           Object(60, 6, "", {{61, "AITrigger", {}, ""}}),
                           Object(70, 1, "Plate", {{71, "UiButtonBehaviour", {}, ""}}, {{"defaultAnimation", "31"}}),
                           Object(80, 1, "Switch", {{81, "UiToggleButtonBehaviour", {}, ""}}, {{"defaultAnimation", "41"}}),
                           Object(90, 1, "Dot", {{91, "UiPageIndicator", {}, ""}}, {{"defaultAnimation", "51"}})};
        DB::LayoutRecord main;
        main.id = 10;
        // The helper's cornerClass names class 310, which GoodProject supplies, so the rules reach
        // that class through this reference.
        main.behaviours = {{11, "InputHelper", {{"cornerClass", "310"}}, ""}};
        level.layouts.push_back(main);
        return level;
    }

    DB::ProjectRecord GoodProject()
    {
        DB::ProjectRecord project;
        DB::ObjectRecord sparkle;
        // Id 300 matches the coin's effect property, and the particle kind's animation 21 is spin
        // in Glint; clearing that property leaves the rule looking for id 0.
        sparkle.id = 300;
        sparkle.typeId = 5;
        sparkle.animationSet = "Glint";
        sparkle.properties = {{"name", "Sparkle"}};
        sparkle.behaviours = {{301, "ParticleDefSettings", {{"animation", "21"}}, ""}};
        project.classes.push_back(sparkle);
        DB::ObjectRecord corner;
        corner.id = 310;
        corner.typeId = 1;
        corner.animationSet = "Dot";
        // Default animation 51 is off in the Dot look.
        corner.properties = {{"name", "Corner"}, {"defaultAnimation", "51"}};
        project.classes.push_back(corner);
        return project;
    }
}

TEST(DemoLookRulesTest, EachObjectLackingAnAnimationItsBehavioursChooseIsOneLineNamingIt)
{
    // The untouched fixtures must pass, so each row's single problem can only be the one its own
    // breakage introduces.
    EXPECT_TRUE(DB::CheckLookRules(GoodLevel(), GoodProject(), LooksOf()).empty());

    struct Row
    {
        const char* what;
        std::function<void(DB::LevelFileRecord&, DB::ProjectRecord&, Sets&)> breakIt;
        const char* expected;
    };
    // Each row breaks one thing in fresh copies and expects exactly one problem containing the
    // expected text. Indices follow LooksOf's order; for example, erasing begin()+3 from Walker
    // removes idlehold (id 4), and erasing begin()+1 from Switch removes upOff.
    const Row rows[] = {
        {"a character without carrying animations",
         [](DB::LevelFileRecord&, DB::ProjectRecord&, Sets& s) { s[0].second.animations.erase(s[0].second.animations.begin() + 3); },
         "object 30 (\"\"): lacks the animation \"idlehold\" its \"Player\" chooses"},
        {"a crate without push", [](DB::LevelFileRecord&, DB::ProjectRecord&, Sets& s) { s[1].second.animations.pop_back(); },
         "object 40 (\"\"): lacks the animation \"push\" its \"GrabbableBlock\" chooses"},
        {"a sprite without a look", [](DB::LevelFileRecord& l, DB::ProjectRecord&, Sets&) { l.instances[1].object.animationSet = ""; },
         "object 40 (\"\"): is drawn but has no look"},
        {"a look the demo lacks", [](DB::LevelFileRecord& l, DB::ProjectRecord&, Sets&) { l.instances[0].object.animationSet = "Runner"; },
         "object 30 (\"\"): has the look \"Runner\", which the demo does not have"},
        {"a default animation the look lacks",
         [](DB::LevelFileRecord& l, DB::ProjectRecord&, Sets&) { l.instances[2].object.properties = {{"defaultAnimation", "22"}}; },
         "object 50 (\"\"): shows its default animation (id 22), which its look lacks"},
        {"no default animation at all",
         [](DB::LevelFileRecord& l, DB::ProjectRecord&, Sets&) { l.instances[2].object.properties.clear(); },
         "shows its default animation (id 0)"},
        {"an actlet grid is drawn too",
         [](DB::LevelFileRecord& l, DB::ProjectRecord&, Sets&) { l.instances[3] = Object(60, 7, "", {}); },
         "object 60 (\"\"): is drawn but has no look"},
        {"a tiled strip plays its default animation",
         [](DB::LevelFileRecord& l, DB::ProjectRecord&, Sets&) { l.instances[3] = Object(60, 0, "Box", {{61, "TiledSpriteComponent", {}, ""}}); },
         "object 60 (\"\"): shows its default animation (id 0)"},
        {"particles without an animation",
         [](DB::LevelFileRecord&, DB::ProjectRecord& p, Sets&) { p.classes[0].behaviours[0].properties.clear(); },
         "class 300 (\"Sparkle\"): has a particle kind whose animation (id 0) is not in its look"},
        {"a button without its pressed plate",
         [](DB::LevelFileRecord&, DB::ProjectRecord&, Sets& s) { s[3].second.animations.erase(s[3].second.animations.begin() + 1); },
         "object 70 (\"\"): lacks the animation \"down\" its \"UiButtonBehaviour\" chooses"},
        {"a toggle without its off look",
         [](DB::LevelFileRecord&, DB::ProjectRecord&, Sets& s) { s[4].second.animations.erase(s[4].second.animations.begin() + 1); },
         "object 80 (\"\"): lacks the animation \"upOff\" its \"UiToggleButtonBehaviour\" chooses"},
        {"a page dot that cannot light",
         [](DB::LevelFileRecord&, DB::ProjectRecord&, Sets& s) { s[5].second.animations.pop_back(); },
         "object 90 (\"\"): lacks the animation \"on\" its \"UiPageIndicator\" chooses"},
        {"focus corners without their look",
         [](DB::LevelFileRecord&, DB::ProjectRecord& p, Sets&) { p.classes[1].animationSet = ""; },
         "class 310 (\"Corner\"): is drawn but has no look"},
        {"an effect without particle kinds",
         [](DB::LevelFileRecord&, DB::ProjectRecord& p, Sets&) { p.classes[0].behaviours.clear(); },
         "class 300 (\"Sparkle\"): is a particle effect without a particle kind"},
    };
    // The fixtures are rebuilt for every row, so one row's breakage never leaks into the next.
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        DB::LevelFileRecord level = GoodLevel();
        DB::ProjectRecord project = GoodProject();
        Sets sets = LooksOf();
        row.breakIt(level, project, sets);
        const std::vector<std::string> problems = DB::CheckLookRules(level, project, sets);
        // A fatal assertion ends the test before problems[0] is indexed on an empty list; the
        // streamed text shows the first problem when there is one.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
        // Matching a substring lets a row name only part of the message, as the id 0 rows do.
        EXPECT_NE(problems[0].find(row.expected), std::string::npos) << problems[0];
    }
}

TEST(DemoLookRulesTest, AnObjectTakesItsLookFromItsClassAndAClassNoLevelMakesIsLeftAlone)
{
    DB::ProjectRecord project = GoodProject();
    DB::ObjectRecord box;
    box.id = 100;
    box.typeId = 1;
    box.animationSet = "Box";
    project.classes.push_back(box);
    DB::LevelFileRecord level = GoodLevel();
    // With type 0 and no look of its own, the crate can only pass if the rule takes class 100's
    // Box look.
    level.instances[1].object.typeId = 0;
    level.instances[1].object.animationSet = "";
    level.instances[1].object.classId = 100;
    EXPECT_TRUE(DB::CheckLookRules(level, project, LooksOf()).empty()) << "the class gives the crate its look";

    // The sparkle is checked only because the coin makes it.
    project.classes[0].behaviours.clear();
    // With the coin's behaviours gone, nothing names class 300, so its missing particle kinds must
    // not be reported, unlike in the first test's last row.
    level.instances[2].object.behaviours.clear();
    EXPECT_TRUE(DB::CheckLookRules(level, project, LooksOf()).empty());
}

TEST(DemoLookRulesTest, TheDemoShowsEveryObjectInEveryStateItsBehavioursChoose)
{
    // Runs the rules on the real demo data; a failure names the level file and its first problem.
    const DB::ProjectRecord project = DB::DemoProject();
    const Sets sets = DB::DemoAnimationSets();
    // DemoLevels pairs each file name with its level record.
    for (const auto& [file, level] : DB::DemoLevels())
    {
        const std::vector<std::string> problems = DB::CheckLookRules(level, project, sets);
        EXPECT_TRUE(problems.empty()) << file << ": " << (problems.empty() ? "" : problems[0]);
    }
}

// Objects of equal z on one layer are drawn in an order that may change from
// run to run: a backdrop stretched over the window must lie below the rest.
TEST(DemoLookRulesTest, ABackdropStretchedOverTheWindowLiesBelowEverythingOnItsLayer)
{
    // backdropZ and otherZ are z property strings, or null to leave z at its default of 1;
    // otherLayer is the second object's layer, and refused says whether exactly one problem is
    // expected.
    struct Case
    {
        const char* backdropZ;
        const char* otherZ;
        uint64_t otherLayer;
        bool refused;
    };
    const Case cases[] = {
        {"-1", "0", 5, false},       // below
        {nullptr, "2", 5, false},     // z 1 by default, under a z of 2
        {nullptr, nullptr, 5, true},  // both 1: the order is left to chance
        {"0", nullptr, 5, false},     // under the default
        {"2", "1", 5, true},          // above what it should be under
        {"0", "0", 6, false},         // another layer's object is not its concern
    };
    for (const Case& c : cases)
    {
        // The trace shows both z values, with - for one left unset, so a failing case can be told
        // apart.
        SCOPED_TRACE(std::string(c.backdropZ ? c.backdropZ : "-") + " / " + (c.otherZ ? c.otherZ : "-"));
        DB::LevelFileRecord level = GoodLevel();
        // The backdrop reuses the coin's Glint look with animation 21, so no other look rule
        // fires.
        DB::Properties backdropProperties = {{"defaultAnimation", "21"}};
        if (c.backdropZ)
            backdropProperties.push_back({"z", c.backdropZ});
        // FitScreenBehaviour makes this object the stretched backdrop in this test.
        DB::InstanceRecord backdrop =
            Object(100, 1, "Glint", {{101, "FitScreenBehaviour", {}, ""}}, std::move(backdropProperties));
        backdrop.layerId = 5;
        // In the accepted cases, type 3 with no look raises no look problem, so this object only
        // supplies a z to compare against.
        DB::InstanceRecord words = Object(110, 3, "", {});
        if (c.otherZ)
            words.object.properties.push_back({"z", c.otherZ});
        // Layer 6 differs from the backdrop's layer 5, and there equal z is not compared.
        words.layerId = c.otherLayer;
        level.instances.push_back(backdrop);
        level.instances.push_back(words);
        const std::vector<std::string> problems = DB::CheckLookRules(level, GoodProject(), LooksOf());
        if (c.refused)
        {
            // In refused cases, equal z (both default 1) counts as not below, just as a higher z
            // does.
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems[0].find("object 100 is stretched over the window but not below object 110"),
                      std::string::npos)
                << problems[0];
        }
        else
            EXPECT_TRUE(problems.empty()) << problems[0];
    }
}
