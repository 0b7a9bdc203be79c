#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"

namespace ZUtil
{
    class TimeStep;
}

namespace App
{

    // Keeps its object exactly over what its layer's camera shows: every
    // frame, also while paused, the object moves to the centre of the view
    // and its (unscaled) half size becomes half the view's, on x ("fitX"),
    // y ("fitY") or both. Runs after the physics world, so camera moves of
    // the same frame are followed.
    class FitScreenBehaviour : public BehaviourComponent<InstanceEntity>
    {
    public:
        static constexpr int32_t UpdateOrder = 2000;

        FitScreenBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);

        bool m_FitX = true;
        bool m_FitY = true;
    };
}
