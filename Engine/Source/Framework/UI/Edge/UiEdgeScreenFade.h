#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class UiEdgeScreenContainer;

    // Fades an object of the container's screen out as a panel opens: fully
    // shown while closed, gone when a panel is fully open.
    class UiEdgeScreenFade : public BehaviourComponent<InstanceEntity>
    {
    public:
        // After the container at 0, so it sees the offset of the same frame.
        static constexpr int32_t UpdateOrder = 1;

        UiEdgeScreenFade(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);

        UiEdgeScreenContainer* m_Container = nullptr;
    };
}
