/*
 * Creates sound sets on demand and owns them. A derived cache asks its parent for the same name
 * first, so along a chain of caches each set is built top-down from the project's, with one layer
 * of overrides applied per level.
 */
#include "Framework/Assets/SoundSetCache.h"

#include "Framework/Assets/SoundSet.h"

namespace App
{
    SoundSetCache::SoundSetCache(SampleCache* samples, ZUtil::Random* random)
        : m_SampleCache(samples), m_Random(random)
    {
    }

    SoundSetCache::SoundSetCache(SoundSetCache* parent, SoundOverrides* overrides)
        : m_SampleCache(parent->m_SampleCache), m_Random(parent->m_Random), m_Parent(parent), m_Overrides(overrides)
    {
    }

    SoundSetCache::~SoundSetCache() = default;

    SoundSet* SoundSetCache::GetSoundSet(const std::string& name)
    {
        const auto found = m_Sets.find(name);
        if (found != m_Sets.end())
            return found->second.get();
        // Asking the parent may create and cache the set in every ancestor first; the map holds
        // unique pointers, so returned pointers stay valid as more sets are added.
        std::unique_ptr<SoundSet> set =
            m_Parent ? std::make_unique<SoundSet>(*m_Parent->GetSoundSet(name), m_Overrides, GetProjectCache())
                     : std::make_unique<SoundSet>(m_SampleCache, m_Random, name);
        return m_Sets.emplace(name, std::move(set)).first->second.get();
    }

    SoundSetCache& SoundSetCache::GetProjectCache()
    {
        SoundSetCache* cache = this;
        while (cache->m_Parent)
            cache = cache->m_Parent;
        return *cache;
    }
}
