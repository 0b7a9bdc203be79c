/*
 * Turns a rate into a period in microseconds and times frames on a grid that starts at the first
 * shown frame. A late frame restarts the grid from itself.
 */
#include "Platform/FramePacer.h"

#include <cmath>

namespace Fenmoor::Platform
{
    void FramePacer::SetRate(double rate)
    {
        m_Period = rate > 0.0 ? static_cast<int64_t>(std::llround(1000000.0 / rate)) : 0;
        m_Next.reset();
    }

    int64_t FramePacer::Delay(int64_t nowMicroseconds)
    {
        if (m_Period <= 0)
            return 0;
        if (!m_Next || nowMicroseconds >= *m_Next)
        {
            m_Next = nowMicroseconds + m_Period;
            return 0;
        }
        const int64_t delay = *m_Next - nowMicroseconds;
        *m_Next += m_Period;
        return delay;
    }
}
