#pragma once
#include <map>
#include <memory>
#include <vector>

namespace App
{
    class LevelRuntime;
    class ParticleDef;
    class PropertySet;

    // The kinds of particle of one effect, in ascending order of their
    // explode z, and the random pick among them weighted by their spawn
    // priorities.
    class ParticleDefSet
    {
    public:
        explicit ParticleDefSet(LevelRuntime* runtime);
        ~ParticleDefSet();
        ParticleDefSet(const ParticleDefSet&) = delete;
        ParticleDefSet& operator=(const ParticleDefSet&) = delete;

        // A kind read from the properties, placed by its explode z.
        ParticleDef* Add(const PropertySet& properties);
        // Sorts by explode z (kinds of equal z keep the order they were added
        // in, up to 32 kinds) and rebuilds the weights.
        void Rebuild();

        int GetCount() const { return static_cast<int>(m_Defs.size()); }
        ParticleDef* GetAt(int index) const { return m_Defs[static_cast<std::size_t>(index)].get(); }
        float GetTotalWeight() const { return m_TotalWeight; }

        // A kind at random, weighted by spawn priority (one draw, none when
        // the total weight is not above 0: the last kind then); null when
        // the set is empty.
        ParticleDef* Pick() const;

    private:
        LevelRuntime* m_Runtime;
        std::vector<std::unique_ptr<ParticleDef>> m_Defs;
        float m_TotalWeight = 0.0f;
        // The summed priorities of the kinds before a kind, to the kind.
        std::map<float, ParticleDef*> m_WeightIndex;
    };
}
