// The id table behind the runtimes' entity index: a lookup finds what was
// filed last under an id (or first, where an insertion left it), removals
// keep every other id reachable, and the entries stay in the order filed but
// for the removed ones' places.
#include "Framework/Runtime/EntityIdTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace
{
    // Stand-ins for entities: the table only stores and compares pointers.
    App::Entity* Fake(uintptr_t n) { return reinterpret_cast<App::Entity*>(n * 16); }
    App::EntityId Id(uint64_t value) { return App::EntityId::FromValue(value); }

    // The table against a std::map through a long run of filings,
    // insertions and removals, checking every id's lookup and the entry
    // list as it goes.
    void CheckAgainstMap(const std::vector<uint64_t>& ids, uint32_t seed)
    {
        App::EntityIdTable table;
        std::map<uint64_t, App::Entity*> expected;
        std::mt19937 random(seed);
        uintptr_t next = 1;
        for (int step = 0; step < 20000; ++step)
        {
            const uint64_t value = ids[random() % ids.size()];
            auto found = expected.find(value);
            if (random() % 3 == 0 && found != expected.end())
            {
                // A removal for another entity of the id changes nothing.
                table.Erase(Id(value), Fake(next + 1000000));
                ASSERT_EQ(table.Find(Id(value)), found->second);
                table.Erase(Id(value), found->second);
                expected.erase(found);
            }
            else if (random() % 4 == 0)
            {
                // An insertion leaves an id that is held with its holder.
                App::Entity* entity = Fake(next++);
                App::Entity* holder = table.Insert(Id(value), entity);
                ASSERT_EQ(holder, found == expected.end() ? nullptr : found->second);
                if (!holder)
                    expected[value] = entity;
            }
            else
            {
                App::Entity* entity = Fake(next++);
                App::Entity* replaced = table.Assign(Id(value), entity);
                ASSERT_EQ(replaced, found == expected.end() ? nullptr : found->second);
                expected[value] = entity;
            }
            if (step % 997 == 0)
            {
                for (uint64_t each : ids)
                {
                    const auto it = expected.find(each);
                    ASSERT_EQ(table.Find(Id(each)), it == expected.end() ? nullptr : it->second) << each;
                }
                ASSERT_EQ(table.Size(), expected.size());
                for (const auto& entry : table.GetEntries())
                    ASSERT_EQ(expected.at(entry.id.GetValue()), entry.entity);
            }
        }
    }
}

TEST(EntityIdTableTest, FindsWhatWasFiledLastAndNothingForNullOrUnknownIds)
{
    App::EntityIdTable table;
    EXPECT_EQ(table.Find(Id(7)), nullptr) << "empty";
    EXPECT_EQ(table.Assign(Id(7), Fake(1)), nullptr);
    EXPECT_EQ(table.Assign(Id(7), Fake(2)), Fake(1)) << "the replaced entity is handed back";
    EXPECT_EQ(table.Find(Id(7)), Fake(2));
    EXPECT_EQ(table.Size(), 1u);
    EXPECT_EQ(table.Find(Id(8)), nullptr);
    EXPECT_EQ(table.Find(App::EntityId()), nullptr);
    table.Erase(App::EntityId(), Fake(2));
    EXPECT_EQ(table.Find(Id(7)), Fake(2));

    table.Clear();
    EXPECT_EQ(table.Find(Id(7)), nullptr);
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.Assign(Id(7), Fake(3)), nullptr) << "usable again after clearing";
    EXPECT_EQ(table.Find(Id(7)), Fake(3));
}

TEST(EntityIdTableTest, EntriesStayInTheOrderFiledAndARemovalMovesTheNewestIntoItsPlace)
{
    App::EntityIdTable table;
    for (uint64_t value = 1; value <= 5; ++value)
        table.Assign(Id(value * 1000), Fake(value));
    table.Assign(Id(3000), Fake(30));
    std::vector<uint64_t> order;
    for (const auto& entry : table.GetEntries())
        order.push_back(entry.id.GetValue());
    EXPECT_EQ(order, (std::vector<uint64_t>{1000, 2000, 3000, 4000, 5000})) << "replacing keeps the place";

    table.Erase(Id(2000), Fake(2));
    order.clear();
    for (const auto& entry : table.GetEntries())
        order.push_back(entry.id.GetValue());
    EXPECT_EQ(order, (std::vector<uint64_t>{1000, 5000, 3000, 4000}));
    EXPECT_EQ(table.Find(Id(5000)), Fake(5)) << "the moved entry is still found";
}

// A removal unlinks the entry from its bucket and moves the newest entry
// into its place; ids that could crowd buckets (counting up, high word only,
// multiples of a large power of two) must all stay reachable through growth
// and removals.
TEST(EntityIdTableTest, StaysConsistentWithAMapThroughGrowthAndRemovalsForCrowdingIds)
{
    struct IdSet
    {
        const char* name;
        std::vector<uint64_t> ids;
    };
    std::vector<IdSet> sets = {{"counting up", {}}, {"high word only", {}}, {"multiples of 2^20", {}}, {"random", {}}};
    std::mt19937_64 random(42);
    for (uint64_t i = 1; i <= 3000; ++i)
    {
        sets[0].ids.push_back(1000 + i);
        sets[1].ids.push_back(i << 32);
        sets[2].ids.push_back(i << 20);
        sets[3].ids.push_back(random() | 1);
    }
    for (const IdSet& set : sets)
    {
        SCOPED_TRACE(set.name);
        CheckAgainstMap(set.ids, 7);
    }
}
