// The data builder refuses classes whose spawners spawn each other in a loop,
// which the game would otherwise spawn for ever.
#include "DataBuilder/DemoProject.h"
#include "DataBuilder/SpawnRules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace DB = Fenmoor::DataBuilder;

namespace
{
    // A class whose spawners make the classes given.
    DB::ObjectRecord Spawning(uint64_t id, const std::vector<std::string>& children)
    {
        // Each child becomes its own SpawnChildObjectBehaviour whose childClass property is the
        // child's id as text.
        DB::ObjectRecord record;
        record.id = id;
        for (const std::string& child : children)
        {
            DB::BehaviourRecord spawner;
            spawner.name = "SpawnChildObjectBehaviour";
            spawner.properties = {{"childClass", child}};
            record.behaviours.push_back(spawner);
        }
        return record;
    }
}

TEST(SpawnRulesTest, LoopsOfSpawnersAreNamedOnceEach)
{
    // Each case gives the classes and the opening of each expected problem. A loop is reported
    // once, and the pair 6 and 5 is reported from class 5 even though class 6 is listed first;
    // unknown, zero, unreadable and empty ids are passed over.
    const struct
    {
        const char* what;
        std::vector<DB::ObjectRecord> classes;
        std::vector<std::string> problems;
    } cases[] = {
        {"a class spawning itself", {Spawning(5, {"5"})}, {"class 5 -> class 5"}},
        {"two classes spawning each other",
         {Spawning(6, {"5"}), Spawning(5, {"6"})},
         {"class 5 -> class 6 -> class 5"}},
        {"a chain that ends", {Spawning(5, {"6"}), Spawning(6, {"7"}), Spawning(7, {})}, {}},
        {"one class spawned twice, no loop", {Spawning(5, {"6", "6"}), Spawning(6, {})}, {}},
        {"unknown, null and unreadable ids", {Spawning(5, {"99", "0", "x5", ""})}, {}},
        {"two loops through one class",
         {Spawning(5, {"6", "7"}), Spawning(6, {"5"}), Spawning(7, {"5"})},
         {"class 5 -> class 6 -> class 5", "class 5 -> class 7 -> class 5"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        DB::ProjectRecord project;
        project.classes = c.classes;
        const std::vector<std::string> problems = DB::CheckSpawnRules(project);
        ASSERT_EQ(problems.size(), c.problems.size());
        for (std::size_t i = 0; i < problems.size(); ++i)
            EXPECT_EQ(problems[i].rfind(c.problems[i] + ":", 0), 0u) << problems[i];
    }
}

TEST(SpawnRulesTest, TheDemoProjectHasNoLoop)
{
    // The real demo project must pass, so the builder does not refuse it.
    EXPECT_TRUE(DB::CheckSpawnRules(DB::DemoProject()).empty());
}
