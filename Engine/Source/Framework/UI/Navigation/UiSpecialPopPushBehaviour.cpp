/*
 * Pops, then pushes the named screen, on a press. "animate" is never read, so GetAnimate stays 1,
 * and it is not passed to the manager anyway.
 */
#include "Framework/UI/Navigation/UiSpecialPopPushBehaviour.h"

#include "Framework/UI/UiScreenManager.h"

namespace App
{
    UiSpecialPopPushBehaviour::UiSpecialPopPushBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : UiScreenNavigationBehaviour(runtime, owner, data, ReadsScreen)
    {
    }

    void UiSpecialPopPushBehaviour::MakeRequest(UiScreenManager& manager)
    {
        manager.SpecialPopPush(GetScreen());
    }
}
