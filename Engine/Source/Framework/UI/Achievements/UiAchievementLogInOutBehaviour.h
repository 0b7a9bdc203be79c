#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/UI/Buttons/IUiButtonResponder.h"

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class UiButtonBase;

    // Signs the player in or out of the achievement service; keeps its
    // button enabled only while the service is available and its caption
    // at "SIGN_IN" or "SIGN_OUT".
    class UiAchievementLogInOutBehaviour : public BehaviourComponent<InstanceEntity>, public IUiButtonResponder
    {
    public:
        UiAchievementLogInOutBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        using IUiButtonResponder::OnButtonActivated;
        void OnButtonActivated() override;

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);

        UiButtonBase* m_Button = nullptr;
        InstanceEntity* m_Caption = nullptr;
    };
}
