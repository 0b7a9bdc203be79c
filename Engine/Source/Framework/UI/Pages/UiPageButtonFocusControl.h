#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class IMultiPageController;
    class UiButtonBase;

    // Rewires a button's focus neighbours whenever the (rounded) target page
    // changes, from "focusLeftPage<N>", "focusRightPage<N>", "focusUpPage<N>"
    // and "focusDownPage<N>", so one button leads to different objects on
    // different pages.
    class UiPageButtonFocusControl : public BehaviourComponent<InstanceEntity>
    {
    public:
        static constexpr int32_t UpdateOrder = -4;

        UiPageButtonFocusControl(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);

        IMultiPageController* m_Controller = nullptr;
        UiButtonBase* m_Button = nullptr;
        int32_t m_LastPage = -999;
    };
}
