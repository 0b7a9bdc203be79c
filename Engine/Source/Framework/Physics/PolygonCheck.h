#pragma once
#include <box2d/b2_math.h>

#include <cstdint>

namespace App
{
    // Whether b2PolygonShape::Set makes a true polygon of these points.
    // Box2D quietly puts a 1 x 1 box in place of fewer than three points, of
    // points that weld together or lie on one line, and drops points past
    // its limit of eight; such data has to be refused before it gets there.
    // The test is Box2D's own: points closer than half the linear slop weld,
    // the convex hull (gift wrapping) must keep three points, and the hull
    // must enclose an area.
    bool IsUsablePolygon(const b2Vec2* points, int32_t count);
}
