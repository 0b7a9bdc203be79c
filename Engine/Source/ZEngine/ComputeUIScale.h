#pragma once
#include <box2d/b2_math.h>

namespace ZEngine
{
    // The factor interface art is scaled by for a screen of this size in
    // pixels, from its smaller side m: 2 for 600 to 640, 1.5 for 480 to 599,
    // otherwise m / 320 in whole steps, never below 1.
    float ComputeUIScale(const b2Vec2& size);
}
