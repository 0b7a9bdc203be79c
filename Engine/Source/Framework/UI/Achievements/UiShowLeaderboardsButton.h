#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/UI/Buttons/IUiButtonResponder.h"

#include <string>

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class UiButtonBase;

    // Opens one leaderboard ("leaderboardName") of the achievement service. With "hideOnLogOut" the
    // button is disabled while the service is neither available nor signed
    // in.
    class UiShowLeaderboardsButton : public BehaviourComponent<InstanceEntity>, public IUiButtonResponder
    {
    public:
        UiShowLeaderboardsButton(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        using IUiButtonResponder::OnButtonActivated;
        void OnButtonActivated() override;

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);

        UiButtonBase* m_Button = nullptr;
        bool m_HideOnLogOut = false;
        std::string m_LeaderboardName;
    };
}
