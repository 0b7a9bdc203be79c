/*
 * Picks indexes at random while spacing out repeats. Each entry remembers the pick number at which
 * it was last chosen, and Pick prefers entries unseen for more than the maximum gap, then those
 * past the minimum gap, then any.
 */
#include "Framework/Assets/RandomIndexPicker.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace App
{
    namespace
    {
        typedef std::map<int32_t, int32_t>::value_type Entry;

        // Scratch lists shared by every picker (main thread only), so that a
        // pick allocates nothing once they have grown.
        struct PickLists
        {
            std::vector<Entry*> all;
            std::vector<Entry*> candidates;
            std::vector<Entry*> overdue;
        };

        PickLists& GetPickLists()
        {
            static PickLists lists;
            return lists;
        }
    }

    RandomIndexPicker::RandomIndexPicker(ZUtil::Random& random, float lowFraction, float highFraction)
        : m_Random(&random), m_LowFraction(lowFraction), m_HighFraction(highFraction)
    {
    }

    void RandomIndexPicker::Add(int32_t index)
    {
        // A last pick of -1 marks an entry never chosen; an index already present is not added
        // again, but the gaps are still recomputed.
        m_Entries.emplace(index, -1);
        const int32_t count = static_cast<int32_t>(m_Entries.size());
        const float countAsFloat = static_cast<float>(count);
        // With 10 entries, low 0.3 and high 1.5, the minimum gap is max(2, 3) = 3 and the maximum
        // gap is min(20, 15) = 15.
        m_MinimumGap = std::max(2, static_cast<int32_t>(std::floor(countAsFloat * m_LowFraction)));
        m_MaximumGap = std::min(2 * count, static_cast<int32_t>(std::ceil(countAsFloat * m_HighFraction)));
    }

    void RandomIndexPicker::Clear()
    {
        m_Entries.clear();
        m_PickCount = 0;
    }

    int32_t RandomIndexPicker::Pick()
    {
        if (m_Entries.empty())
            return -1;

        const int32_t pick = ++m_PickCount;
        PickLists& lists = GetPickLists();
        lists.all.clear();
        lists.candidates.clear();
        lists.overdue.clear();
        for (Entry& entry : m_Entries)
        {
            lists.all.push_back(&entry);
            const int32_t last = entry.second;
            // A never-chosen entry is always a candidate, but it becomes overdue only once the
            // pick number passes the maximum gap.
            const bool candidate = last == -1 || pick - last > m_MinimumGap;
            const bool overdue = last == -1 ? pick > m_MaximumGap : pick - last > m_MaximumGap;
            if (candidate)
                lists.candidates.push_back(&entry);
            if (overdue)
                lists.overdue.push_back(&entry);
        }

        // With the example gaps, an entry last picked at pick 4 is a candidate from pick 8 and
        // overdue from pick 20.
        const std::vector<Entry*>& from = !lists.overdue.empty()      ? lists.overdue
                                          : !lists.candidates.empty() ? lists.candidates
                                                                      : lists.all;
        Entry* chosen = from[m_Random->Range(0, static_cast<int>(from.size()) - 1)];
        chosen->second = pick;
        return chosen->first;
    }
}
