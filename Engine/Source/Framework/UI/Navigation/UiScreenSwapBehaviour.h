#pragma once
#include "Framework/UI/Navigation/UiScreenNavigationBehaviour.h"

namespace App
{
    // Replaces the top screen (exactly one) with the screen "screen" names,
    // with the transition "animate" names.
    class UiScreenSwapBehaviour : public UiScreenNavigationBehaviour
    {
    public:
        UiScreenSwapBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

    protected:
        void MakeRequest(UiScreenManager& manager) override;
    };
}
