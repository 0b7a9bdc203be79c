#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/UI/Buttons/IUiButtonResponder.h"

namespace App
{
    class InstanceEntity;

    // The quit button ("UiExitGameBehaviour", on objects): a press asks the
    // platform to end the program, which on the desktop keeps what was
    // stored and ends the process at once.
    class UiExitGameBehaviour : public BehaviourComponent<InstanceEntity>, public IUiButtonResponder
    {
    public:
        UiExitGameBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        void OnButtonActivated() override;
    };
}
