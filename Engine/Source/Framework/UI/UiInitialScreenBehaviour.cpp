/*
 * Hands the level's screen manager its first screen once activation runs through the runtime's
 * deferred calls, ordered by "activatePriority". When the level has no manager, nothing happens.
 * When "screen" finds no layout, a warning is logged instead.
 */
#include "Framework/UI/UiInitialScreenBehaviour.h"

#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/UiScreenManager.h"
#include "ZLog/Log.h"

namespace App
{
    UiInitialScreenBehaviour::UiInitialScreenBehaviour(Runtime* runtime, LevelLayoutEntity* owner,
                                                       SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        // Outside a level runtime no activation is queued, so the behaviour stays inert.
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
        const PropertySet& properties = *GetProperties();
        // The ", which names no layout" part appears only when the property is present, telling an
        // unset property apart from one that resolves to nothing.
        ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                        "The initial screen of " + properties.DescribeOwner() + " " +
                                            properties.DescribeGiven("screen") +
                                            (properties.Find("screen") ? ", which names no layout" : "") +
                                            "; no screen is shown.");
    }
}
