#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class AnimationInstance;
    class IMultiPageController;

    // One dot of a page indicator: "on" while the target page is its
    // "page", "off" otherwise; it switches as soon as the target changes.
    class UiPageIndicator : public BehaviourComponent<InstanceEntity>
    {
    public:
        UiPageIndicator(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);

        IMultiPageController* m_Controller = nullptr;
        int32_t m_Page = 999;
        AnimationInstance* m_Off = nullptr;
        AnimationInstance* m_On = nullptr;
    };
}
