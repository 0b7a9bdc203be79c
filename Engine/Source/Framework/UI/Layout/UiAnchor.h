#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"

#include <box2d/b2_collision.h>

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    // Keeps an object's four edges at their distances to a reference
    // rectangle built from other objects' edges (or from its layer), sharing
    // any change of the reference's width and height between the two
    // margins and the object's own size by weights. Placement is always
    // worked out from the rectangles seen at activation, so rounding never
    // accumulates over frames.
    class UiAnchor : public BehaviourComponent<InstanceEntity>
    {
    public:
        static constexpr int32_t UpdateOrder = 2000;

        UiAnchor(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        b2AABB ComputeReference() const;
        b2AABB ComputeRect(const b2AABB& reference) const;

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);
        b2AABB BaseRect() const;

        InstanceEntity* m_Left = nullptr;
        InstanceEntity* m_Right = nullptr;
        InstanceEntity* m_Top = nullptr;
        InstanceEntity* m_Bottom = nullptr;
        float m_LeftAnchor = 1.0f;
        float m_RightAnchor = 0.0f;
        float m_TopAnchor = 0.0f;
        float m_BottomAnchor = 1.0f;
        float m_StretchLeft = 1.0f;
        float m_StretchRight = 1.0f;
        float m_StretchWidth = 0.0f;
        float m_StretchTop = 1.0f;
        float m_StretchBottom = 1.0f;
        float m_StretchHeight = 0.0f;
        bool m_UseViewRect = false;
        b2AABB m_InitialBounds{};
        b2AABB m_InitialReference{};
    };
}
