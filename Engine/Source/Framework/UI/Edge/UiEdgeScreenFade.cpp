/*
 * Fades its owner's sprite and text as the edge container's offset moves away from zero, so the
 * main screen's objects vanish while a side panel covers it. It does nothing when the owner's
 * layout has no container.
 */
#include "Framework/UI/Edge/UiEdgeScreenFade.h"

#include "Framework/Components/SpriteComponent.h"
#include "Framework/Components/TextComponent.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Edge/FindEdgeContainer.h"

#include <cmath>

namespace App
{
    UiEdgeScreenFade::UiEdgeScreenFade(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiEdgeScreenFade::Activate()
    {
        m_Container = FindEdgeContainer(GetOwner());
        GetOwner()->GetRuntime()->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); },
                                                    UpdateOrder, false, 1);
    }

    void UiEdgeScreenFade::Update(const ZUtil::TimeStep&)
    {
        if (!m_Container)
            return;
        const float a = std::fabs(m_Container->GetOffset());
        // Alpha is one minus the distance from closed, held within 0 to 1: an offset of -0.25
        // gives 0.75, and an overshoot past a fully open panel still gives 0.
        const float alpha = a <= 0.0f ? 1.0f : (a >= 1.0f ? 0.0f : 1.0f - a);
        InstanceEntity* owner = GetOwner();
        if (SpriteComponent* sprite = owner->GetSpriteComponent())
            sprite->SetAlpha(alpha);
        if (TextComponent* text = owner->GetTextComponent())
            text->SetAlpha(alpha);
    }
}
