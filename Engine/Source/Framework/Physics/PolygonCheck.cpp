/*
 * Checks, before Box2D sees them, whether points make a real polygon. It checks the count and each
 * point, welds near-duplicates into a unique list, wraps their convex hull from the rightmost
 * point and measures the hull's area. Each stage works on the previous stage's output, and any
 * stage can refuse.
 */
#include "Framework/Physics/PolygonCheck.h"

#include <box2d/b2_settings.h>

namespace App
{
    bool IsUsablePolygon(const b2Vec2* points, int32_t count)
    {
        if (count < 3 || count > b2_maxPolygonVertices)
            return false;

        b2Vec2 unique[b2_maxPolygonVertices];
        int32_t n = 0;
        // Squared distances are compared against the squared weld radius, so no square root is
        // needed.
        const float weld = 0.5f * b2_linearSlop;
        for (int32_t i = 0; i < count; ++i)
        {
            if (!points[i].IsValid())
                return false;
            bool welded = false;
            for (int32_t j = 0; j < n && !welded; ++j)
                welded = b2DistanceSquared(points[i], unique[j]) < weld * weld;
            if (!welded)
                unique[n++] = points[i];
        }
        if (n < 3)
            return false;

        // The rightmost (then lowest) point starts the hull.
        int32_t start = 0;
        for (int32_t i = 1; i < n; ++i)
            if (unique[i].x > unique[start].x || (unique[i].x == unique[start].x && unique[i].y < unique[start].y))
                start = i;

        b2Vec2 hull[b2_maxPolygonVertices];
        int32_t m = 0;
        int32_t current = start;
        do
        {
            // A hull has at most n points, so reaching n again before returning to the start ends
            // the wrap as a refusal instead of a loop.
            if (m == n)
                return false;
            hull[m] = unique[current];
            int32_t next = 0;
            for (int32_t j = 1; j < n; ++j)
            {
                if (next == current)
                {
                    next = j;
                    continue;
                }
                const b2Vec2 r = unique[next] - hull[m];
                const b2Vec2 v = unique[j] - hull[m];
                const float c = b2Cross(r, v);
                // A point right of the current candidate, or in line with it and farther, takes
                // its place, so each edge leaves the others on its left and middle points in line
                // are skipped.
                if (c < 0.0f || (c == 0.0f && v.LengthSquared() > r.LengthSquared()))
                    next = j;
            }
            ++m;
            current = next;
        } while (current != start);
        if (m < 3)
            return false;

        float twiceArea = 0.0f;
        for (int32_t i = 0; i < m; ++i)
            twiceArea += b2Cross(hull[i] - hull[0], hull[(i + 1) % m] - hull[0]);
        // Twice the area is summed as a fan of cross products around hull[0]; an area at or below
        // epsilon is refused.
        return 0.5f * twiceArea > b2_epsilon;
    }
}
