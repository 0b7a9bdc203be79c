#pragma once
// The ten value types a material parameter can have, in the fixed order that
// every typed material interface follows: bool, MaterialBlendFactor::Enum,
// DepthTestFunc::Enum, float, b2Vec2, b2Vec3, b2Vec4, b2Mat44,
// ZUtil::Colour<float> and a texture (pointer to a constant ITexture2D).
#include "ZRenderer/DepthTestFunc.h"
#include "ZRenderer/MaterialBlendFactor.h"

struct b2Vec2;
struct b2Vec3;
struct b2Vec4;
struct b2Mat44;

namespace ZUtil
{
    template <class T>
    struct Colour;
}

namespace ZRenderer
{
    class ITexture2D;

    // Selects the overload of a typed parameter lookup for one value type;
    // callers write GetParameter<float>("Time") instead.
    template <class T>
    struct ParameterTag
    {
    };

    using TextureValue = const ITexture2D*;
}
