#pragma once
#include <box2d/b2_math.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace App
{
    // The order in which an AI character obeys the command objects it
    // touches: left to right by x; two whose x lie within NearX of each
    // other go higher first. The rule does not chain (a is near b and b near
    // c while a and c are apart), so it is no ordering a library sort may
    // rely on: an insertion sort applies it pair by pair, stays inside the
    // list whatever the positions, and leaves items that neither precedes in
    // the order they came.
    struct AIObeyingOrder
    {
        static constexpr float NearX = 0.1f;

        static bool IsBefore(const b2Vec2& a, const b2Vec2& b)
        {
            if (std::fabs(a.x - b.x) < NearX)
                return a.y > b.y;
            return a.x < b.x;
        }

        // Sorts items in place by the positions positionOf gives them.
        template <class T, class PositionOf>
        static void Sort(std::vector<T>& items, PositionOf positionOf)
        {
            for (std::size_t i = 1; i < items.size(); ++i)
            {
                T item = items[i];
                const b2Vec2 position = positionOf(item);
                std::size_t j = i;
                for (; j > 0 && IsBefore(position, positionOf(items[j - 1])); --j)
                    items[j] = items[j - 1];
                items[j] = item;
            }
        }
    };
}
