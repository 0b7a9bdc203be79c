#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Game/Behaviours/IPlayerInput.h"

namespace App
{
    class InputHelper;

    // "PlayerUserInput": the user drives the character through the level's
    // named input actions ("left", "right", "up" to jump, "accept" to grab
    // or throw, "button2" to restart) and leaves the level with Escape, read
    // from the keyboard itself so that it works in a level without actions.
    // The actions are read when asked: a key pressed before a frame counts
    // in that frame's physics sub-steps.
    class PlayerUserInput : public BehaviourComponent<InstanceEntity>, public IPlayerInput
    {
    public:
        PlayerUserInput(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        // Right wins when both are held.
        int32_t GetHorizontalDirection() override;
        bool IsJumpHeld() override;
        bool WasActionPressed() override;
        bool WasRestartPressed() override;
        bool WasExitPressed() override;

    private:
        void Activate();

        InputHelper* m_Actions = nullptr;
    };
}
