#pragma once
#include "ZUtil/Matrix44.h"

namespace ZUtil
{
    // a x b: with column vectors, b acts on a vertex first.
    b2Mat44 Multiply(const b2Mat44& a, const b2Mat44& b);
    // m x v, v a column vector.
    b2Vec4 Multiply(const b2Mat44& m, const b2Vec4& v);
    // v x m, v a row vector.
    b2Vec4 Multiply(const b2Vec4& v, const b2Mat44& m);

    b2Mat44 MakeTranslation(const b2Vec3& v);
    b2Mat44 MakeScale(const b2Vec3& v);
    // Right-handed rotation about the axis; an axis shorter than float epsilon
    // is used as given rather than normalised.
    b2Mat44 MakeRotation(float radians, const b2Vec3& axis);

    float Length(const b2Vec3& v);
    // Scales v to unit length and returns its former length; a vector shorter
    // than float epsilon is left as it is and 0 is returned.
    float Normalise(b2Vec3& v);
}
