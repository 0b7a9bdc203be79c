#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/UI/IUiScreenObserver.h"

namespace App
{
    // While its screen is shown the platform's menu or back action means
    // "exit": switched on when the screen has finished showing and off when
    // it has finished hiding.
    class UiScreenMenuIsExit : public BehaviourComponent<LevelLayoutEntity>, public IUiScreenObserver
    {
    public:
        UiScreenMenuIsExit(Runtime* runtime, LevelLayoutEntity* owner, SharedBehaviourData* data);

        void OnScreenDidShow() override;
        void OnScreenDidHide() override;

    private:
        void SetMenuIsExit(bool isExit) const;
    };
}
