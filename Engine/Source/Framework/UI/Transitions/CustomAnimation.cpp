/*
 * Drives a screen change by the layers' own animations. Start gathers the outgoing layout's hide
 * animations and the incoming layout's show animations, stretches the duration to the longest of
 * them and begins them all. Update feeds them a shared progress that any of them may push ahead.
 * Finish ends them and settles visibility. Transition listeners on each layout hear the start and
 * the finish.
 */
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/UI/Transitions/ScreenTransition.h"

#include <algorithm>

namespace App
{
    void CustomAnimation::Start(LevelRuntime* runtime, LevelLayoutEntity* outgoing, LevelLayoutEntity* incoming)
    {
        m_Runtime = runtime;
        m_Outgoing = outgoing;
        m_Incoming = incoming;
        m_Elapsed = 0.0f;
        if (m_Outgoing)
        {
            // Both layouts stay visible for the whole transition; the outgoing one is hidden only
            // in Finish.
            m_Outgoing->SetVisible(true);
            ScreenTransitions::CollectLayerAnimations(runtime, m_Outgoing, m_OutgoingAnimations);
            for (IUiScreenLayerAnimation* animation : m_OutgoingAnimations)
                m_Duration = std::max(m_Duration, animation->GetHideDuration());
            ScreenTransitions::TellListeners(runtime, m_Outgoing, &IUiScreenTransitionListener::OnTransitionOutStarted);
        }
        if (m_Incoming)
        {
            m_Incoming->SetVisible(true);
            ScreenTransitions::CollectLayerAnimations(runtime, m_Incoming, m_IncomingAnimations);
            for (IUiScreenLayerAnimation* animation : m_IncomingAnimations)
                m_Duration = std::max(m_Duration, animation->GetShowDuration());
            ScreenTransitions::TellListeners(runtime, m_Incoming, &IUiScreenTransitionListener::OnTransitionInStarted);
        }
        // The animations begin only after both lists are collected and the duration is known.
        for (IUiScreenLayerAnimation* animation : m_OutgoingAnimations)
            animation->BeginHide();
        for (IUiScreenLayerAnimation* animation : m_IncomingAnimations)
            animation->BeginShow();
    }

    float CustomAnimation::UpdateAll(float progress)
    {
        // Each sees the progress as raised so far; one that lowers it is
        // not followed.
        for (IUiScreenLayerAnimation* animation : m_OutgoingAnimations)
        {
            float p = progress;
            animation->UpdateHide(p);
            // For example, progress 0.4 and a hide animation that writes 0.6: the later animations
            // see 0.6, and 0.6 is returned.
            progress = std::max(progress, p);
        }
        for (IUiScreenLayerAnimation* animation : m_IncomingAnimations)
        {
            float p = progress;
            animation->UpdateShow(p);
            progress = std::max(progress, p);
        }
        return progress;
    }

    bool CustomAnimation::Update(const ZUtil::TimeStep& step)
    {
        Advance(step);
        const float t = GetProgress();
        const float p = UpdateAll(t);
        if (p > t)
        {
            // A layer animation skipped ahead: everyone follows, and so does
            // the clock.
            UpdateAll(p);
            // With a 2-second duration and p = 0.75, elapsed becomes 1.5.
            m_Elapsed = p <= 0.0f ? 0.0f : p >= 1.0f ? m_Duration : m_Duration * p;
        }
        return m_Elapsed >= m_Duration;
    }

    void CustomAnimation::Finish()
    {
        // The animations end before visibility changes and before the listeners are told.
        for (IUiScreenLayerAnimation* animation : m_OutgoingAnimations)
            animation->EndHide();
        for (IUiScreenLayerAnimation* animation : m_IncomingAnimations)
            animation->EndShow();
        if (m_Outgoing)
        {
            m_Outgoing->SetVisible(false);
            ScreenTransitions::TellListeners(m_Runtime, m_Outgoing,
                                             &IUiScreenTransitionListener::OnTransitionOutFinished);
            ScreenTransitions::DidHide(m_Outgoing);
        }
        if (m_Incoming)
        {
            m_Incoming->SetVisible(true);
            ScreenTransitions::TellListeners(m_Runtime, m_Incoming, &IUiScreenTransitionListener::OnTransitionInFinished);
            ScreenTransitions::DidShow(m_Incoming);
        }
    }
}
