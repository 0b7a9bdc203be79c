#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/UI/IUiScreenObserver.h"

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class UiScreenManager;

    // Base of object behaviours that keep what they show up to date:
    // Refresh runs once when the screen starts to show and then every
    // update while the object is active and the screens are at rest.
    // Abstract: a subclass registers under its own name.
    class SimpleRefreshBehaviour : public BehaviourComponent<InstanceEntity>, public IUiScreenObserver
    {
    public:
        void OnScreenWillShow() override { Refresh(); }

    protected:
        SimpleRefreshBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        virtual void Refresh() = 0;

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);

        UiScreenManager* m_ScreenManager = nullptr;
    };
}
