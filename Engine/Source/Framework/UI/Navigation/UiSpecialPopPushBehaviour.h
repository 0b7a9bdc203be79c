#pragma once
#include "Framework/UI/Navigation/UiScreenNavigationBehaviour.h"

namespace App
{
    // Pops the top screen without animation, then pushes the screen "screen"
    // names with the forward swipe, whatever "animate" says.
    class UiSpecialPopPushBehaviour : public UiScreenNavigationBehaviour
    {
    public:
        UiSpecialPopPushBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

    protected:
        void MakeRequest(UiScreenManager& manager) override;
    };
}
