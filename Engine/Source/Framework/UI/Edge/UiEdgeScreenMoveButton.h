#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/UI/Buttons/IUiButtonResponder.h"

namespace App
{
    class UiEdgeScreenContainer;

    // A button of the container's screen that opens the left panel ("move"
    // below 0), the right one (above 0) or closes them (0).
    class UiEdgeScreenMoveButton : public BehaviourComponent<InstanceEntity>, public IUiButtonResponder
    {
    public:
        UiEdgeScreenMoveButton(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        using IUiButtonResponder::OnButtonActivated;
        void OnButtonActivated() override;

    private:
        void Activate();

        UiEdgeScreenContainer* m_Container = nullptr;
        int32_t m_Move = 0;
    };
}
