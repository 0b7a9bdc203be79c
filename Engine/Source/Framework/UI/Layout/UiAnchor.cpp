/*
 * Keeps an instance's bounds anchored to a reference rectangle. Construction queues Activate on
 * the runtime. Activate reads the side objects, anchor fractions and stretch weights, records the
 * margins and reference size at that moment, and joins the layer's UiAnchorGroup. After that, each
 * group pass calls Update. Update builds the reference from the group's base rectangle and the
 * side objects' current bounds, and ComputeRect shares any change in reference size among the
 * margins and the object by weight.
 */
#include "Framework/UI/Layout/UiAnchor.h"

#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Layout/UiAnchorGroup.h"

namespace App
{
    UiAnchor::UiAnchor(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        // Without an owner or a runtime nothing is queued, so the anchor never activates or joins
        // a group.
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiAnchor::Activate()
    {
        InstanceEntity* parent = GetInstanceProperty("parent");
        m_Left = GetInstanceProperty("parentLeft");
        m_Right = GetInstanceProperty("parentRight");
        m_Top = GetInstanceProperty("parentTop");
        m_Bottom = GetInstanceProperty("parentBottom");
        if (parent)
        {
            // A side named explicitly keeps its own object; parent fills only the sides left null.
            // A side that is still null measures against the layer's base rectangle.
            for (InstanceEntity** side : {&m_Left, &m_Right, &m_Top, &m_Bottom})
                if (!*side)
                    *side = parent;
        }
        // Each anchor picks a point across its side object's extent, with 0 at the low edge and 1
        // at the high edge. The defaults use the left object's right edge, the right object's left
        // edge, the bottom object's top edge and the top object's bottom edge.
        m_LeftAnchor = GetFloatProperty("parentLeftAnchor", 1.0f);
        m_RightAnchor = GetFloatProperty("parentRightAnchor", 0.0f);
        m_TopAnchor = GetFloatProperty("parentTopAnchor", 0.0f);
        m_BottomAnchor = GetFloatProperty("parentBottomAnchor", 1.0f);
        m_StretchLeft = GetFloatProperty("stretchLeft", 1.0f);
        m_StretchRight = GetFloatProperty("stretchRight", 1.0f);
        m_StretchWidth = GetFloatProperty("stretchWidth", 0.0f);
        m_StretchTop = GetFloatProperty("stretchTop", 1.0f);
        m_StretchBottom = GetFloatProperty("stretchBottom", 1.0f);
        m_StretchHeight = GetFloatProperty("stretchHeight", 0.0f);
        // The layer's view instead of its scissor rectangle. The key is the
        // one level data has always used for this switch.
        m_UseViewRect = GetBoolProperty("name", false);

        // This snapshot and the reference below are taken once; every later placement is worked
        // out from them.
        m_InitialBounds = GetOwner()->GetBounds();
        m_InitialReference = ComputeReference();
        const b2AABB& i0 = m_InitialBounds;
        const b2AABB& r0 = m_InitialReference;
        // Margins are measured inward, left and bottom from the reference's low edges and right
        // and top from its high edges, so positive values lie inside the reference.
        m_MarginLeft = i0.lowerBound.x - r0.lowerBound.x;
        m_MarginRight = r0.upperBound.x - i0.upperBound.x;
        m_MarginBottom = i0.lowerBound.y - r0.lowerBound.y;
        m_MarginTop = r0.upperBound.y - i0.upperBound.y;
        m_InitialWidth = r0.upperBound.x - r0.lowerBound.x;
        m_InitialHeight = r0.upperBound.y - r0.lowerBound.y;
        // A sum of zero turns off stretching on that axis in ComputeRect, so the margins stay
        // fixed whatever the reference's size.
        m_StretchSumH = m_StretchLeft + m_StretchRight + m_StretchWidth;
        m_StretchSumV = m_StretchTop + m_StretchBottom + m_StretchHeight;
        // Placed every frame at UpdateOrder by the layer's group, which
        // registers its listener (not once, category mask 1) for the first.
        m_Group = UiAnchorGroup::Join(this, GetOwner()->GetRuntime(), GetOwner()->GetLayer(), UpdateOrder);
    }

    b2AABB UiAnchor::BaseRect() const
    {
        const LevelLayerEntity* layer = GetOwner()->GetLayer();
        // An owner with no layer measures against an empty rectangle.
        if (!layer)
            return b2AABB{};
        return m_UseViewRect ? layer->GetViewRect() : layer->GetScissorRect();
    }

    b2AABB UiAnchor::ComputeReference() const { return ReferenceFrom(BaseRect()); }

    b2AABB UiAnchor::ReferenceFrom(const b2AABB& base) const
    {
        const b2AABB l = m_Left ? m_Left->GetBounds() : base;
        const b2AABB r = m_Right ? m_Right->GetBounds() : base;
        const b2AABB t = m_Top ? m_Top->GetBounds() : base;
        const b2AABB b = m_Bottom ? m_Bottom->GetBounds() : base;
        b2AABB reference;
        reference.lowerBound.x = l.lowerBound.x + (l.upperBound.x - l.lowerBound.x) * m_LeftAnchor;
        reference.lowerBound.y = b.lowerBound.y + (b.upperBound.y - b.lowerBound.y) * m_BottomAnchor;
        reference.upperBound.x = r.lowerBound.x + (r.upperBound.x - r.lowerBound.x) * m_RightAnchor;
        reference.upperBound.y = t.lowerBound.y + (t.upperBound.y - t.lowerBound.y) * m_TopAnchor;
        return reference;
    }

    b2AABB UiAnchor::ComputeRect(const b2AABB& r) const
    {
        float left = m_MarginLeft;
        float right = m_MarginRight;
        float bottom = m_MarginBottom;
        float top = m_MarginTop;

        // dW is the reference's growth in width since activation; it is negative when the
        // reference has shrunk.
        const float dW = (r.upperBound.x - r.lowerBound.x) - m_InitialWidth;
        const float sH = m_StretchSumH;
        if (sH != 0.0f)
        {
            // For example, a reference 30 wider with weights 1, 1 and 0 (sum 2) gives each margin
            // 15 more and leaves the width unchanged. With stretchWidth 1 (sum 3), each margin and
            // the width grow by 10.
            left += m_StretchLeft * dW / sH;
            right += m_StretchRight * dW / sH;
        }
        const float dH = (r.upperBound.y - r.lowerBound.y) - m_InitialHeight;
        const float sV = m_StretchSumV;
        if (sV != 0.0f)
        {
            bottom += m_StretchBottom * dH / sV;
            top += m_StretchTop * dH / sV;
        }
        b2AABB rect;
        rect.lowerBound = b2Vec2(r.lowerBound.x + left, r.lowerBound.y + bottom);
        rect.upperBound = b2Vec2(r.upperBound.x - right, r.upperBound.y - top);
        return rect;
    }

    void UiAnchor::Update(const ZUtil::TimeStep&)
    {
        // Update uses the base the group read for this pass rather than BaseRect, so the layer is
        // not queried again for each anchor. ComputeReference serves only activation.
        GetOwner()->SetBounds(ComputeRect(ReferenceFrom(m_Group->GetBase(m_UseViewRect))));
    }
}
