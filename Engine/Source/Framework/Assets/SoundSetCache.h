#pragma once
#include <map>
#include <memory>
#include <string>

namespace ZUtil
{
    class Random;
}

namespace App
{
    class SampleCache;
    class SoundOverrides;
    class SoundSet;

    // Sound sets by name (byte for byte), made on first request and kept for
    // the cache's life. The project owns one; a cache derived from another
    // builds each set from the parent's set of that name with its overrides.
    class SoundSetCache
    {
    public:
        // The project's cache: sets from the samples of the sample cache,
        // picks from random (both outlive the cache).
        SoundSetCache(SampleCache* samples, ZUtil::Random* random);
        // A derived cache; parent and overrides (may be null) outlive it.
        SoundSetCache(SoundSetCache* parent, SoundOverrides* overrides);
        virtual ~SoundSetCache();
        SoundSetCache(const SoundSetCache&) = delete;
        SoundSetCache& operator=(const SoundSetCache&) = delete;

        // Never null: a name without samples gives an empty set.
        SoundSet* GetSoundSet(const std::string& name);
        // The cache at the root of the parent chain: the project's.
        SoundSetCache& GetProjectCache();

    private:
        SampleCache* m_SampleCache;
        ZUtil::Random* m_Random;
        SoundSetCache* m_Parent = nullptr;
        SoundOverrides* m_Overrides = nullptr;
        std::map<std::string, std::unique_ptr<SoundSet>> m_Sets;
    };
}
