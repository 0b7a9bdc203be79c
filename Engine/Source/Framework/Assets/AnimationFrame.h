#pragma once
#include "ZUtil/Array.h"

#include <box2d/b2_math.h>

namespace ZRenderer
{
    class ITexture2D;
}

namespace App
{
    // What playback hands to drawing code for one frame: its texture (null
    // for none), its four corner texture coordinates and its rectangle
    // (x0 y0 x1 y1 in fractions of the box). Views into the shared data.
    struct AnimationFrame
    {
        ZRenderer::ITexture2D* texture = nullptr;
        ZUtil::Array<const b2Vec2> texCoords;
        const float* rectangle = nullptr;
    };
}
