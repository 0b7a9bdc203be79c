// Listener maps run callbacks in key order (ties in the order added), only
// those whose category meets the dispatch mask, and drop once-entries after
// their run.
#include "Framework/Runtime/ListenerMap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace
{
    using Log = std::vector<std::string>;
    using Map = App::ListenerMap<int>;

    Map::Callback Write(Log& log, const std::string& name)
    {
        return [&log, name](const int& value) { log.push_back(name + std::to_string(value)); };
    }

    struct Case
    {
        const char* name;
        std::function<void(Map&, Log&)> setUp;
        // Each dispatch gets its own number as the argument.
        std::vector<uint32_t> dispatchMasks;
        std::vector<std::string> expected;
    };
}

TEST(ListenerMapTest, Cases)
{
    const std::vector<Case> cases = {
        {"key order, ties in the order added",
         [](Map& map, Log& log) {
             map.Add(Write(log, "b"), 0);
             map.Add(Write(log, "c"), 0);
             map.Add(Write(log, "a"), -5);
             map.Add(Write(log, "d"), 7);
         },
         {1},
         {"a0", "b0", "c0", "d0"}},
        {"a category the mask lacks never runs",
         [](Map& map, Log& log) {
             map.Add(Write(log, "two"), 0, false, 2);
             map.Add(Write(log, "one"), 1, false, 1);
             map.Add(Write(log, "all"), 2, false, 0xFF);
         },
         {1, 1},
         {"one0", "all0", "one1", "all1"}},
        {"a once entry runs once; one skipped by the mask waits for a matching dispatch",
         [](Map& map, Log& log) {
             map.Add(Write(log, "once"), 0, true, 1);
             map.Add(Write(log, "later"), 1, true, 2);
         },
         {1, 1, 2, 3},
         {"once0", "later2"}},
        {"an entry added during a dispatch runs then only when it sorts after the remembered next one",
         [](Map& map, Log& log) {
             map.Add(
                 [&map, &log](const int& value) {
                     log.push_back("first" + std::to_string(value));
                     if (value == 0)
                     {
                         map.Add(Write(log, "before-next"), 5);
                         map.Add(Write(log, "after-next"), 20);
                     }
                 },
                 0);
             map.Add(Write(log, "next"), 10);
         },
         {1, 1},
         {"first0", "next0", "after-next0", "first1", "before-next1", "next1", "after-next1"}},
        {"an entry added behind the last while the last runs waits for the next dispatch",
         [](Map& map, Log& log) {
             map.Add(
                 [&map, &log](const int& value) {
                     log.push_back("last" + std::to_string(value));
                     if (value == 0)
                         map.Add(Write(log, "added"), 100, true);
                 },
                 10);
         },
         {1, 1},
         {"last0", "last1", "added1"}},
        {"a key added before the running one runs from the next dispatch; the rest still run once",
         [](Map& map, Log& log) {
             map.Add(
                 [&map, &log](const int& value) {
                     log.push_back("running" + std::to_string(value));
                     if (value == 0)
                     {
                         map.Add(Write(log, "early"), -10);
                         map.Add(Write(log, "earlier"), -20);
                     }
                 },
                 0);
             map.Add(Write(log, "next"), 1);
             map.Add(Write(log, "last"), 2);
         },
         {1, 1},
         {"running0", "next0", "last0", "earlier1", "early1", "running1", "next1", "last1"}},
        {"an empty callback is skipped",
         [](Map& map, Log& log) {
             map.Add(Map::Callback(), 0);
             map.Add(Write(log, "x"), 1);
         },
         {1},
         {"x0"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Map map;
        Log log;
        c.setUp(map, log);
        for (std::size_t i = 0; i < c.dispatchMasks.size(); ++i)
        {
            map.SetDispatchMask(c.dispatchMasks[i]);
            map.Dispatch(static_cast<int>(i));
        }
        EXPECT_EQ(log, c.expected);
    }
}

// A callback that dispatches its own map must not leave the outer dispatch
// holding an entry the inner one erased (run under ASan).
TEST(ListenerMapTest, DispatchingFromInsideACallbackIsSafe)
{
    Map map;
    Log log;
    map.Add(
        [&map, &log](const int& value) {
            log.push_back("outer" + std::to_string(value));
            if (value == 0)
                map.Dispatch(1);
        },
        0, true);
    // The outer dispatch remembers this entry as its next; the inner one runs it.
    map.Add(Write(log, "once"), 1, true);
    map.Add(Write(log, "kept"), 2);
    map.Dispatch(0);
    EXPECT_THAT(log, testing::ElementsAre("outer0", "once1", "kept1", "kept0"));
    EXPECT_EQ(map.GetCount(), 1u);
    log.clear();
    map.Dispatch(2);
    EXPECT_THAT(log, testing::ElementsAre("kept2"));
}

TEST(ListenerMapTest, ACallbackThatThrowsLeavesTheMapUsable)
{
    Map map;
    Log log;
    map.Add([](const int&) { throw std::runtime_error("boom"); }, 0, true);
    map.Add(Write(log, "x"), 1);
    EXPECT_THROW(map.Dispatch(0), std::runtime_error);
    map.Dispatch(1);
    EXPECT_THAT(log, testing::ElementsAre("x1")) << "the once entry that threw is gone";
}

// Many entries added to the running entry's key during its call: the running
// callback and its captures stay where they are (run under ASan).
TEST(ListenerMapTest, AddingManyEntriesWhileOneRunsMovesNothing)
{
    Map map;
    int added = 0;
    std::string owner = "kept alive while the entries are added";
    map.Add(
        [&map, &added, owner](const int& value) {
            if (value != 0)
                return;
            for (int i = 0; i < 300; ++i)
                map.Add([&added](const int&) { ++added; }, 0, true);
            EXPECT_EQ(owner, "kept alive while the entries are added");
        },
        0);
    map.Add([](const int&) {}, 0);
    map.Dispatch(0);
    EXPECT_EQ(added, 300) << "they sort after the remembered next entry";
    EXPECT_EQ(map.GetCount(), 2u);
}

// Long random runs of adds and dispatches (no adds from callbacks) against a
// plain model: every dispatch runs the live entries whose mask meets it in
// (key, order added) order, and once entries go after their run. Keys drawn
// from a widening range arrive mostly in order, from a fixed range mostly out
// of it; once entries let the map fall back to the order added.
TEST(ListenerMapTest, RandomRunsMatchAPlainModel)
{
    struct Model
    {
        int32_t key;
        uint32_t mask;
        bool once;
        bool spent;
        int name;
    };
    struct Run
    {
        uint32_t seed;
        bool keysMostlyRising;
        int onceInTen;
    };
    for (const Run& run : {Run{1, true, 0}, Run{2, true, 3}, Run{3, false, 0}, Run{4, false, 3}, Run{5, false, 8}, Run{6, true, 8}})
    {
        SCOPED_TRACE(run.seed);
        std::mt19937 random(run.seed);
        Map map;
        std::vector<int> heard;
        std::vector<Model> model;
        int added = 0;
        for (int step = 0; step < 400; ++step)
        {
            if (random() % 3 != 0)
            {
                const auto key = static_cast<int32_t>(run.keysMostlyRising ? added / 2 - static_cast<int>(random() % 3)
                                                                           : static_cast<int>(random() % 20) - 10);
                const uint32_t mask = 1 + random() % 3;
                const bool once = static_cast<int>(random() % 10) < run.onceInTen;
                const int name = added++;
                map.Add([&heard, name](const int&) { heard.push_back(name); }, key, once, mask);
                model.push_back({key, mask, once, false, name});
                continue;
            }
            const uint32_t mask = 1 + random() % 3;
            std::vector<Model*> order;
            for (Model& entry : model)
                order.push_back(&entry);
            std::stable_sort(order.begin(), order.end(), [](const Model* a, const Model* b) { return a->key < b->key; });
            std::vector<int> expected;
            for (Model* entry : order)
                if (!entry->spent && (entry->mask & mask) != 0)
                {
                    expected.push_back(entry->name);
                    entry->spent = entry->once;
                }
            heard.clear();
            map.SetDispatchMask(mask);
            map.Dispatch(0);
            ASSERT_EQ(heard, expected) << "dispatch at step " << step;
            const auto live = static_cast<std::size_t>(std::count_if(model.begin(), model.end(), [](const Model& e) { return !e.spent; }));
            ASSERT_EQ(map.GetCount(), live);
        }
    }
}
