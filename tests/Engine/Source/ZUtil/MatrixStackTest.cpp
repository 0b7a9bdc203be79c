/*
 * Tests MatrixStack as a current matrix plus saved copies. Push saves, Pop restores and does
 * nothing when nothing is saved, and transforms compose so that the last one called acts on a
 * point first. Comparisons are bitwise, so restores must give back identical floats.
 */
#include "ZUtil/MatrixMath.h"
#include "ZUtil/MatrixStack.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
    bool BitwiseEqual(const b2Mat44& a, const b2Mat44& b)
    {
        // The comparison is bitwise rather than within a tolerance, so restores and no-op
        // transforms must reproduce exactly the same floats.
        return std::memcmp(a.m, b.m, sizeof(a.m)) == 0;
    }

    b2Vec4 Apply(const ZUtil::IMatrixStack& stack, float x, float y, float z)
    {
        // Treats the coordinates as a point (w = 1), so translation applies.
        return ZUtil::Multiply(stack.GetMatrix(), b2Vec4(x, y, z, 1));
    }
}

TEST(MatrixStack, PushAndPopSaveAndRestore)
{
    ZUtil::MatrixStack stack;
    EXPECT_TRUE(BitwiseEqual(stack.GetMatrix(), b2Mat44::Identity()));
    stack.Pop(); // nothing saved: nothing happens
    EXPECT_TRUE(BitwiseEqual(stack.GetMatrix(), b2Mat44::Identity()));

    stack.Scale(2, 2, 2);
    const b2Mat44 before = stack.GetMatrix();
    stack.Push();
    stack.Translate(1, 2, 0);
    stack.Push();
    stack.Rotate(30, 0, 0, 1);
    stack.Pop();
    stack.Pop();
    // Two pushes and two pops bring back the matrix from before the first push. The third pop
    // finds nothing saved.
    EXPECT_TRUE(BitwiseEqual(stack.GetMatrix(), before));
    stack.Pop();
    EXPECT_TRUE(BitwiseEqual(stack.GetMatrix(), before));

    stack.LoadIdentity();
    EXPECT_TRUE(BitwiseEqual(stack.GetMatrix(), b2Mat44::Identity()));
}

TEST(MatrixStack, TransformsThatChangeNothingLeaveTheMatrixBitForBit)
{
    ZUtil::MatrixStack stack;
    stack.Rotate(33, 1, 2, 3);
    stack.Translate(0.1f, 0.2f, 0.3f);
    const b2Mat44 before = stack.GetMatrix();
    stack.Translate(0, 0, 0);
    stack.Rotate(0, 1, 0, 0);
    stack.Scale(1, 1, 1);
    EXPECT_TRUE(BitwiseEqual(stack.GetMatrix(), before));
}

TEST(MatrixStack, TheLastTransformActsFirst)
{
    ZUtil::MatrixStack stack;
    stack.Translate(1, 0, 0);
    stack.Scale(2, 2, 1);
    const b2Vec4 p = Apply(stack, 1, 0, 0);
    // Translate is called before Scale, so the point is first scaled to (2, 0, 0) and then moved
    // to (3, 0, 0).
    EXPECT_FLOAT_EQ(p.x, 3.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.w, 1.0f);

    stack.LoadIdentity();
    stack.Rotate(90, 0, 0, 1);
    const b2Vec4 q = Apply(stack, 1, 0, 0);
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);
    // Rotate takes degrees: 90 about z carries x onto y.
    EXPECT_NEAR(q.y, 1.0f, 1e-6f);

    // The writable matrix may be changed in place.
    stack.GetMatrix() = ZUtil::MakeTranslation(b2Vec3(5, 0, 0));
    stack.Translate(1, 0, 0);
    // The assigned offset of 5 is kept, and the following Translate adds 1 to it.
    EXPECT_FLOAT_EQ(Apply(stack, 0, 0, 0).x, 6.0f);
}
