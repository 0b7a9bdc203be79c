/*
 * Fits an instance to its layer's camera view. The constructor defers activation through the
 * runtime at the "activatePriority" priority. Activation reads the fitX and fitY flags once and
 * registers a per-frame update. Each update then copies the view rectangle's centre and half
 * extents onto the owner.
 */
#include "Framework/UI/FitScreenBehaviour.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    FitScreenBehaviour::FitScreenBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        // Without an owner or runtime nothing is deferred, so the behaviour never activates and
        // never updates.
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void FitScreenBehaviour::Activate()
    {
        // Read only here, so changing the properties after activation has no effect.
        m_FitX = GetBoolProperty("fitX", true);
        m_FitY = GetBoolProperty("fitY", true);
        GetOwner()->GetRuntime()->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); },
                                                    UpdateOrder, false, 1);
    }

    void FitScreenBehaviour::Update(const ZUtil::TimeStep&)
    {
        InstanceEntity* owner = GetOwner();
        const LevelLayerEntity* layer = owner->GetLayer();
        // Without a camera a layer shows nothing: there is no view to fit,
        // and fitting the empty rectangle would shrink the object to a point.
        if (!layer || !layer->GetCamera())
            return;
        // For a view from (-4, -3) to (4, 3), the owner goes to (0, 0) with half width 4 and half
        // height 3.
        const b2AABB view = layer->GetViewRect();
        if (m_FitX)
        {
            owner->SetX((view.lowerBound.x + view.upperBound.x) * 0.5f);
            owner->SetHalfWidth((view.upperBound.x - view.lowerBound.x) * 0.5f);
        }
        if (m_FitY)
        {
            owner->SetY((view.lowerBound.y + view.upperBound.y) * 0.5f);
            owner->SetHalfHeight((view.upperBound.y - view.lowerBound.y) * 0.5f);
        }
    }
}
