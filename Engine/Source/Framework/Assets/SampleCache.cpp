/*
 * Keeps a name-to-sample map for lookup; adding stores the pointer before asking the sample to
 * load, so the sample can be found even when its load request fails.
 */
#include "Framework/Assets/SampleCache.h"

#include "Framework/Entities/SampleEntity.h"

namespace App
{
    bool SampleCache::AddSample(SampleEntity* sample)
    {
        m_Samples[sample->GetSampleName()] = sample;
        return sample->RequestLoad();
    }

    SampleEntity* SampleCache::FindSample(const std::string& name) const
    {
        const auto found = m_Samples.find(name);
        return found == m_Samples.end() ? nullptr : found->second;
    }
}
