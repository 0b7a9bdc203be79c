/*
 * Ties a button to a page controller, found from the "layout" property or else from the button's
 * own layer's layout. A press shifts the target page by "move". Each landing page sent to the
 * listener decides whether the button shows.
 */
#include "Framework/UI/Pages/UiPageButton.h"

#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Pages/FindPageController.h"

namespace App
{
    UiPageButton::UiPageButton(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiPageButton::Activate()
    {
        LevelLayoutEntity* layout = GetLayerProperty<LevelLayoutEntity>("layout");
        if (!layout && GetOwner()->GetLayer())
            layout = GetOwner()->GetLayer()->GetLayout();
        m_Controller = FindPageController(layout);
        m_Move = GetIntProperty("move", 0);
        // Without a controller no listener is added: visibility never changes, and presses do
        // nothing.
        if (m_Controller)
            m_Controller->AddPageListener([this](const float& value) { OnPageChanged(value); },
                                          GetIntProperty("activatePriority", 0), false);
    }

    void UiPageButton::OnPageChanged(float value)
    {
        // With move -1 and a range of 0 to 3, landing on page 0 tests -1, so the button hides.
        GetOwner()->SetVisible(m_Controller && m_Controller->IsPageInRange(value + static_cast<float>(m_Move)));
    }

    void UiPageButton::OnButtonActivated()
    {
        // Adding to the target rather than the current page lets presses made during an animation
        // add up; SetTargetPage clamps the sum to the range.
        if (m_Controller)
            m_Controller->SetTargetPage(m_Controller->GetTargetPage() + static_cast<float>(m_Move));
    }
}
