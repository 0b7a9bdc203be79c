#pragma once
#include "Framework/UI/Navigation/UiScreenNavigationBehaviour.h"

namespace App
{
    // Pushes the screen "screen" names, with the transition "animate" names.
    class UiScreenPushBehaviour : public UiScreenNavigationBehaviour
    {
    public:
        UiScreenPushBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

    protected:
        void MakeRequest(UiScreenManager& manager) override;
    };
}
