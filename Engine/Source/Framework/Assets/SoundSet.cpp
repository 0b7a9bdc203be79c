/*
 * Builds a sound set's sample list by scanning the sample cache for each base name in six numbered
 * forms, then feeds list positions 0 to size-1 to a picker that returns a position. A derived set
 * copies its parent's base names, lets the overrides rewrite them and scans again, so it has its
 * own sample list and picker while drawing from the same generator.
 */
#include "Framework/Assets/SoundSet.h"

#include "Framework/Assets/SampleCache.h"
#include "Framework/Assets/SoundOverrides.h"
#include "Framework/Entities/SampleEntity.h"
#include "ZLog/Log.h"
#include "ZUtil/DataPath.h"

#include <boost/format.hpp>

namespace App
{
    namespace
    {
        // The variant forms, tried in this order for every base name.
        const std::vector<boost::format>& GetPatterns()
        {
            static const std::vector<boost::format> patterns = {
                boost::format("%s%%%d"), boost::format("%s_%d"), boost::format("%s_v%d"),
                boost::format("%sv%d"),  boost::format("%s-%d"), boost::format("%s-v%d")};
            return patterns;
        }

        // A scan of one form gives up this many numbers after its last hit.
        const int ScanReach = 10;
    }

    SoundSet::SoundSet(SampleCache* samples, ZUtil::Random* random, const std::string& name)
        : m_SampleCache(samples), m_Random(random), m_Name(name), m_BaseNames{name}, m_Picker(*random)
    {
        BuildSamples();
    }

    SoundSet::SoundSet(const SoundSet& parent, SoundOverrides* overrides, SoundSetCache& project)
        : m_SampleCache(parent.m_SampleCache), m_Random(parent.m_Random), m_Name(parent.m_Name), m_Parent(&parent),
          m_Overrides(overrides), m_BaseNames(parent.m_BaseNames), m_Picker(*parent.m_Random)
    {
        // Overrides act before the scan, so the scan already sees the rewritten names; with none,
        // the parent's names are scanned again.
        if (m_Overrides)
            m_Overrides->ApplyOverride(m_Name, m_BaseNames, project);
        BuildSamples();
    }

    SoundSet::~SoundSet() = default;

    void SoundSet::BuildSamples()
    {
        for (const std::string& base : m_BaseNames)
            for (const boost::format& pattern : GetPatterns())
            {
                // Number 0 is the bare base name, so a sample named exactly
                // like it is listed once per form: it plays more often.
                for (int n = 0, last = 0; n < last + ScanReach; ++n)
                {
                    // Example, form "%s_%d" with samples jump, jump_1 and jump_4: n=0 finds jump,
                    // n=1 sets last to 1, n=4 sets last to 4, and the scan stops before n=14, so
                    // ten missing numbers in a row end it. The stored format is copied because
                    // feeding arguments changes a format object.
                    const std::string candidate = n == 0 ? base : (boost::format(pattern) % base % n).str();
                    if (SampleEntity* sample = m_SampleCache->FindSample(candidate))
                    {
                        m_Samples.push_back(sample);
                        last = n;
                    }
                }
            }
        // Clearing also resets the picker's pick count, since its indices are positions in this
        // list only.
        m_Picker.Clear();
        for (std::size_t i = 0; i < m_Samples.size(); ++i)
            m_Picker.Add(static_cast<int32_t>(i));
    }

    void SoundSet::Preload()
    {
        for (SampleEntity* sample : m_Samples)
            sample->RequestLoad();
    }

    SampleEntity* SoundSet::ChooseSample()
    {
        if (m_Samples.empty())
            return nullptr;
        // A lone sample is returned without a draw, so it does not advance the generator that
        // other sets share.
        if (m_Samples.size() == 1)
            return m_Samples.front();
        // With two or more indices held, Pick returns one of them, never -1.
        return m_Samples[static_cast<std::size_t>(m_Picker.Pick())];
    }

    SampleEntity* SoundSet::PickSample()
    {
        SampleEntity* sample = ChooseSample();
        // This checks the load request flag, not whether loading finished, so a sample already
        // requested is not warned about again.
        if (sample && !sample->IsLoadRequested())
        {
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                            "sample " + ZUtil::ShowDataName(sample->GetSampleName()) +
                                                " not preloaded");
            sample->RequestLoad();
        }
        return sample;
    }

    const std::string& SoundSet::PickSampleName()
    {
        // A static empty string lets the empty case return a reference that stays valid after the
        // call.
        static const std::string none;
        const SampleEntity* sample = PickSample();
        return sample ? sample->GetSampleName() : none;
    }
}
