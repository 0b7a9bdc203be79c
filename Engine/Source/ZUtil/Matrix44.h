#pragma once
#include <box2d/b2_math.h>

// The four-dimensional companions of Box2D's b2Vec2 and b2Vec3. They live in
// the global namespace beside Box2D's types because shader parameters, the
// renderer's matrix stacks and the batcher pass them around together.

struct b2Vec4
{
    b2Vec4() = default;
    b2Vec4(float xIn, float yIn, float zIn, float wIn) : x(xIn), y(yIn), z(zIn), w(wIn) {}
    // The first vector gives x and y, the second z and w.
    b2Vec4(const b2Vec2& xy, const b2Vec2& zw) : x(xy.x), y(xy.y), z(zw.x), w(zw.y) {}

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

// Column-major, as OpenGL takes it: element (row r, column c) is m[c * 4 + r],
// so a translation sits in m[12], m[13] and m[14].
struct b2Mat44
{
    // All zeros; use Identity() for the identity.
    b2Mat44() = default;
    b2Mat44(const b2Vec4& c0, const b2Vec4& c1, const b2Vec4& c2, const b2Vec4& c3);

    static b2Mat44 Identity();

    float& operator()(int row, int column) { return m[column * 4 + row]; }
    float operator()(int row, int column) const { return m[column * 4 + row]; }

    b2Vec4 GetRow0() const { return b2Vec4(m[0], m[4], m[8], m[12]); }
    b2Vec4 GetRow1() const { return b2Vec4(m[1], m[5], m[9], m[13]); }
    b2Vec4 GetRow2() const { return b2Vec4(m[2], m[6], m[10], m[14]); }
    b2Vec4 GetRow3() const { return b2Vec4(m[3], m[7], m[11], m[15]); }

    // Writes the inverse to out, which may be this matrix itself. A singular
    // matrix gives the all-zero matrix.
    void GetInverse(b2Mat44& out) const;

    float m[16] = {};
};
