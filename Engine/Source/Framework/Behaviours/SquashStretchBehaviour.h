#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"

#include <box2d/b2_math.h>

#include <cstdint>

namespace App
{
    class ChildTransformBehaviour;
    class InstanceEntity;

    // Deforms its owner by a pair of factors whose product is one
    // ("SquashStretchBehaviour", on objects): squashing by k makes it k times
    // as wide and 1/k times as high, stretching the other way round. Mode 0
    // deforms the half size, mode 1 the scale (through the owner's child
    // transform when it has one), over the values recorded when the level was
    // built. Only its setters change anything.
    class SquashStretchBehaviour : public BehaviourComponent<InstanceEntity>
    {
    public:
        enum Mode : int32_t
        {
            HalfSizeMode = 0,
            ScaleMode = 1,
        };

        SquashStretchBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        void SetSquash(float k);
        void SetStretch(float k);
        float GetSquash() const { return m_XFactor; }
        float GetStretch() const { return m_YFactor; }
        void SetMode(int32_t mode) { m_Mode = mode; }
        int32_t GetMode() const { return m_Mode; }
        void Apply();

    private:
        void Activate();

        int32_t m_Mode = HalfSizeMode;
        b2Vec2 m_BaseHalfSize = b2Vec2(1.0f, 1.0f);
        b2Vec2 m_BaseScale = b2Vec2(1.0f, 1.0f);
        ChildTransformBehaviour* m_ChildTransform = nullptr;
        float m_XFactor = 1.0f;
        float m_YFactor = 1.0f;
    };
}
