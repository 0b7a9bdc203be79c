#include "Framework/Input/BufferedButtonState.h"

namespace App
{
    void BufferedButtonState::Submit(int value)
    {
        if (!m_Pending.empty() || m_Current != m_Previous)
            m_Pending.push_back(value);
        else
            Apply(value);
    }

    void BufferedButtonState::Step()
    {
        m_Previous = m_Current;
        if (m_Current == 1)
            ++m_HeldSteps;
        // Values that change nothing (a press while down) are used up here
        // without a visible effect; the first real change ends the drain.
        while (!m_Pending.empty() && m_Current == m_Previous)
        {
            int value = m_Pending.front();
            m_Pending.pop_front();
            Apply(value);
        }
    }

    void BufferedButtonState::Apply(int value)
    {
        if (value == 0)
        {
            m_Current = 0;
            m_HeldSteps = -1;
        }
        else
        {
            if (m_Current != 1)
                m_HeldSteps = 0;
            m_Current = 1;
        }
    }
}
