/*
 * Slides two screens side by side across the view. Start resets the clock, picks a signed travel
 * distance, makes both screens visible at their starting offsets and tells their listeners the
 * transition began. Each Update moves both screens by the same eased amount. Finish parks the
 * outgoing screen hidden at offset 0 and settles the incoming one at 0. It sends the finished
 * notifications before each screen's closing step.
 */
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/UI/Transitions/ScreenTransition.h"
#include "Framework/UI/UiEasing.h"

#include <algorithm>

namespace App
{
    void SwipeAnimation::Start(LevelRuntime* runtime, LevelLayoutEntity* outgoing, LevelLayoutEntity* incoming)
    {
        m_Runtime = runtime;
        m_Outgoing = outgoing;
        m_Incoming = incoming;
        m_Elapsed = 0.0f;
        // Both screens travel the wider one's width, so they stay side by side.
        m_Distance = std::max(ScreenTransitions::ViewWidth(outgoing), ScreenTransitions::ViewWidth(incoming));
        // Only the sign of the direction counts: 3 acts like 1, and 0 makes the distance 0 so
        // nothing moves. Example: widths 800 and 1024 with direction -1 give -1024.
        m_Distance *= m_Direction > 0 ? 1.0f : m_Direction < 0 ? -1.0f : 0.0f;
        if (m_Outgoing)
        {
            // Shown again at rest, because the manager's will-hide has hidden it and it must stay
            // on view while it moves out.
            ScreenTransitions::SetShown(m_Outgoing, true, b2Vec2(0.0f, 0.0f));
            ScreenTransitions::TellListeners(runtime, m_Outgoing, &IUiScreenTransitionListener::OnTransitionOutStarted);
        }
        if (m_Incoming)
        {
            ScreenTransitions::SetShown(m_Incoming, true, b2Vec2(m_Distance, 0.0f));
            ScreenTransitions::TellListeners(runtime, m_Incoming, &IUiScreenTransitionListener::OnTransitionInStarted);
        }
    }

    bool SwipeAnimation::Update(const ZUtil::TimeStep& step)
    {
        const bool done = Advance(step);
        // Advance runs first, so the last step reaches progress 1, where d equals the distance
        // exactly and the incoming screen lands on 0.
        const float d = UiEasing::EaseOutBetween(0.0f, m_Distance, GetProgress());
        if (m_Outgoing)
            m_Outgoing->SetOffset(b2Vec2(-d, 0.0f));
        if (m_Incoming)
            m_Incoming->SetOffset(b2Vec2(m_Distance - d, 0.0f));
        return done;
    }

    void SwipeAnimation::Finish()
    {
        if (m_Outgoing)
        {
            ScreenTransitions::SetShown(m_Outgoing, false, b2Vec2(0.0f, 0.0f));
            ScreenTransitions::TellListeners(m_Runtime, m_Outgoing,
                                             &IUiScreenTransitionListener::OnTransitionOutFinished);
            ScreenTransitions::DidHide(m_Outgoing);
        }
        if (m_Incoming)
        {
            ScreenTransitions::SetShown(m_Incoming, true, b2Vec2(0.0f, 0.0f));
            ScreenTransitions::TellListeners(m_Runtime, m_Incoming, &IUiScreenTransitionListener::OnTransitionInFinished);
            ScreenTransitions::DidShow(m_Incoming);
        }
    }
}
