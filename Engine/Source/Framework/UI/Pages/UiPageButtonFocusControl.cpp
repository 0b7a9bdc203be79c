/*
 * Gives a button different focus neighbours on each page. Activate registers Update and finds the
 * layout's page controller and the owner's button. Each unpaused Update rounds the target page
 * and, only when that whole page differs from the last one handled, reads the four "focus…Page<N>"
 * properties into the button.
 */
#include "Framework/UI/Pages/UiPageButtonFocusControl.h"

#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Buttons/UiButtonBase.h"
#include "Framework/UI/Pages/FindPageController.h"
#include "Framework/UI/Pages/WholePage.h"

#include <string>

namespace App
{
    UiPageButtonFocusControl::UiPageButtonFocusControl(Runtime* runtime, InstanceEntity* owner,
                                                       SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiPageButtonFocusControl::Activate()
    {
        InstanceEntity* owner = GetOwner();
        owner->GetRuntime()->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, UpdateOrder,
                                               false, 1);
        if (owner->GetLayer())
            m_Controller = FindPageController(owner->GetLayer()->GetLayout());
        m_Button = owner->FindComponent<UiButtonBase>();
        // The marker makes the first update with any other page wire the neighbours.
        m_LastPage = -999;
    }

    void UiPageButtonFocusControl::Update(const ZUtil::TimeStep&)
    {
        if (!m_Controller || !m_Button || GetOwner()->IsEffectivelyPaused(true))
            return;
        // The target, not the current page, is read, so neighbours switch on the press that starts
        // the animation. With halves rounded away from zero, 1.5 counts as page 2.
        const int32_t page = WholePage(m_Controller->GetTargetPage());
        if (page == m_LastPage)
            return;
        // Only on a change of page, so a neighbour someone else set in
        // between stays.
        m_LastPage = page;
        // Page 2 reads "focusLeftPage2" and so on; page -1 reads "focusLeftPage-1".
        const std::string n = std::to_string(page);
        m_Button->SetFocusLeft(GetInstanceProperty("focusLeftPage" + n));
        m_Button->SetFocusRight(GetInstanceProperty("focusRightPage" + n));
        m_Button->SetFocusUp(GetInstanceProperty("focusUpPage" + n));
        m_Button->SetFocusDown(GetInstanceProperty("focusDownPage" + n));
    }
}
