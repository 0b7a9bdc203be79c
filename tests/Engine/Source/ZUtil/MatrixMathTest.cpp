/*
 * Tests the 4x4 matrix helpers: column-major storage with row-and-column indexing, matrix and
 * vector products, inversion including the in-place and singular cases, axis-angle rotation, and
 * 3D length and normalisation. General() supplies one invertible matrix with no zero entry for
 * most checks. Two ExpectNear overloads compare vectors or whole matrices element by element
 * within a tolerance.
 */
#include "ZUtil/MatrixMath.h"

#include <gtest/gtest.h>

#include <cmath>

using ZUtil::Multiply;

namespace
{
    void ExpectNear(const b2Vec4& v, float x, float y, float z, float w, float tolerance = 1e-6f)
    {
        EXPECT_NEAR(v.x, x, tolerance);
        EXPECT_NEAR(v.y, y, tolerance);
        EXPECT_NEAR(v.z, z, tolerance);
        EXPECT_NEAR(v.w, w, tolerance);
    }

    // A tolerance of 0 demands exact equality, which is used where a result must pick up no
    // rounding at all.
    void ExpectNear(const b2Mat44& a, const b2Mat44& b, float tolerance)
    {
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(a.m[i], b.m[i], tolerance) << "element " << i;
    }

    // A well-conditioned matrix with no zero element.
    b2Mat44 General()
    {
        return b2Mat44(b2Vec4(2, 1, 0.5f, 0.25f), b2Vec4(-1, 3, 1, 2), b2Vec4(0.5f, -2, 4, 1), b2Vec4(3, 1, -1, 5));
    }
}

TEST(Matrix44, IsColumnMajor)
{
    const b2Mat44 m = General();
    EXPECT_EQ(m.m[4], -1.0f); // column 1 starts at index 4
    // Indexing is m(row, column), so row 0 of column 1 is the second column's first value.
    EXPECT_EQ(m(0, 1), -1.0f);
    EXPECT_EQ(m(2, 3), -1.0f);
    // A row gathers one value from each column, so row 1 is (1, 3, -2, 1).
    EXPECT_EQ(m.GetRow1().x, 1.0f);
    EXPECT_EQ(m.GetRow1().w, 1.0f);
    EXPECT_EQ(m.GetRow3().w, 5.0f);
    // The translation sits in the last column, so y is at index 12 + 1 = 13.
    EXPECT_EQ(ZUtil::MakeTranslation(b2Vec3(1, 2, 3)).m[13], 2.0f);

    // Two 2D vectors are concatenated into x, y, z and w.
    const b2Vec4 v(b2Vec2(1, 2), b2Vec2(3, 4));
    EXPECT_EQ(v.z, 3.0f);
    EXPECT_EQ(v.w, 4.0f);
}

TEST(Matrix44, ProductsOfMatricesAndVectors)
{
    const b2Mat44 a = General();
    const b2Mat44 b = ZUtil::MakeRotation(0.7f, b2Vec3(1, 2, 3));
    const b2Vec4 v(0.5f, -1.5f, 2.0f, 1.0f);

    // (a b) v = a (b v): the right-hand matrix acts first.
    const b2Vec4 left = Multiply(Multiply(a, b), v);
    const b2Vec4 right = Multiply(a, Multiply(b, v));
    ExpectNear(left, right.x, right.y, right.z, right.w, 1e-5f);

    // A row vector times a matrix is the column product with the transpose.
    const b2Mat44 transposed(a.GetRow0(), a.GetRow1(), a.GetRow2(), a.GetRow3());
    const b2Vec4 row = Multiply(v, a);
    const b2Vec4 column = Multiply(transposed, v);
    ExpectNear(row, column.x, column.y, column.z, column.w);

    ExpectNear(Multiply(a, b2Mat44::Identity()), a, 0.0f);
    // Scaling leaves w at 1, so a point's homogeneous coordinate is kept.
    ExpectNear(Multiply(ZUtil::MakeScale(b2Vec3(2, 3, 4)), b2Vec4(1, 1, 1, 1)), 2, 3, 4, 1);
}

TEST(Matrix44, InverseUndoesTheMatrix)
{
    const b2Mat44 a = General();
    b2Mat44 inverse;
    a.GetInverse(inverse);
    ExpectNear(Multiply(a, inverse), b2Mat44::Identity(), 1e-5f);
    ExpectNear(Multiply(inverse, a), b2Mat44::Identity(), 1e-5f);

    // In place gives the same result.
    b2Mat44 same = a;
    // Here the output aliases the input; the zero tolerance below requires the identical result.
    same.GetInverse(same);
    ExpectNear(same, inverse, 0.0f);

    b2Mat44 translation;
    ZUtil::MakeTranslation(b2Vec3(1, -2, 3)).GetInverse(translation);
    // Inverting a pure translation negates the offset exactly.
    ExpectNear(translation, ZUtil::MakeTranslation(b2Vec3(-1, 2, -3)), 0.0f);
}

TEST(Matrix44, InverseOfASingularMatrixIsZero)
{
    b2Mat44 singular = General();
    singular.m[4] = singular.m[5] = singular.m[6] = singular.m[7] = 0.0f; // a zero column
    // Starting from identity shows that the singular case overwrites every element rather than
    // leaving the output alone.
    b2Mat44 inverse = b2Mat44::Identity();
    singular.GetInverse(inverse);
    ExpectNear(inverse, b2Mat44(), 0.0f);
}

TEST(Matrix44, RotationIsRightHandedAboutTheNormalisedAxis)
{
    // A quarter turn in radians, unlike MatrixStack::Rotate, which takes degrees.
    const float quarter = 1.5707964f;
    ExpectNear(Multiply(ZUtil::MakeRotation(quarter, b2Vec3(0, 0, 1)), b2Vec4(1, 0, 0, 1)), 0, 1, 0, 1);
    // An axis of length 5 gives the same rotation as the unit axis, so the axis is normalised
    // first.
    ExpectNear(Multiply(ZUtil::MakeRotation(quarter, b2Vec3(0, 0, 5)), b2Vec4(1, 0, 0, 1)), 0, 1, 0, 1);
    ExpectNear(Multiply(ZUtil::MakeRotation(quarter, b2Vec3(1, 0, 0)), b2Vec4(0, 1, 0, 1)), 0, 0, 1, 1);
    // A right-handed turn about y carries z onto x.
    ExpectNear(Multiply(ZUtil::MakeRotation(quarter, b2Vec3(0, 1, 0)), b2Vec4(0, 0, 1, 1)), 1, 0, 0, 1);

    // About (1, 1, 1) a third of a turn cycles the axes.
    ExpectNear(Multiply(ZUtil::MakeRotation(2.0943952f, b2Vec3(1, 1, 1)), b2Vec4(1, 0, 0, 0)), 0, 1, 0, 0, 1e-6f);

    // An axis too short to normalise is used as given: no rotation part at all.
    const b2Mat44 degenerate = ZUtil::MakeRotation(quarter, b2Vec3(0, 0, 0));
    // w is kept while x, y and z all vanish.
    ExpectNear(Multiply(degenerate, b2Vec4(1, 2, 3, 1)), 0, 0, 0, 1);
}

TEST(Matrix44, Vector3LengthAndNormalise)
{
    b2Vec3 v(3, 0, 4);
    EXPECT_EQ(ZUtil::Length(v), 5.0f);
    // Normalise returns the length the vector had before it was scaled.
    EXPECT_EQ(ZUtil::Normalise(v), 5.0f);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);

    b2Vec3 zero(0, 0, 0);
    EXPECT_EQ(ZUtil::Normalise(zero), 0.0f);
    EXPECT_EQ(zero.x, 0.0f);
    b2Vec3 tiny(1e-8f, 0, 0);
    // Below some small length, Normalise returns 0 and leaves the vector as it was.
    EXPECT_EQ(ZUtil::Normalise(tiny), 0.0f);
    EXPECT_EQ(tiny.x, 1e-8f);
}
