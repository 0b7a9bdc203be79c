#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/UI/Toggles/IUiToggleButtonResponder.h"

namespace App
{
    class UiScreenBehaviour;
    class UiTabController;

    // One tab of a tab bar, answering for its toggle button: it is on while
    // its controller says so, and turning it on replaces the screen stack by
    // its screen. Pressing the tab that is on keeps it on.
    class UiTabButtonBehaviour : public BehaviourComponent<InstanceEntity>, public IUiToggleButtonResponder
    {
    public:
        UiTabButtonBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        bool IsOn() override { return m_On; }
        void OnToggledOn() override { SetOn(true); }
        void OnToggledOff() override { SetOn(true); }

        void SetController(UiTabController* controller, int32_t index);
        void SetOn(bool on);

    private:
        void Activate();

        UiScreenBehaviour* m_Screen = nullptr;
        UiTabController* m_Controller = nullptr;
        int32_t m_Index = 0;
        bool m_On = false;
        // Set while this tab asks the controller to select it, which calls
        // back into SetOn.
        bool m_Busy = false;
    };
}
