/*
 * Ends the program when the button on the same object completes a press. The press goes through
 * the runtime's application to its platform support, and a missing application or platform makes
 * it do nothing.
 */
#include "Framework/UI/Actions/UiExitGameBehaviour.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "ZEngine/Application.h"
#include "ZEngine/IPlatformSupport.h"

namespace App
{
    UiExitGameBehaviour::UiExitGameBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data)
    {
        // Its activation has nothing to do.
    }

    void UiExitGameBehaviour::OnButtonActivated()
    {
        // GetRuntime is used without a check, so the behaviour needs a runtime.
        ZEngine::Application* application = GetRuntime()->GetApplication();
        if (ZEngine::IPlatformSupport* platform = application ? application->GetPlatformSupport() : nullptr)
            platform->ExitApplication();
    }
}
