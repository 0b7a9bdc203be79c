// The builder's check that a loading screen leads somewhere.
#include "DataBuilder/StartupDataRules.h"

#include <gtest/gtest.h>

namespace
{
    namespace DB = Fenmoor::DataBuilder;

    // A level whose layout 10 carries an InputHelper pointing at 5, which is no level of either
    // test project, and a SimpleStartupBehaviour with the properties given; since the first case
    // is accepted, only the startup behaviour's nextLevel is checked.
    DB::LevelFileRecord LoadingLevel(DB::Properties properties)
    {
        DB::LevelFileRecord level;
        DB::LayoutRecord main;
        main.id = 10;
        main.behaviours.push_back({11, "InputHelper", {{"nextLevel", "5"}}, ""});
        main.behaviours.push_back({12, "SimpleStartupBehaviour", std::move(properties), ""});
        level.layouts.push_back(main);
        return level;
    }
}

TEST(StartupDataRules, TheNextLevelMustBeALevelOfTheProject)
{
    DB::ProjectRecord project;
    project.levels.resize(2);
    project.levels[0].id = 600;
    project.levels[1].id = 601;
    struct Case
    {
        DB::Properties properties;
        bool accepted;
    };
    // nextLevel must name an existing entry: 602 does not exist, an empty or missing value is
    // refused, a leading zero still reads as 601, trailing letters are refused, and a number
    // beyond 64 bits is refused.
    const Case cases[] = {
        {{{"nextLevel", "601"}, {"loadDelay", "1"}}, true},
        {{{"nextLevel", "602"}}, false},
        {{{"nextLevel", ""}}, false},
        {{{"nextLevel", "0601"}}, true},
        {{{"nextLevel", "601x"}}, false},
        {{{"nextLevel", "99999999999999999999999"}}, false},
        {{}, false},
    };
    for (const Case& c : cases)
    {
        const std::vector<std::string> problems = DB::CheckStartupRules(LoadingLevel(c.properties), project);
        EXPECT_EQ(c.accepted, problems.empty()) << (problems.empty() ? "" : problems.front());
        if (!problems.empty())
        {
            EXPECT_EQ(1u, problems.size());
            // Each refusal names the layout that holds the startup behaviour.
            EXPECT_NE(std::string::npos, problems.front().find("layout 10"));
        }
    }
}

TEST(StartupDataRules, NoLoadingScreenLeadsRoundToItself)
{
    // Entries 600 to 603 of files a to d; c's lo-fi file is a.
    DB::ProjectRecord project;
    for (const char* file : {"a", "b", "c", "d"})
    {
        DB::LevelEntryRecord entry;
        // Ids follow list order, so a is 600, b 601, c 602 and d 603.
        entry.id = 600 + project.levels.size();
        entry.levelFile = file;
        project.levels.push_back(entry);
    }
    project.levels[2].loFiLevelFile = "a";
    const auto leadsTo = [](const char* next) { return LoadingLevel({{"nextLevel", next}}); };
    DB::LevelFileRecord plain;
    // A layout with no behaviours, so the level has no loading screen and ends any chain.
    plain.layouts.push_back({10, {}, "", "", {}});
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::string, DB::LevelFileRecord>> levels;
        std::vector<std::string> looping; // the files reported, in order
    };
    // Only loading screens on a loop are reported, in order: d leads into the a-b loop but is not
    // on it, 603 names d, which is not among the files checked in the last case, and a reaches
    // itself through c's entry, whose lo-fi file is a.
    const std::vector<Case> cases = {
        {"onward to a plain level", {{"a", leadsTo("601")}, {"b", plain}}, {}},
        {"a chain that ends", {{"a", leadsTo("601")}, {"b", leadsTo("603")}, {"d", plain}}, {}},
        {"itself", {{"a", leadsTo("600")}, {"b", plain}}, {"a"}},
        {"round through another", {{"a", leadsTo("601")}, {"b", leadsTo("600")}, {"d", leadsTo("601")}},
         {"a", "b"}},
        {"back through a lo-fi file", {{"a", leadsTo("602")}, {"c", plain}}, {"a"}},
        {"to a file not built here", {{"a", leadsTo("603")}}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> problems = DB::CheckStartupLoops(c.levels, project);
        ASSERT_EQ(c.looping.size(), problems.size()) << (problems.empty() ? "" : problems.front());
        for (std::size_t i = 0; i < problems.size(); ++i)
            EXPECT_EQ(0u, problems[i].find(c.looping[i] + ": ")) << problems[i];
    }
    // The message spells the loop out from its first file.
    const std::vector<std::string> round =
        DB::CheckStartupLoops({{"a", leadsTo("601")}, {"b", leadsTo("600")}}, project);
    ASSERT_EQ(2u, round.size());
    EXPECT_NE(std::string::npos, round[0].find("a -> b -> a")) << round[0];
}
