#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"

#include <box2d/b2_collision.h>

#include <memory>

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class UiAnchorGroup;

    // Keeps an object's four edges at their distances to a reference
    // rectangle built from other objects' edges (or from its layer), sharing
    // any change of the reference's width and height between the two
    // margins and the object's own size by weights. Placement is always
    // worked out from the rectangles seen at activation, so rounding never
    // accumulates over frames. The anchors of a layer are placed by their
    // layer's UiAnchorGroup, which reads the layer's rectangle once for all
    // of them.
    class UiAnchor : public BehaviourComponent<InstanceEntity>
    {
    public:
        static constexpr int32_t UpdateOrder = 2000;

        UiAnchor(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        b2AABB ComputeReference() const;
        b2AABB ComputeRect(const b2AABB& reference) const;

    private:
        friend class UiAnchorGroup;

        void Activate();
        // Re-places the owner; called by the group, which has read the
        // layer's rectangle for this pass.
        void Update(const ZUtil::TimeStep& step);
        b2AABB BaseRect() const;
        b2AABB ReferenceFrom(const b2AABB& base) const;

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
        // Worked out once from the two above: the margins at activation
        // (left, bottom, right, top), the reference's size then, and the
        // sums of each axis's weights (before activation, the defaults').
        float m_MarginLeft = 0.0f;
        float m_MarginBottom = 0.0f;
        float m_MarginRight = 0.0f;
        float m_MarginTop = 0.0f;
        float m_InitialWidth = 0.0f;
        float m_InitialHeight = 0.0f;
        float m_StretchSumH = 2.0f;
        float m_StretchSumV = 2.0f;
        std::shared_ptr<UiAnchorGroup> m_Group;
    };
}
