/*
 * Swaps the named screen in on a press. Because "screen" is read, the base drops presses when it
 * is missing or refused, so GetScreen is never null here.
 */
#include "Framework/UI/Navigation/UiScreenSwapBehaviour.h"

#include "Framework/UI/UiScreenManager.h"

namespace App
{
    UiScreenSwapBehaviour::UiScreenSwapBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : UiScreenNavigationBehaviour(runtime, owner, data, ReadsScreen | ReadsAnimate)
    {
    }

    void UiScreenSwapBehaviour::MakeRequest(UiScreenManager& manager)
    {
        manager.Swap(GetScreen(), GetAnimate(), 1);
    }
}
