/*
 * Slides a modal screen vertically. The present animation moves only the incoming layout from an
 * offset of -height to 0 with ease-out. The dismiss animation moves only the outgoing layout from
 * 0 to -height with ease-in, then hides it. The other layout is never touched, and a null screen
 * leaves only the clock running.
 */
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/UI/Transitions/ScreenTransition.h"
#include "Framework/UI/UiEasing.h"

#include <algorithm>

namespace App
{
    void ModalPresentAnimation::Start(LevelRuntime* runtime, LevelLayoutEntity* outgoing, LevelLayoutEntity* incoming)
    {
        m_Runtime = runtime;
        m_Screen = incoming;
        m_Elapsed = 0.0f;
        // The larger of the two view heights is used: with 600 and 800, the slide spans 800.
        m_Height = std::max(ScreenTransitions::ViewHeight(outgoing), ScreenTransitions::ViewHeight(incoming));
        if (m_Screen)
        {
            ScreenTransitions::SetShown(m_Screen, true, b2Vec2(0.0f, -m_Height));
            ScreenTransitions::TellListeners(runtime, m_Screen, &IUiScreenTransitionListener::OnTransitionInStarted);
        }
    }

    bool ModalPresentAnimation::Update(const ZUtil::TimeStep& step)
    {
        const bool done = Advance(step);
        if (m_Screen)
            m_Screen->SetOffset(b2Vec2(0.0f, UiEasing::EaseOutBetween(-m_Height, 0.0f, GetProgress())));
        return done;
    }

    void ModalPresentAnimation::Finish()
    {
        if (!m_Screen)
            return;
        ScreenTransitions::SetShown(m_Screen, true, b2Vec2(0.0f, 0.0f));
        ScreenTransitions::TellListeners(m_Runtime, m_Screen, &IUiScreenTransitionListener::OnTransitionInFinished);
        ScreenTransitions::DidShow(m_Screen);
    }

    void ModalDismissAnimation::Start(LevelRuntime* runtime, LevelLayoutEntity* outgoing, LevelLayoutEntity* incoming)
    {
        m_Runtime = runtime;
        m_Screen = outgoing;
        m_Elapsed = 0.0f;
        m_Height = std::max(ScreenTransitions::ViewHeight(incoming), ScreenTransitions::ViewHeight(outgoing));
        if (m_Screen)
        {
            ScreenTransitions::SetShown(m_Screen, true, b2Vec2(0.0f, 0.0f));
            ScreenTransitions::TellListeners(runtime, m_Screen, &IUiScreenTransitionListener::OnTransitionOutStarted);
        }
    }

    bool ModalDismissAnimation::Update(const ZUtil::TimeStep& step)
    {
        const bool done = Advance(step);
        if (m_Screen)
            m_Screen->SetOffset(b2Vec2(0.0f, UiEasing::EaseInBetween(0.0f, -m_Height, GetProgress())));
        return done;
    }

    void ModalDismissAnimation::Finish()
    {
        if (!m_Screen)
            return;
        // The offset goes back to 0 as the screen is hidden.
        ScreenTransitions::SetShown(m_Screen, false, b2Vec2(0.0f, 0.0f));
        ScreenTransitions::TellListeners(m_Runtime, m_Screen, &IUiScreenTransitionListener::OnTransitionOutFinished);
        ScreenTransitions::DidHide(m_Screen);
    }
}
