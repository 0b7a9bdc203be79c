#pragma once
#include "Framework/UI/Navigation/UiScreenNavigationBehaviour.h"

namespace App
{
    // Pops the top screen with the transition "animate" names, or with the
    // modal dismissal when "modal" is set.
    class UiScreenPopBehaviour : public UiScreenNavigationBehaviour
    {
    public:
        UiScreenPopBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

    protected:
        void MakeRequest(UiScreenManager& manager) override;
    };
}
