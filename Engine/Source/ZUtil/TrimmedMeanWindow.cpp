/*
 * Keeps the most recent positive samples, up to the capacity, in a ring buffer. GetMean copies
 * them oldest first into m_Sorted, sorts them, drops up to trimCount from each end and averages
 * the rest.
 */
#include "ZUtil/TrimmedMeanWindow.h"
#include <algorithm>

namespace ZUtil
{
    // The capacity is at least 1, so the modulo operations never divide by zero.
    TrimmedMeanWindow::TrimmedMeanWindow(unsigned capacity, unsigned trimCount)
        : m_Capacity(std::max(capacity, 1u)), m_TrimCount(trimCount), m_Samples(m_Capacity), m_Sorted(m_Capacity)
    {
    }

    void TrimmedMeanWindow::Push(float sample)
    {
        // Zero, negative and NaN samples are all ignored.
        if (!(sample > 0.0f))
            return;
        if (m_Count < m_Capacity)
        {
            m_Samples[(m_Oldest + m_Count) % m_Capacity] = sample;
            ++m_Count;
            return;
        }
        // Once full, the newest sample overwrites the oldest and the start moves on.
        m_Samples[m_Oldest] = sample;
        m_Oldest = (m_Oldest + 1) % m_Capacity;
    }

    float TrimmedMeanWindow::GetMean() const
    {
        if (m_Count == 0)
            return 0.0f;
        for (std::size_t i = 0; i < m_Count; ++i)
            m_Sorted[i] = m_Samples[(m_Oldest + i) % m_Capacity];
        const auto begin = m_Sorted.begin();
        const auto end = begin + static_cast<std::ptrdiff_t>(m_Count);
        std::sort(begin, end);
        const std::size_t n = m_Count;
        // At most a quarter of the samples are trimmed from each end. With 10 samples and
        // trimCount 3, (9)/4 = 2, so the middle 6 are averaged. With 1 sample nothing is trimmed,
        // so the divisor is never 0.
        const std::size_t trim = std::min<std::size_t>(m_TrimCount, (n - 1) / 4);
        float sum = 0.0f;
        for (std::size_t i = trim; i < n - trim; ++i)
            sum += m_Sorted[i];
        return sum / static_cast<float>(n - 2 * trim);
    }
}
