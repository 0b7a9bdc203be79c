/*
 * Buffers one contact's events so that each frame shows at most one state change. SubmitEvent
 * applies an event at once or queues it, Step closes the frame and drains the queue, and Apply
 * writes the position, kind and state.
 */
#include "Framework/Input/BufferedContactState.h"

#include "ZEngine/Input/PointerObserver.h"

namespace App
{
    b2Vec2 BufferedContactState::GetMovement() const
    {
        if (WasCancelled())
            return b2Vec2(0.0f, 0.0f);
        return m_Position - m_PreviousPosition;
    }

    void BufferedContactState::SubmitEvent(int phase, int kind, const b2Vec2& position)
    {
        // Moves queue behind a waiting change too, so they stay in order
        // with a queued release.
        Event event{phase, kind, position};
        // For example, from up, a Down is applied at once (held steps 0), and a move and an Up
        // that follow it are queued.
        if (!m_Pending.empty() || m_State != m_PreviousState)
            m_Pending.push_back(event);
        else
            Apply(event);
    }

    void BufferedContactState::Step()
    {
        m_PreviousPosition = m_Position;
        m_PreviousState = m_State;
        if (m_State == StateDown)
            ++m_HeldSteps;
        // Moves leave the state unchanged, so every queued move up to and including the next
        // change is applied. With the queue above, Step raises held steps to 1, applies the move,
        // then the Up, and stops.
        while (!m_Pending.empty() && m_State == m_PreviousState)
        {
            Event event = m_Pending.front();
            m_Pending.pop_front();
            Apply(event);
        }
    }

    void BufferedContactState::Apply(const Event& event)
    {
        m_Position = event.position;
        m_Kind = event.kind;
        switch (event.phase)
        {
        case ZEngine::PointerPhase::Up:
            m_State = StateUp;
            m_HeldSteps = -1;
            break;
        case ZEngine::PointerPhase::Down:
            if (m_State != StateDown)
                m_HeldSteps = 0;
            m_State = StateDown;
            // The press frame shows no movement.
            m_PreviousPosition = event.position;
            m_DownPosition = event.position;
            break;
        case ZEngine::PointerPhase::Cancelled:
            m_State = StateCancelled;
            m_HeldSteps = -1;
            break;
        default:
            break;
        }
    }
}
