#pragma once
#include "Framework/Assets/RandomIndexPicker.h"

#include <string>
#include <vector>

namespace ZUtil
{
    class Random;
}

namespace App
{
    class SampleCache;
    class SampleEntity;
    class SoundOverrides;
    class SoundSetCache;

    // The samples a sound name stands for: every sample named after one of
    // the set's base names, bare or followed by a variant number in one of
    // six forms (jump, jump%2, jump_2, jump_v2, jumpv2, jump-2, jump-v2).
    // Picks vary at random without quick repeats. The sample list is fixed
    // when the set is made.
    class SoundSet
    {
    public:
        // A set of its own name, from the samples of the cache; picks draw
        // from random. Both must outlive the set.
        SoundSet(SampleCache* samples, ZUtil::Random* random, const std::string& name);
        // The parent's set rebuilt with the base names that the overrides'
        // rule for its name gives (project: the project's cache, which rules
        // naming another set consult). Without overrides, the parent's names.
        SoundSet(const SoundSet& parent, SoundOverrides* overrides, SoundSetCache& project);
        virtual ~SoundSet();
        SoundSet& operator=(const SoundSet&) = delete;

        const std::string& GetName() const { return m_Name; }
        const std::vector<std::string>& GetBaseNames() const { return m_BaseNames; }
        // In the order found; a sample may be listed more than once.
        const std::vector<SampleEntity*>& GetSamples() const { return m_Samples; }
        bool IsEmpty() const { return m_Samples.empty(); }

        // Asks every sample of the set to load.
        void Preload();
        // Null for an empty set; the only sample of a set of one (without a
        // draw); otherwise the picker's choice.
        SampleEntity* ChooseSample();
        // As ChooseSample; a sample never asked to load is asked now, with
        // the warning "sample <name> not preloaded".
        SampleEntity* PickSample();
        // The picked sample's name; the empty string for an empty set.
        const std::string& PickSampleName();

    private:
        void BuildSamples();

        SampleCache* m_SampleCache;
        ZUtil::Random* m_Random;
        std::string m_Name;
        const SoundSet* m_Parent = nullptr;
        SoundOverrides* m_Overrides = nullptr;
        std::vector<std::string> m_BaseNames;
        std::vector<SampleEntity*> m_Samples;
        RandomIndexPicker m_Picker;
    };
}
