/*
 * Each frame, sets its object's x to the x it had at activation minus the scroll position of the
 * analogue controller on its layer's layout. Without such a controller it does nothing.
 */
#include "Framework/UI/Pages/UiAnaloguePageTransform.h"

#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Pages/UiAnalogueMultiPageController.h"

namespace App
{
    UiAnaloguePageTransform::UiAnaloguePageTransform(Runtime* runtime, InstanceEntity* owner,
                                                     SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiAnaloguePageTransform::Activate()
    {
        InstanceEntity* owner = GetOwner();
        owner->GetRuntime()->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, UpdateOrder,
                                               false, 1);
        // The base x is taken once, so any later change to the object's x is overwritten on the
        // next unpaused frame.
        m_BaseX = owner->GetX();
        // Only the analogue controller: a discrete one has no scroll
        // position to follow.
        if (LevelLayerEntity* layer = owner->GetLayer())
            if (LevelLayoutEntity* layout = layer->GetLayout())
                m_Controller = layout->FindComponent<UiAnalogueMultiPageController>();
    }

    void UiAnaloguePageTransform::Update(const ZUtil::TimeStep&)
    {
        InstanceEntity* owner = GetOwner();
        if (!m_Controller || owner->IsEffectivelyPaused(true))
            return;
        // Position 0 leaves the object at its base x, and position 250 puts it at base x minus
        // 250. While paused, the object keeps its last x.
        owner->SetX(m_BaseX - m_Controller->GetPosition());
    }
}
