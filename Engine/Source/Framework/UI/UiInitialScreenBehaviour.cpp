#include "Framework/UI/UiInitialScreenBehaviour.h"

#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/UiScreenManager.h"

namespace App
{
    UiInitialScreenBehaviour::UiInitialScreenBehaviour(Runtime* runtime, LevelLayoutEntity* owner,
                                                       SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiInitialScreenBehaviour::Activate()
    {
        auto* level = dynamic_cast<LevelRuntime*>(GetRuntime());
        UiScreenManager* manager = level ? level->GetComponent<UiScreenManager>() : nullptr;
        if (!manager)
            return;
        if (LevelLayoutEntity* screen = level->FindEntity<LevelLayoutEntity>(GetEntityIdProperty("screen")))
            manager->SetInitialScreen(screen);
    }
}
