/*
 * Keeps a set's particle kinds in ascending explode z, together with a map from each kind's
 * running weight start to that kind, used for weighted random picks. Add appends a kind and calls
 * Rebuild, which re-sorts and rebuilds the map; Pick draws one value below the total weight and
 * returns the kind whose range holds it.
 */
#include "Framework/Particles/ParticleDefSet.h"

#include "Framework/Particles/ParticleDef.h"
#include "Framework/Runtime/LevelRuntime.h"

#include <algorithm>
#include <iterator>

namespace App
{
    ParticleDefSet::ParticleDefSet(LevelRuntime* runtime) : m_Runtime(runtime) {}

    ParticleDefSet::~ParticleDefSet() = default;

    ParticleDef* ParticleDefSet::Add(const PropertySet& properties)
    {
        m_Defs.push_back(std::make_unique<ParticleDef>(m_Runtime, properties));
        // The pointer taken here stays valid after Rebuild reorders the vector, because sorting
        // moves the unique_ptrs and not the kinds they own.
        ParticleDef* def = m_Defs.back().get();
        Rebuild();
        return def;
    }

    void ParticleDefSet::Rebuild()
    {
        const auto lower = [](const std::unique_ptr<ParticleDef>& a, const std::unique_ptr<ParticleDef>& b) {
            return a->GetExplodeZ() < b->GetExplodeZ();
        };
        if (m_Defs.size() <= 32)
        {
            // Straight insertion: equal keys keep the order of adding.
            for (std::size_t i = 1; i < m_Defs.size(); ++i)
                for (std::size_t j = i; j > 0 && lower(m_Defs[j], m_Defs[j - 1]); --j)
                    std::swap(m_Defs[j], m_Defs[j - 1]);
        }
        else
        {
            std::sort(m_Defs.begin(), m_Defs.end(), lower);
        }

        m_WeightIndex.clear();
        m_TotalWeight = 0.0f;
        for (const auto& def : m_Defs)
        {
            // Priorities 2, 0 and 3 give starts 0, 2 and 2. The third kind overwrites the second's
            // entry, so a kind of priority 0 followed by another kind is never picked.
            m_WeightIndex[m_TotalWeight] = def.get();
            m_TotalWeight += def->GetSpawnPriority();
        }
    }

    ParticleDef* ParticleDefSet::Pick() const
    {
        if (m_WeightIndex.empty())
            return nullptr;
        float b = 0.0f;
        if (m_TotalWeight > 0.0f)
            b = m_Runtime->GetRandomGenerator().Range(0.0f, m_TotalWeight);
        // upper_bound finds the first start above b, and the entry before it owns b. With starts 0
        // and 2 and b = 3.1, upper_bound is end and prev gives the kind at 2.
        auto above = m_WeightIndex.upper_bound(b);
        if (above == m_WeightIndex.begin())
            return above->second;
        return std::prev(above)->second;
    }
}
