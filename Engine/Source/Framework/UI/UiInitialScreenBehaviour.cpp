#include "Framework/UI/UiInitialScreenBehaviour.h"

#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/UiScreenManager.h"
#include "ZLog/Log.h"
#include "ZUtil/DataPath.h"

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
        {
            manager->SetInitialScreen(screen);
            return;
        }
        // The level would start on its bare backdrop, on which nothing answers.
        const PropertySet::Value* given = GetProperties()->Find("screen");
        ZLog::Log::GetInstance()->Write(
            ZLog::LOG_WARNING, "",
            "The initial screen of " + GetProperties()->DescribeOwner() +
                (given ? " gives \"screen\" as \"" + ZUtil::ShowDataName(given->text) + "\", which names no layout"
                       : " has no \"screen\"") +
                "; no screen is shown.");
    }
}
