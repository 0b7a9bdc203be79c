#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/UI/Buttons/IUiButtonResponder.h"

namespace App
{
    class IMultiPageController;

    // A previous- or next-page button: a press moves the target page by
    // "move"; the button hides itself whenever that step would leave the
    // controller's range.
    class UiPageButton : public BehaviourComponent<InstanceEntity>, public IUiButtonResponder
    {
    public:
        UiPageButton(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        using IUiButtonResponder::OnButtonActivated;
        void OnButtonActivated() override;

    private:
        void Activate();
        void OnPageChanged(float value);

        IMultiPageController* m_Controller = nullptr;
        int32_t m_Move = 0;
    };
}
