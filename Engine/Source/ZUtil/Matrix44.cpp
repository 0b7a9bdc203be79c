/*
 * Builds b2Mat44 values and inverts them by cofactors: twelve 2x2 minors of the top and bottom row
 * pairs feed the adjugate, which the reciprocal determinant then scales.
 */
#include "ZUtil/Matrix44.h"

// Each argument is one column, so c3 fills m[12] to m[15], where a translation lives.
b2Mat44::b2Mat44(const b2Vec4& c0, const b2Vec4& c1, const b2Vec4& c2, const b2Vec4& c3)
    : m{c0.x, c0.y, c0.z, c0.w,
        c1.x, c1.y, c1.z, c1.w,
        c2.x, c2.y, c2.z, c2.w,
        c3.x, c3.y, c3.z, c3.w}
{
}

b2Mat44 b2Mat44::Identity()
{
    b2Mat44 result;
    // Diagonal element (i, i) sits at i * 4 + i; the other twelve stay zero from the default
    // constructor.
    result.m[0] = result.m[5] = result.m[10] = result.m[15] = 1.0f;
    return result;
}

void b2Mat44::GetInverse(b2Mat44& out) const
{
    // Every input element is read before anything is written, so out may be *this.
    const float a00 = m[0], a10 = m[1], a20 = m[2], a30 = m[3];
    // The names read aRC for row R, column C, so a01 is m[4].
    const float a01 = m[4], a11 = m[5], a21 = m[6], a31 = m[7];
    const float a02 = m[8], a12 = m[9], a22 = m[10], a32 = m[11];
    const float a03 = m[12], a13 = m[13], a23 = m[14], a33 = m[15];

    // 2x2 determinants of the top two rows (s) and the bottom two rows (c).
    const float s0 = a00 * a11 - a10 * a01;
    const float s1 = a00 * a12 - a10 * a02;
    const float s2 = a00 * a13 - a10 * a03;
    const float s3 = a01 * a12 - a11 * a02;
    const float s4 = a01 * a13 - a11 * a03;
    const float s5 = a02 * a13 - a12 * a03;
    const float c0 = a20 * a31 - a30 * a21;
    const float c1 = a20 * a32 - a30 * a22;
    const float c2 = a20 * a33 - a30 * a23;
    const float c3 = a21 * a32 - a31 * a22;
    const float c4 = a21 * a33 - a31 * a23;
    const float c5 = a22 * a33 - a32 * a23;

    // The adjugate, column-major like the matrix.
    float adj[16];
    adj[0] = a11 * c5 - a12 * c4 + a13 * c3;
    adj[1] = -a10 * c5 + a12 * c2 - a13 * c1;
    adj[2] = a10 * c4 - a11 * c2 + a13 * c0;
    adj[3] = -a10 * c3 + a11 * c1 - a12 * c0;
    adj[4] = -a01 * c5 + a02 * c4 - a03 * c3;
    adj[5] = a00 * c5 - a02 * c2 + a03 * c1;
    adj[6] = -a00 * c4 + a01 * c2 - a03 * c0;
    adj[7] = a00 * c3 - a01 * c1 + a02 * c0;
    adj[8] = a31 * s5 - a32 * s4 + a33 * s3;
    adj[9] = -a30 * s5 + a32 * s2 - a33 * s1;
    adj[10] = a30 * s4 - a31 * s2 + a33 * s0;
    adj[11] = -a30 * s3 + a31 * s1 - a32 * s0;
    adj[12] = -a21 * s5 + a22 * s4 - a23 * s3;
    adj[13] = a20 * s5 - a22 * s2 + a23 * s1;
    adj[14] = -a20 * s4 + a21 * s2 - a23 * s0;
    adj[15] = a20 * s3 - a21 * s1 + a22 * s0;

    // This expands along row 0: a00 to a03 are its entries and adj[0] to adj[3] their cofactors.
    // The identity gives det = 1.
    const float det = a00 * adj[0] + a01 * adj[1] + a02 * adj[2] + a03 * adj[3];
    // Only an exact zero determinant gives the all-zero result; a tiny nonzero determinant still
    // divides.
    const float scale = det != 0.0f ? 1.0f / det : 0.0f;
    for (int i = 0; i < 16; ++i)
        out.m[i] = adj[i] * scale;
}
