/*
 * Slides screens along m_Direction by the size of the screen that comes (presenting) or goes
 * (dismissing). Start computes the target offset and places both screens. Update eases one shared
 * position between zero and the target. Place derives every layout's offset from that position,
 * and Finish leaves the final offsets.
 */
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Transitions/ScreenTransition.h"
#include "Framework/UI/UiEasing.h"

namespace App
{
    void EdgeAnimation::Start(LevelRuntime* runtime, LevelLayoutEntity* outgoing, LevelLayoutEntity* incoming)
    {
        m_Runtime = runtime;
        m_Outgoing = outgoing;
        m_Incoming = incoming;
        m_Elapsed = 0.0f;
        // The edge screen is the one that comes or goes; the others move
        // aside by its size.
        const LevelLayoutEntity* reference = m_Presenting ? incoming : outgoing;
        m_Target = b2Vec2(0.0f, 0.0f);
        if (reference)
        {
            const b2Vec2 size = reference->GetSize();
            // Direction (1, 0) and a size of (800, 600) give a target of (-800, 0).
            m_Target = b2Vec2(-m_Direction.x * size.x, -m_Direction.y * size.y);
        }
        ScreenTransitions::SetShown(m_Outgoing, true, b2Vec2(0.0f, 0.0f));
        ScreenTransitions::SetShown(m_Incoming, true, m_Presenting ? -m_Target : m_Target);
    }

    void EdgeAnimation::Place(const b2Vec2& position)
    {
        // Presenting moves position from 0 to target, so outgoing goes 0 to target and incoming
        // -target to 0. Dismissing moves it from target to 0, so outgoing goes 0 to -target and
        // incoming target to 0.
        if (m_Outgoing)
            m_Outgoing->SetOffset(m_Presenting ? position : position - m_Target);
        if (LevelLayoutEntity* main = m_Runtime ? m_Runtime->GetMainLayout() : nullptr)
            main->SetOffset(position);
        if (m_Incoming)
            m_Incoming->SetOffset(m_Presenting ? position - m_Target : position);
    }

    bool EdgeAnimation::Update(const ZUtil::TimeStep& step)
    {
        const bool done = Advance(step);
        const float t = GetProgress();
        const float e = UiEasing::EaseOut(t);
        const b2Vec2 from = m_Presenting ? b2Vec2(0.0f, 0.0f) : m_Target;
        const b2Vec2 to = m_Presenting ? m_Target : b2Vec2(0.0f, 0.0f);
        Place(b2Vec2(UiEasing::Between(from.x, to.x, t, e), UiEasing::Between(from.y, to.y, t, e)));
        return done;
    }

    void EdgeAnimation::Finish()
    {
        // The outgoing screen stays on view where it was pushed to.
        if (m_Outgoing)
        {
            ScreenTransitions::SetShown(m_Outgoing, true, m_Presenting ? m_Target : -m_Target);
            ScreenTransitions::DidHide(m_Outgoing);
        }
        if (LevelLayoutEntity* main = m_Runtime ? m_Runtime->GetMainLayout() : nullptr)
            main->SetOffset(m_Presenting ? m_Target : b2Vec2(0.0f, 0.0f));
        if (m_Incoming)
        {
            ScreenTransitions::SetShown(m_Incoming, true, b2Vec2(0.0f, 0.0f));
            ScreenTransitions::DidShow(m_Incoming);
        }
    }
}
