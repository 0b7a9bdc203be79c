/*
 * Behaviour of a side panel's layout: once activated it starts hidden and paused, gives the focus
 * to its initialFocus object when the container reports the panel fully open, and clears focus
 * inside the layout as the panel starts to leave.
 */
#include "Framework/UI/Edge/UiEdgeScreen.h"

#include "Framework/Behaviours/InputHelper.h"
#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    UiEdgeScreen::UiEdgeScreen(Runtime* runtime, LevelLayoutEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiEdgeScreen::Activate()
    {
        m_Input = GetOwner()->GetRuntime()->GetComponent<InputHelper>();
        m_InitialFocus = GetInstanceProperty("initialFocus");
        GetOwner()->SetVisible(false);
        GetOwner()->SetPaused(true);
    }

    void UiEdgeScreen::OnEdgeScreenDidShow()
    {
        // Either may be null, with no InputHelper on the level or no initialFocus set, and then
        // the focus is left alone.
        if (m_Input && m_InitialFocus)
            m_Input->SetFocus(m_InitialFocus);
    }

    void UiEdgeScreen::OnEdgeScreenWillHide()
    {
        if (m_Input)
            m_Input->ClearFocusInLayout(GetOwner());
    }
}
