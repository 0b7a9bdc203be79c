/*
 * Ties one toggle-driven tab to its controller and its screen. The screen is looked up once, in a
 * deferred activation. Turning the tab on asks the screen manager to switch to that screen and has
 * the controller select this tab's index.
 */
#include "Framework/UI/Tabs/UiTabButtonBehaviour.h"

#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Tabs/UiTabController.h"
#include "Framework/UI/UiScreenBehaviour.h"
#include "Framework/UI/UiScreenManager.h"

namespace App
{
    UiTabButtonBehaviour::UiTabButtonBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiTabButtonBehaviour::Activate()
    {
        LevelLayoutEntity* layout = GetLayerProperty<LevelLayoutEntity>("screen");
        m_Screen = layout ? layout->FindComponent<UiScreenBehaviour>() : nullptr;
    }

    void UiTabButtonBehaviour::SetController(UiTabController* controller, int32_t index)
    {
        m_Controller = controller;
        m_Index = index;
    }

    void UiTabButtonBehaviour::SetOn(bool on)
    {
        // m_Busy ends the nested SetOn(true) that SelectTab makes on this same tab; m_On is
        // already true by then.
        if (m_Busy)
            return;
        m_On = on;
        if (!on || !m_Controller)
            return;
        UiScreenManager* manager = m_Controller->GetManager();
        // No switch is asked for when the tab's screen is already the manager's screen 0.
        if (m_Screen && manager && m_Screen->GetOwner() != manager->GetScreen(0))
            manager->SwitchTab(m_Screen->GetOwner(), -1);
        m_Busy = true;
        m_Controller->SelectTab(m_Index);
        m_Busy = false;
    }
}
