/*
 * Builds translation, scale and rotation matrices in b2Mat44's column-major layout and multiplies
 * matrices and vectors with the sums written out. MakeRotation normalises its axis through
 * Normalise, which measures it with Length.
 */
#include "ZUtil/MatrixMath.h"

#include <cfloat>
#include <cmath>

namespace ZUtil
{
    b2Mat44 Multiply(const b2Mat44& a, const b2Mat44& b)
    {
        // Written out so that the renderer's per-draw products stay cheap.
        const float* x = a.m;
        const float* y = b.m;
        b2Mat44 r;
        for (int c = 0; c < 4; ++c)
        {
            // Column c of the product is a times column c of b, so Multiply(T, S) scales a vertex
            // before translating it.
            const float y0 = y[c * 4 + 0], y1 = y[c * 4 + 1], y2 = y[c * 4 + 2], y3 = y[c * 4 + 3];
            r.m[c * 4 + 0] = x[0] * y0 + x[4] * y1 + x[8] * y2 + x[12] * y3;
            r.m[c * 4 + 1] = x[1] * y0 + x[5] * y1 + x[9] * y2 + x[13] * y3;
            r.m[c * 4 + 2] = x[2] * y0 + x[6] * y1 + x[10] * y2 + x[14] * y3;
            r.m[c * 4 + 3] = x[3] * y0 + x[7] * y1 + x[11] * y2 + x[15] * y3;
        }
        return r;
    }

    b2Vec4 Multiply(const b2Mat44& m, const b2Vec4& v)
    {
        const float* e = m.m;
        return b2Vec4(e[0] * v.x + e[4] * v.y + e[8] * v.z + e[12] * v.w,
                      e[1] * v.x + e[5] * v.y + e[9] * v.z + e[13] * v.w,
                      e[2] * v.x + e[6] * v.y + e[10] * v.z + e[14] * v.w,
                      e[3] * v.x + e[7] * v.y + e[11] * v.z + e[15] * v.w);
    }

    // Component j is v dotted with column j of m, the same as the transpose of m times v.
    b2Vec4 Multiply(const b2Vec4& v, const b2Mat44& m)
    {
        const float* e = m.m;
        return b2Vec4(v.x * e[0] + v.y * e[1] + v.z * e[2] + v.w * e[3],
                      v.x * e[4] + v.y * e[5] + v.z * e[6] + v.w * e[7],
                      v.x * e[8] + v.y * e[9] + v.z * e[10] + v.w * e[11],
                      v.x * e[12] + v.y * e[13] + v.z * e[14] + v.w * e[15]);
    }

    b2Mat44 MakeTranslation(const b2Vec3& v)
    {
        b2Mat44 r = b2Mat44::Identity();
        r.m[12] = v.x;
        r.m[13] = v.y;
        r.m[14] = v.z;
        return r;
    }

    b2Mat44 MakeScale(const b2Vec3& v)
    {
        b2Mat44 r;
        r.m[0] = v.x;
        r.m[5] = v.y;
        r.m[10] = v.z;
        // The default matrix is all zeros, so without this a point's w would become 0.
        r.m[15] = 1.0f;
        return r;
    }

    b2Mat44 MakeRotation(float radians, const b2Vec3& axis)
    {
        b2Vec3 n = axis;
        Normalise(n);
        const float x = n.x, y = n.y, z = n.z;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        const float t = 1.0f - c;

        // This is the axis-angle form c·I + t·n·nᵀ + s·[n]×. For axis (0, 0, 1) and π/2, column 0
        // becomes (0, 1, 0), turning x towards y. Row 3 and column 3 stay zero apart from (3, 3).
        b2Mat44 r;
        r(0, 0) = x * x * t + c;
        r(1, 0) = x * y * t + z * s;
        r(2, 0) = x * z * t - y * s;
        r(0, 1) = x * y * t - z * s;
        r(1, 1) = y * y * t + c;
        r(2, 1) = y * z * t + x * s;
        r(0, 2) = x * z * t + y * s;
        r(1, 2) = y * z * t - x * s;
        r(2, 2) = z * z * t + c;
        r(3, 3) = 1.0f;
        return r;
    }

    float Length(const b2Vec3& v)
    {
        return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    }

    float Normalise(b2Vec3& v)
    {
        const float length = Length(v);
        // Lengths below FLT_EPSILON leave v untouched, so a zero vector never reaches the
        // division.
        if (length < FLT_EPSILON)
            return 0.0f;
        const float inverse = 1.0f / length;
        v.x *= inverse;
        v.y *= inverse;
        v.z *= inverse;
        return length;
    }
}
