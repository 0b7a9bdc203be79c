#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/UI/IUiScreenLayerAnimation.h"
#include "Framework/UI/UiScreenMoveAmount.h"

namespace App
{
    // Slides a whole screen layout in from "moveX", "moveY" as it shows and
    // back out as it hides; both axes of the layout's offset are written.
    class UiScreenLayoutMoveAnimation : public BehaviourComponent<LevelLayoutEntity>, public IUiScreenLayerAnimation
    {
    public:
        UiScreenLayoutMoveAnimation(Runtime* runtime, LevelLayoutEntity* owner, SharedBehaviourData* data);

        b2Vec2 GetMoveOffset() const;

        void BeginShow() override;
        void UpdateShow(float& progress) override;
        void EndShow() override;
        void BeginHide() override;
        void UpdateHide(float& progress) override;
        void EndHide() override;

    private:
        UiScreenMoveAmount m_Amount;
    };
}
