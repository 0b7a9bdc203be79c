/*
 * Keeps the current matrix apart from a deque of saved copies. Push copies it to the back, Pop
 * moves the back copy into it, and each transform multiplies it on the right.
 */
#include "ZUtil/MatrixStack.h"

#include "ZUtil/MatrixMath.h"

namespace ZUtil
{
    MatrixStack::MatrixStack() : m_Current(b2Mat44::Identity())
    {
    }

    void MatrixStack::Push()
    {
        m_Saved.push_back(m_Current);
    }

    void MatrixStack::Pop()
    {
        // An unmatched Pop leaves the current matrix as it is.
        if (m_Saved.empty())
            return;
        m_Current = m_Saved.back();
        m_Saved.pop_back();
    }

    void MatrixStack::LoadIdentity()
    {
        m_Current = b2Mat44::Identity();
    }

    // The transforms that would not change the matrix skip the product, so
    // the matrix stays bit-for-bit the same.
    void MatrixStack::Translate(float x, float y, float z)
    {
        if (x == 0.0f && y == 0.0f && z == 0.0f)
            return;
        m_Current = Multiply(m_Current, MakeTranslation(b2Vec3(x, y, z)));
    }

    void MatrixStack::Rotate(float degrees, float x, float y, float z)
    {
        if (degrees == 0.0f)
            return;
        // 0.017453292 is π/180, turning degrees into the radians MakeRotation takes.
        m_Current = Multiply(m_Current, MakeRotation(degrees * 0.017453292f, b2Vec3(x, y, z)));
    }

    void MatrixStack::Scale(float x, float y, float z)
    {
        if (x == 1.0f && y == 1.0f && z == 1.0f)
            return;
        m_Current = Multiply(m_Current, MakeScale(b2Vec3(x, y, z)));
    }
}
