// The builder's check that a loading screen leads somewhere.
#include "DataBuilder/StartupDataRules.h"

#include <gtest/gtest.h>

namespace
{
    namespace DB = Fenmoor::DataBuilder;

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
            EXPECT_NE(std::string::npos, problems.front().find("layout 10"));
        }
    }
}
