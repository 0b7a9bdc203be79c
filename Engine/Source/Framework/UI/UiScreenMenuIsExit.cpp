/*
 * Ties the platform's menu-is-exit setting to a UI screen's visibility: the observer callback for
 * a finished show passes true and the one for a finished hide passes false.
 */
#include "Framework/UI/UiScreenMenuIsExit.h"

#include "Framework/Runtime/LevelRuntime.h"
#include "ZEngine/Application.h"
#include "ZEngine/IPlatformSupport.h"

namespace App
{
    UiScreenMenuIsExit::UiScreenMenuIsExit(Runtime* runtime, LevelLayoutEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        // Nothing to set up; this behaviour has no activation order of its own.
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([] {}, 0);
    }

    void UiScreenMenuIsExit::OnScreenDidShow() { SetMenuIsExit(true); }
    void UiScreenMenuIsExit::OnScreenDidHide() { SetMenuIsExit(false); }

    void UiScreenMenuIsExit::SetMenuIsExit(bool isExit) const
    {
        ZEngine::Application* application = GetApplication();
        // With no application or no platform support the flag is dropped, and nothing keeps it for
        // a later call.
        if (ZEngine::IPlatformSupport* platform = application ? application->GetPlatformSupport() : nullptr)
            platform->SetMenuIsExit(isExit);
    }
}
