#pragma once
#include "ZUtil/Matrix44.h"

namespace ZUtil
{
    // A transform stack of the renderer (model, view or projection). Every
    // transform multiplies on the right, so the last one applied acts first.
    class IMatrixStack
    {
    public:
        virtual ~IMatrixStack() = default;

        virtual void Push() = 0;
        // Restores the most recently pushed matrix; does nothing when none is saved.
        virtual void Pop() = 0;
        virtual void LoadIdentity() = 0;
        virtual b2Mat44& GetMatrix() = 0;
        virtual const b2Mat44& GetMatrix() const = 0;
        virtual void Translate(float x, float y, float z) = 0;
        virtual void Rotate(float degrees, float x, float y, float z) = 0;
        virtual void Scale(float x, float y, float z) = 0;
    };
}
