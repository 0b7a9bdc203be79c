#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class UiAnalogueMultiPageController;

    // Moves its object against the analogue scroll position of its layout,
    // so content laid out along the axis scrolls with the drag.
    class UiAnaloguePageTransform : public BehaviourComponent<InstanceEntity>
    {
    public:
        static constexpr int32_t UpdateOrder = -4;

        UiAnaloguePageTransform(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);

        UiAnalogueMultiPageController* m_Controller = nullptr;
        float m_BaseX = 0.0f;
    };
}
