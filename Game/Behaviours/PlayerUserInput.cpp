/*
 * Answers the player's input questions from the runtime's InputHelper actions, which are looked up
 * by a deferred call queued in the constructor when the runtime is a LevelRuntime. Until that call
 * runs, or in any other runtime, m_Actions stays null and every action query returns 0 or false.
 * Only WasExitPressed reads the keyboard directly.
 */
#include "Game/Behaviours/PlayerUserInput.h"

#include "Framework/Behaviours/InputHelper.h"
#include "Framework/Input/BufferedKeyboardInput.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "ZEngine/Input/InputCodes.h"

namespace App
{
    PlayerUserInput::PlayerUserInput(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data)
    {
        // The dynamic_cast yields null for other runtimes, so no lookup is queued and the actions
        // stay unread.
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([this] { Activate(); }, 0);
    }

    void PlayerUserInput::Activate() { m_Actions = GetOwner()->GetRuntime()->GetComponent<InputHelper>(); }

    int32_t PlayerUserInput::GetHorizontalDirection()
    {
        if (!m_Actions)
            return 0;
        if (m_Actions->GetRight()->IsDown())
            return 1;
        return m_Actions->GetLeft()->IsDown() ? -1 : 0;
    }

    bool PlayerUserInput::IsJumpHeld() { return m_Actions && m_Actions->GetUp()->IsDown(); }
    bool PlayerUserInput::WasActionPressed() { return m_Actions && m_Actions->GetAccept()->WasPressed(); }
    bool PlayerUserInput::WasRestartPressed() { return m_Actions && m_Actions->GetButton2()->WasPressed(); }

    bool PlayerUserInput::WasExitPressed()
    {
        BufferedKeyboardInput* keyboard = GetOwner()->GetRuntime()->GetKeyboardInput();
        return keyboard && keyboard->GetKey(ZEngine::Keys::Escape).WasPressed();
    }
}
