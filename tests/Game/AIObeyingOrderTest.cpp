// The order in which a scripted character obeys the command objects it
// touches: by x, near-equal x higher first, applied pair by pair so that
// chains of near-equal x neither leave the list nor depend on luck.
#include "Game/Behaviours/AIObeyingOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using App::AIObeyingOrder;

namespace
{
    struct Item
    {
        int id;
        b2Vec2 position;
    };

    std::vector<int> SortedIds(std::vector<Item> items)
    {
        std::vector<const Item*> pointers;
        for (const Item& item : items)
            pointers.push_back(&item);
        AIObeyingOrder::Sort(pointers, [](const Item* item) { return item->position; });
        std::vector<int> ids;
        for (const Item* item : pointers)
            ids.push_back(item->id);
        return ids;
    }
}

TEST(AIObeyingOrderTest, LeftToRightAndNearlyLevelXHigherFirst)
{
    struct Case
    {
        const char* name;
        std::vector<Item> items;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"by x", {{1, {140, 0}}, {2, {100, 50}}, {3, {120, -5}}}, {2, 3, 1}},
        {"x within 0.1: higher first", {{1, {100, 10}}, {2, {100.09f, 30}}}, {2, 1}},
        {"x 0.2 apart: by x", {{1, {100.2f, 10}}, {2, {100, 5}}}, {2, 1}},
        {"equal positions keep their order", {{1, {100, 10}}, {2, {100, 10}}, {3, {100, 10}}}, {1, 2, 3}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SortedIds(c.items), c.expected) << c.name;
}

TEST(AIObeyingOrderTest, AChainOfNearXStaysInsideTheListAndComesOutTheSameEveryTime)
{
    // 20 objects 0.05 apart: each near its neighbours, far from most.
    std::vector<Item> items;
    for (int i = 0; i < 20; ++i)
        items.push_back({i, {100.0f + 0.05f * static_cast<float>(i), static_cast<float>((i * 7) % 5)}});

    const std::vector<int> first = SortedIds(items);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(20);
    for (int i = 0; i < 20; ++i)
        all[i] = i;
    EXPECT_EQ(sorted, all) << "every object once";
    EXPECT_EQ(SortedIds(items), first);

    // No object comes after one it should precede by the rule, among
    // neighbours in the result.
    for (std::size_t i = 1; i < first.size(); ++i)
        EXPECT_FALSE(AIObeyingOrder::IsBefore(items[first[i]].position, items[first[i - 1]].position)) << i;
}
