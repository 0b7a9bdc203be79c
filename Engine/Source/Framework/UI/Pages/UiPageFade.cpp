/*
 * Ties a layer's alpha, visibility and, optionally, its pause state to how far its pages are
 * shown. PageShownAmount, read from this behaviour's properties, is evaluated at the controller's
 * current page on every update.
 */
#include "Framework/UI/Pages/UiPageFade.h"

#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Pages/FindPageController.h"

namespace App
{
    UiPageFade::UiPageFade(Runtime* runtime, LevelLayerEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiPageFade::Activate()
    {
        GetOwner()->GetRuntime()->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, 0, false,
                                                    1);
        LevelLayoutEntity* layout = GetLayerProperty<LevelLayoutEntity>("layout");
        // The "layout" property, when set, chooses another layout's controller; otherwise the
        // layer's own layout is used.
        m_Controller = FindPageController(layout ? layout : GetOwner()->GetLayout());
        m_Shown.Read(*this);
        m_PauseOnHidden = GetBoolProperty("pauseOnHidden", true);
    }

    // No pause test: a paused, hidden layer has to come back when its pages
    // come into view.
    void UiPageFade::Update(const ZUtil::TimeStep&)
    {
        if (!m_Controller)
            return;
        const float a = m_Shown.At(m_Controller->GetCurrentPage());
        LevelLayerEntity* layer = GetOwner();
        // The shown amount is used directly as alpha, and any amount above 0 keeps the layer
        // visible.
        layer->SetAlpha(a);
        layer->SetVisible(a > 0.0f);
        if (m_PauseOnHidden)
            layer->SetPaused(a <= 0.0f);
    }
}
