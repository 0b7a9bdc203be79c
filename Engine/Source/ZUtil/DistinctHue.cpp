/*
 * Builds the distinct-hue sequence lazily in one process-wide cache, extending it only as far as
 * the highest index asked for, so an entry is computed once and then read back.
 */
#include "ZUtil/DistinctHue.h"

#include <vector>

namespace ZUtil
{
    namespace
    {
        // The sequence generated so far and the state that extends it; shared
        // by the process, used from the main thread only.
        struct HueSequence
        {
            std::vector<float> fractions;
            float step = 1.0f;
            float limit = 1.0f;
            float numerator = 0.0f;

            // Odd numerators over a doubling denominator: from step 1, limit 1 it pushes 0, then
            // 0.5 (step 1/2), then 0.25 and 0.75 (step 1/4), then 1/8, 3/8, 5/8, 7/8, each level
            // filling the gaps left by the one before.
            void Extend()
            {
                fractions.push_back(step * numerator);
                numerator += 2.0f;
                if (limit <= numerator)
                {
                    numerator = 1.0f;
                    step *= 0.5f;
                    limit *= 2.0f;
                }
            }
        };

        HueSequence& GetSequence()
        {
            static HueSequence sequence;
            return sequence;
        }
    }

    float GetDistinctHueFraction(unsigned index)
    {
        HueSequence& sequence = GetSequence();
        // Grows one entry at a time until index is present, so fractions never shrinks and earlier
        // entries keep their values.
        while (sequence.fractions.size() <= index)
            sequence.Extend();
        return sequence.fractions[index];
    }

    float GetDistinctHue(unsigned index)
    {
        return GetDistinctHueFraction(index) * 360.0f;
    }
}
