#pragma once
#include "Framework/Data/AnimationSetFileFormat.h"

#include <box2d/b2_math.h>

#include <cstdint>
#include <type_traits>

namespace App
{
    // One frame as the animation-set file stores it, copied in unchanged.
    struct AnimationFrameData
    {
        int32_t ticks;   // duration in ticks of the animation's frame rate
        int32_t texture; // index into the set's texture group; negative: none
        // Corners (x0,y0) (x1,y0) (x0,y1) (x1,y1) of the rectangle below.
        b2Vec2 texCoords[4];
        // x0 y0 x1 y1: the part of the object's box the quad covers, as
        // fractions of the box from its minimum corner.
        float rectangle[4];
    };

    static_assert(sizeof(AnimationFrameData) == AnimationSetFileFormat::FrameSize, "frames are copied as stored");
    static_assert(std::is_trivially_copyable<AnimationFrameData>::value, "frames are copied as stored");
}
