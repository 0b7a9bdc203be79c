/*
 * Slides a layer in and out with its pages. PageShownAmount, read from the properties, is
 * evaluated at the controller's current page, eased, and turned into an offset along
 * "moveX"/"moveY" scaled by the layer's view size. Visibility and, optionally, the pause state
 * follow the shown amount.
 */
#include "Framework/UI/Pages/UiPageMove.h"

#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Pages/FindPageController.h"
#include "Framework/UI/UiEasing.h"

#include <cmath>

namespace App
{
    UiPageMove::UiPageMove(Runtime* runtime, LevelLayerEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiPageMove::Activate()
    {
        GetOwner()->GetRuntime()->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, 0, false,
                                                    1);
        LevelLayoutEntity* layout = GetLayerProperty<LevelLayoutEntity>("layout");
        // The "layout" property, when set, chooses another layout's controller; otherwise the
        // layer's own layout is used.
        m_Controller = FindPageController(layout ? layout : GetOwner()->GetLayout());
        m_Shown.Read(*this);
        m_PauseOnHidden = GetBoolProperty("pauseOnHidden", true);
        m_Move.Set(GetFloatProperty("moveX", 0.0f), GetFloatProperty("moveY", 0.0f));
    }

    // The whole offset is replaced: this runs after the pages and wins over
    // a page on the same layer.
    void UiPageMove::Update(const ZUtil::TimeStep&)
    {
        if (!m_Controller)
            return;
        const float a = m_Shown.At(m_Controller->GetCurrentPage());
        LevelLayerEntity* layer = GetOwner();
        // Any shown amount above 0 keeps the layer visible.
        layer->SetVisible(a > 0.0f);
        // Moves are scaled by the layer's own view size, so "moveX" 1 means one full view width.
        const b2AABB view = layer->GetViewRect();
        const float w = view.upperBound.x - view.lowerBound.x;
        const float h = view.upperBound.y - view.lowerBound.y;
        // With "moveX" 0.5, a view 800 wide and an away factor of 0.5, the x offset is 0.5 * 0.5 *
        // 800 = 200.
        const float away = 1.0f - UiEasing::EaseOut(a);
        layer->SetOffset(away * m_Move.x * w, away * m_Move.y * h);
        if (m_PauseOnHidden)
            layer->SetPaused(a <= 0.0f);
    }
}
