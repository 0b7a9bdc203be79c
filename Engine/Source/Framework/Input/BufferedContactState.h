#pragma once
#include <deque>

#include <box2d/b2_math.h>

namespace App
{
    // The per-frame state of one pointer or touch slot, buffered like keys:
    // a frame shows at most one change of state, later events wait in a
    // queue. It also keeps where the contact went down, where it was at the
    // end of the last frame and where it is now.
    class BufferedContactState
    {
    public:
        // Values of the state (not the phases of the events that set them).
        static constexpr int StateUp = 0;
        static constexpr int StateDown = 1;
        static constexpr int StateCancelled = 2;

        bool IsDown() const { return m_State == StateDown; }
        bool IsUp() const { return m_State != StateDown; }
        bool WasPressed() const { return m_State == StateDown && m_PreviousState != StateDown; }
        bool WasReleased() const { return m_State == StateUp && m_PreviousState != StateUp; }
        bool WasCancelled() const { return m_State == StateCancelled && m_PreviousState != StateCancelled; }
        bool HasChanged() const { return m_State != m_PreviousState; }
        int GetHeldSteps() const { return m_HeldSteps; }

        const b2Vec2& GetPosition() const { return m_Position; }
        float GetX() const { return m_Position.x; }
        float GetY() const { return m_Position.y; }
        const b2Vec2& GetPreviousPosition() const { return m_PreviousPosition; }
        const b2Vec2& GetDownPosition() const { return m_DownPosition; }
        // No movement in the frame of a cancellation: its position is not
        // where the contact really went.
        b2Vec2 GetMovement() const;
        float GetMovementX() const { return GetMovement().x; }
        float GetMovementY() const { return GetMovement().y; }

        // Closes a frame: brings on queued moves and the next queued change.
        void Step();

    protected:
        void SubmitEvent(int phase, int kind, const b2Vec2& position);
        int m_Kind = 0;

    private:
        struct Event
        {
            int phase;
            int kind;
            b2Vec2 position;
        };
        void Apply(const Event& event);

        int m_PreviousState = StateUp;
        int m_State = StateUp;
        b2Vec2 m_DownPosition{0.0f, 0.0f};
        b2Vec2 m_PreviousPosition{0.0f, 0.0f};
        b2Vec2 m_Position{0.0f, 0.0f};
        int m_HeldSteps = -1;
        std::deque<Event> m_Pending;
    };
}
