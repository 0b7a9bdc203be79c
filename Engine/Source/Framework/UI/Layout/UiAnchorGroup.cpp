#include "Framework/UI/Layout/UiAnchorGroup.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Layout/UiAnchor.h"

namespace App
{
    UiAnchorGroup::UiAnchorGroup(LevelRuntime* runtime, LevelLayerEntity* layer, int32_t order) : m_Layer(layer)
    {
        runtime->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, order, false, 1);
    }

    std::shared_ptr<UiAnchorGroup> UiAnchorGroup::Join(UiAnchor* anchor, LevelRuntime* runtime,
                                                       LevelLayerEntity* layer, int32_t order)
    {
        if (!runtime)
            return nullptr;
        // An object's layer never changes once it exists, so the layer's
        // first anchored object that has activated knows the group. Looked
        // for only at activation. An object without a layer measures against
        // an empty rectangle, in a group of its own.
        std::shared_ptr<UiAnchorGroup> group;
        if (layer)
        {
            const auto range = runtime->GetInstancesByLayer().equal_range(layer);
            for (auto it = range.first; it != range.second && !group; ++it)
                it->second->ForEachComponent<UiAnchor>([&group](UiAnchor* other) {
                    if (!group && other->m_Group)
                        group = other->m_Group;
                });
        }
        if (!group)
            group = std::make_shared<UiAnchorGroup>(runtime, layer, order);
        group->m_Anchors.push_back(anchor);
        group->m_AnyOnView = group->m_AnyOnView || anchor->m_UseViewRect;
        return group;
    }

    void UiAnchorGroup::Update(const ZUtil::TimeStep& step)
    {
        // The camera is looked up only when some anchor asks for the view.
        m_Scissor = m_Layer ? m_Layer->GetScissorRect() : b2AABB{};
        m_View = m_Layer && m_AnyOnView ? m_Layer->GetViewRect() : m_Scissor;
        for (UiAnchor* anchor : m_Anchors)
            anchor->Update(step);
    }
}
