#pragma once
#include <deque>

namespace App
{
    // The per-frame state of one key or button. A frame shows at most one
    // change; changes that arrive while one is on show wait in a queue, so a
    // press is visible for at least one whole frame and none is ever lost.
    class BufferedButtonState
    {
    public:
        bool IsDown() const { return m_Current == 1; }
        bool IsUp() const { return m_Current != 1; }
        bool WasDown() const { return m_Previous == 1; }
        bool WasUp() const { return m_Previous == 0; }
        bool WasPressed() const { return m_Current == 1 && m_Previous != 1; }
        bool WasReleased() const { return m_Current == 0 && m_Previous != 0; }
        bool HasChanged() const { return m_Current != m_Previous; }
        // -1 while up, 0 in the frame of the press, then one more per frame.
        int GetHeldSteps() const { return m_HeldSteps; }

        // 1 for a press, 0 for a release.
        void Submit(int value);
        // Closes a frame and brings on the next queued change, if any.
        void Step();

    private:
        void Apply(int value);

        int m_Previous = 0;
        int m_Current = 0;
        int m_HeldSteps = -1;
        std::deque<int> m_Pending;
    };
}
