/*
 * Pops the top screen on a press. It reads only "animate" and "modal", never "screen", so the base
 * never drops its presses for a missing screen.
 */
#include "Framework/UI/Navigation/UiScreenPopBehaviour.h"

#include "Framework/UI/UiScreenManager.h"

namespace App
{
    UiScreenPopBehaviour::UiScreenPopBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : UiScreenNavigationBehaviour(runtime, owner, data, ReadsAnimate | ReadsModal)
    {
    }

    void UiScreenPopBehaviour::MakeRequest(UiScreenManager& manager)
    {
        // A modal pop takes no transition, so "animate" is read but has no effect while "modal" is
        // set.
        if (IsModal())
            manager.PopModal();
        else
            manager.Pop(GetAnimate());
    }
}
