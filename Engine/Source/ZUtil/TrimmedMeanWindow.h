#pragma once
#include <deque>

namespace ZUtil
{
    // The newest samples (at most capacity) and their mean with up to
    // trimCount samples dropped from each end, which smooths out single
    // hitches in the frame time.
    class TrimmedMeanWindow
    {
    public:
        // A capacity of 0 is raised to 1.
        TrimmedMeanWindow(unsigned capacity, unsigned trimCount);

        // Samples that are not positive are ignored.
        void Push(float sample);
        // 0 with no samples. At most (n - 1) / 4 samples are trimmed from
        // each end of n, so a short window is never trimmed away.
        float GetMean() const;

        unsigned GetCapacity() const { return m_Capacity; }
        unsigned GetTrimCount() const { return m_TrimCount; }
        std::size_t GetSampleCount() const { return m_Samples.size(); }

    private:
        unsigned m_Capacity;
        unsigned m_TrimCount;
        std::deque<float> m_Samples;
    };
}
