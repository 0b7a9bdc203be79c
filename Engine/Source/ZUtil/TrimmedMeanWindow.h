#pragma once
#include <cstddef>
#include <vector>

namespace ZUtil
{
    // The newest samples (at most capacity) and their mean with up to
    // trimCount samples dropped from each end, which smooths out single
    // hitches in the frame time. The frame loop uses it every frame: all its
    // memory is taken at construction, so pushing and averaging never
    // allocate.
    class TrimmedMeanWindow
    {
    public:
        // A capacity of 0 is raised to 1.
        TrimmedMeanWindow(unsigned capacity, unsigned trimCount);

        // Samples that are not positive are ignored; once the window is full
        // the oldest sample gives way.
        void Push(float sample);
        // 0 with no samples. At most (n - 1) / 4 samples are trimmed from
        // each end of n, so a short window is never trimmed away.
        float GetMean() const;

        unsigned GetCapacity() const { return m_Capacity; }
        unsigned GetTrimCount() const { return m_TrimCount; }
        std::size_t GetSampleCount() const { return m_Count; }

    private:
        unsigned m_Capacity;
        unsigned m_TrimCount;
        // A ring of capacity samples: the oldest at m_Oldest, m_Count held.
        std::vector<float> m_Samples;
        std::size_t m_Oldest = 0;
        std::size_t m_Count = 0;
        // Where GetMean sorts a copy of the samples.
        mutable std::vector<float> m_Sorted;
    };
}
