#include "ZUtil/TrimmedMeanWindow.h"
#include <algorithm>
#include <vector>

namespace ZUtil
{
    TrimmedMeanWindow::TrimmedMeanWindow(unsigned capacity, unsigned trimCount)
        : m_Capacity(std::max(capacity, 1u)), m_TrimCount(trimCount)
    {
    }

    void TrimmedMeanWindow::Push(float sample)
    {
        if (!(sample > 0.0f))
            return;
        m_Samples.push_back(sample);
        while (m_Samples.size() > m_Capacity)
            m_Samples.pop_front();
    }

    float TrimmedMeanWindow::GetMean() const
    {
        if (m_Samples.empty())
            return 0.0f;
        std::vector<float> sorted(m_Samples.begin(), m_Samples.end());
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        const std::size_t trim = std::min<std::size_t>(m_TrimCount, (n - 1) / 4);
        float sum = 0.0f;
        for (std::size_t i = trim; i < n - trim; ++i)
            sum += sorted[i];
        return sum / static_cast<float>(n - 2 * trim);
    }
}
