#pragma once
#include "ZUtil/Random.h"

#include <cstdint>
#include <map>

namespace App
{
    // Picks one of the indices it holds at random, avoiding those chosen in the
    // last few picks and preferring those not chosen for a long time, so that a
    // repeated choice varies without audible repetition. The sound sets choose
    // their samples through it.
    class RandomIndexPicker
    {
    public:
        // The gaps before an index may repeat are derived from the number of
        // indices held and the two fractions.
        explicit RandomIndexPicker(ZUtil::Random& random,
                                   float lowFraction = 1.0f / 3.0f,
                                   float highFraction = 4.0f / 3.0f);

        // Adds the index (once; adding it again changes nothing but the gaps).
        void Add(int32_t index);
        // Removes every index and starts counting picks from 0 again.
        void Clear();
        // One of the indices held; -1, without using the generator, when none is held.
        int32_t Pick();

        int32_t GetMinimumGap() const { return m_MinimumGap; }
        int32_t GetMaximumGap() const { return m_MaximumGap; }

    private:
        ZUtil::Random* m_Random;
        float m_LowFraction;
        float m_HighFraction;
        int32_t m_MinimumGap = 0;
        int32_t m_MaximumGap = 0;
        // Index to the pick count of its last choice (-1: never chosen).
        std::map<int32_t, int32_t> m_Entries;
        int32_t m_PickCount = 0;
    };
}
