/*
 * Button behaviour that asks the edge container of its owner's screen to slide, with the integer
 * "move" property picking the side when the button is activated.
 */
#include "Framework/UI/Edge/UiEdgeScreenMoveButton.h"

#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Edge/FindEdgeContainer.h"

namespace App
{
    UiEdgeScreenMoveButton::UiEdgeScreenMoveButton(Runtime* runtime, InstanceEntity* owner,
                                                   SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiEdgeScreenMoveButton::Activate()
    {
        m_Container = FindEdgeContainer(GetOwner());
        m_Move = GetIntProperty("move", 0);
    }

    void UiEdgeScreenMoveButton::OnButtonActivated()
    {
        if (m_Container)
            m_Container->Move(static_cast<float>(m_Move));
    }
}
