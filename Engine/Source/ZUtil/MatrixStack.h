/*
 * Declares the deque-backed IMatrixStack, whose current matrix starts as the identity.
 */
#pragma once
#include "ZUtil/IMatrixStack.h"

#include <deque>

namespace ZUtil
{
    class MatrixStack : public IMatrixStack
    {
    public:
        MatrixStack();

        void Push() override;
        void Pop() override;
        void LoadIdentity() override;
        /* Writes through this reference change the current matrix directly; a later Pop still
           restores the saved copy. */
        b2Mat44& GetMatrix() override { return m_Current; }
        const b2Mat44& GetMatrix() const override { return m_Current; }
        void Translate(float x, float y, float z) override;
        void Rotate(float degrees, float x, float y, float z) override;
        void Scale(float x, float y, float z) override;

    private:
        b2Mat44 m_Current;
        std::deque<b2Mat44> m_Saved;
    };
}
