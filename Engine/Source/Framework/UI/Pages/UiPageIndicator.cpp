/*
 * One page-indicator dot. Activate finds the page controller, from the "layout" property or else
 * the owner's layout, reads its "page" and creates its "off" and "on" animations. Each Update
 * shows "on" while the rounded target page equals that page.
 */
#include "Framework/UI/Pages/UiPageIndicator.h"

#include "Framework/Components/SpriteComponent.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Pages/FindPageController.h"
#include "Framework/UI/Pages/WholePage.h"

namespace App
{
    UiPageIndicator::UiPageIndicator(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiPageIndicator::Activate()
    {
        InstanceEntity* owner = GetOwner();
        LevelRuntime* level = owner->GetRuntime();
        level->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, 0, false, 1);
        LevelLayoutEntity* layout = GetLayerProperty<LevelLayoutEntity>("layout");
        if (!layout && owner->GetLayer())
            layout = owner->GetLayer()->GetLayout();
        m_Controller = FindPageController(layout);
        // Without a "page" property the dot compares against 999.
        m_Page = GetIntProperty("page", 999);
        // Both animation instances are created once here; Update only swaps between them.
        m_Off = level->CreateAnimationInstanceByName(owner, "off");
        m_On = level->CreateAnimationInstanceByName(owner, "on");
    }

    void UiPageIndicator::Update(const ZUtil::TimeStep&)
    {
        InstanceEntity* owner = GetOwner();
        SpriteComponent* sprite = owner->GetSpriteComponent();
        // With no controller or no sprite, or while paused, the dot keeps its current animation.
        if (!m_Controller || !sprite || owner->IsEffectivelyPaused(true))
            return;
        // The target is rounded, so a target of 2 lights dot 2 at the press, before the page
        // slides there.
        const bool on = WholePage(m_Controller->GetTargetPage()) == m_Page;
        sprite->SetAnimationInstance(on ? m_On : m_Off);
    }
}
