#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class InputAction;

    // Shows, in its object's text, the name of one binding slot of one
    // input action ("None" when empty), so a change shows the next frame.
    class UiControlsKeyBehaviour : public BehaviourComponent<InstanceEntity>
    {
    public:
        static constexpr int32_t UpdateOrder = 2000;

        UiControlsKeyBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);

        InputAction* m_Action = nullptr;
        int32_t m_Index = 0;
    };
}
