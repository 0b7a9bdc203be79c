#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/UI/Buttons/IUiButtonResponder.h"

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class BufferedKeyboardInput;
    class InputAction;
    class InputHelper;
    class UiScreenManager;

    // Rebinds one slot of an input action: a press shows the help screen
    // and takes the next key, joystick button or axis movement once the
    // screen has arrived; Delete or Backspace on the focused button clears
    // the slot.
    class UiControlsKeyButton : public BehaviourComponent<InstanceEntity>, public IUiButtonResponder
    {
    public:
        static constexpr int32_t UpdateOrder = 2000;

        UiControlsKeyButton(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        using IUiButtonResponder::OnButtonActivated;
        void OnButtonActivated() override;

        bool IsCapturing() const { return m_Capturing; }

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);
        bool KeyWentDown(int32_t key) const;

        UiScreenManager* m_Manager = nullptr;
        LevelLayoutEntity* m_HelpScreen = nullptr;
        InputHelper* m_Input = nullptr;
        BufferedKeyboardInput* m_Keyboard = nullptr;
        InputAction* m_Action = nullptr;
        int32_t m_Index = 0;
        bool m_Capturing = false;
    };
}
