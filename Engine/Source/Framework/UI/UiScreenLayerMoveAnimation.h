#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/UI/IUiScreenLayerAnimation.h"
#include "Framework/UI/UiScreenMoveAmount.h"

#include <string>

namespace App
{
    // Slides its layer in from "moveX", "moveY" as its screen shows and back
    // out as it hides, writing only the axes that move (another behaviour
    // may scroll the other one), and plays "onEndSound" when a show ends.
    class UiScreenLayerMoveAnimation : public BehaviourComponent<LevelLayerEntity>, public IUiScreenLayerAnimation
    {
    public:
        UiScreenLayerMoveAnimation(Runtime* runtime, LevelLayerEntity* owner, SharedBehaviourData* data);

        b2Vec2 GetMoveOffset() const;
        void ApplyOffset(const b2Vec2& point);

        void BeginShow() override;
        void UpdateShow(float& progress) override;
        void EndShow() override;
        void BeginHide() override;
        void UpdateHide(float& progress) override;
        void EndHide() override;

    private:
        void Activate();

        UiScreenMoveAmount m_Amount;
        std::string m_OnEndSound;
    };
}
