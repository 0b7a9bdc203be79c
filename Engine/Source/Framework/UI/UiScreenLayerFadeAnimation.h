#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/UI/IUiScreenLayerAnimation.h"

namespace App
{
    // Fades its layer in as its screen shows (alpha 0 to 1 with the
    // progress) and out as it hides. A hide ends at alpha 0, so the layer
    // stays transparent until a show sets it again.
    class UiScreenLayerFadeAnimation : public BehaviourComponent<LevelLayerEntity>, public IUiScreenLayerAnimation
    {
    public:
        UiScreenLayerFadeAnimation(Runtime* runtime, LevelLayerEntity* owner, SharedBehaviourData* data);

        void BeginShow() override;
        void UpdateShow(float& progress) override;
        void EndShow() override;
        void BeginHide() override;
        void UpdateHide(float& progress) override;
        void EndHide() override;
    };
}
