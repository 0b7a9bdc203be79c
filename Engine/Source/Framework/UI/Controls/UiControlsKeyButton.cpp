#include "Framework/UI/Controls/UiControlsKeyButton.h"

#include "Framework/Behaviours/InputAction.h"
#include "Framework/Behaviours/InputHelper.h"
#include "Framework/Input/BufferedKeyboardInput.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/UI/Controls/ControlsKeySlot.h"
#include "Framework/UI/UiScreenManager.h"
#include "ZEngine/Input/InputCodes.h"

namespace App
{
    UiControlsKeyButton::UiControlsKeyButton(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiControlsKeyButton::Activate()
    {
        LevelRuntime* level = GetOwner()->GetRuntime();
        m_Manager = level->GetComponent<UiScreenManager>();
        m_HelpScreen = GetLayerProperty<LevelLayoutEntity>("helpScreen");
        m_Input = level->GetComponent<InputHelper>();
        ProjectRuntime* project = level->GetProjectRuntime();
        m_Keyboard = project ? project->GetKeyboardInput() : nullptr;
        if (m_Input)
        {
            m_Action = m_Input->FindAction(GetStringProperty("key", ""));
            if (m_Action)
                m_Index = ReadControlsKeyIndex(*GetProperties(), *m_Action);
        }
        level->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, UpdateOrder, false,
                                 static_cast<uint32_t>(GetIntProperty("updateMask", 1)));
    }

    void UiControlsKeyButton::OnButtonActivated()
    {
        if (!m_Input || !m_Action)
            return;
        m_Capturing = true;
        m_Action->BeginCapture();
        if (m_HelpScreen && m_Manager)
            m_Manager->Push(m_HelpScreen, -1);
    }

    bool UiControlsKeyButton::KeyWentDown(int32_t key) const
    {
        return m_Keyboard && m_Keyboard->GetKey(key).WasPressed();
    }

    void UiControlsKeyButton::Update(const ZUtil::TimeStep&)
    {
        if (!m_Input || !m_Action)
            return;
        if (!m_Capturing)
        {
            // Both keys need the focus: otherwise every controls button on
            // the screen would clear (and save) its slot at once. A button
            // that names no slot has nothing to clear.
            if (m_Action->IsSlot(m_Index) && m_Input->GetActiveFocus() == GetOwner() &&
                (KeyWentDown(ZEngine::Keys::Delete) || KeyWentDown(ZEngine::Keys::Backspace)))
                m_Action->ClearBinding(m_Index);
            return;
        }
        // The key that ends the capture is taken only once the help screen
        // has arrived; without a manager there is nothing to wait for. A
        // button that names no slot finishes here and binds nothing.
        if (m_Manager && !m_Manager->IsIdle())
            return;
        if (!m_Action->CaptureBinding(m_Index))
            return;
        m_Capturing = false;
        if (m_HelpScreen && m_Manager && m_Manager->GetScreen(0) == m_HelpScreen)
            m_Manager->Pop(-1);
    }
}
