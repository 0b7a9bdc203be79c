/*
 * Fades its layer's alpha with the transition progress. A show runs from 0 through progress to 1,
 * and a hide from 1 through one minus progress to 0. Example: progress 0.4 gives alpha 0.4 while
 * showing and 0.6 while hiding. Begin and End set the end values outright, so each show or hide
 * starts and stops exactly there.
 */
#include "Framework/UI/UiScreenLayerFadeAnimation.h"

#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    UiScreenLayerFadeAnimation::UiScreenLayerFadeAnimation(Runtime* runtime, LevelLayerEntity* owner,
                                                           SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        // Nothing to set up; activated like every behaviour all the same.
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([] {}, GetIntProperty("activatePriority", 0));
    }

    void UiScreenLayerFadeAnimation::BeginShow() { GetOwner()->SetAlpha(0.0f); }
    void UiScreenLayerFadeAnimation::UpdateShow(float& progress) { GetOwner()->SetAlpha(progress); }
    void UiScreenLayerFadeAnimation::EndShow() { GetOwner()->SetAlpha(1.0f); }
    void UiScreenLayerFadeAnimation::BeginHide() { GetOwner()->SetAlpha(1.0f); }
    void UiScreenLayerFadeAnimation::UpdateHide(float& progress) { GetOwner()->SetAlpha(1.0f - progress); }
    void UiScreenLayerFadeAnimation::EndHide() { GetOwner()->SetAlpha(0.0f); }
}
