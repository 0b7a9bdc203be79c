/*
 * Pushes the named screen on a press. Because "screen" is read, the base drops presses when it is
 * missing or refused, so GetScreen is never null here.
 */
#include "Framework/UI/Navigation/UiScreenPushBehaviour.h"

#include "Framework/UI/UiScreenManager.h"

namespace App
{
    UiScreenPushBehaviour::UiScreenPushBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : UiScreenNavigationBehaviour(runtime, owner, data, ReadsScreen | ReadsAnimate)
    {
    }

    void UiScreenPushBehaviour::MakeRequest(UiScreenManager& manager)
    {
        manager.Push(GetScreen(), GetAnimate());
    }
}
