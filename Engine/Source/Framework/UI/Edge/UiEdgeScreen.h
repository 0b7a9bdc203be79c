#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/UI/Edge/IUiEdgeScreenObserver.h"

namespace App
{
    class InputHelper;

    // An edge panel's layout: hidden and frozen until its container opens
    // it; takes the focus once fully open and drops it as it starts to
    // close.
    class UiEdgeScreen : public BehaviourComponent<LevelLayoutEntity>, public IUiEdgeScreenObserver
    {
    public:
        UiEdgeScreen(Runtime* runtime, LevelLayoutEntity* owner, SharedBehaviourData* data);

        void OnEdgeScreenDidShow() override;
        void OnEdgeScreenWillHide() override;

    private:
        void Activate();

        InputHelper* m_Input = nullptr;
        InstanceEntity* m_InitialFocus = nullptr;
    };
}
