#pragma once
#include "Framework/Runtime/MemObject.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstddef>
#include <string>
#include <unordered_map>

namespace App
{
    class SharedAnimationSetData;
    class TextureGroupCache;

    // The project's animation sets by resolved path: each file is read once
    // for as long as anything holds its data, across level switches.
    class AnimationCache : public MemObject
    {
    public:
        // Sets are read against the runtime's platform flags; their named
        // texture groups come from groups (which must outlive the cache's
        // reads).
        AnimationCache(Runtime* runtime, TextureGroupCache* groups);
        ~AnimationCache() override;
        // For an owner that makes this cache before the groups' cache.
        void SetTextureGroupCache(TextureGroupCache* groups) { m_Groups = groups; }

        // The path of a set name that data gives: below the runtime's
        // "Media/Anims" through the data-name resolver (which refuses unsafe
        // names with InvalidDataException).
        std::wstring ResolveSetPath(const std::string& name) const;
        // The set at the resolved path, read (gzip) on a miss. A reading
        // failure passes on and stores nothing.
        boost::shared_ptr<SharedAnimationSetData> GetAnimationSetData(const std::wstring& path);
        // Drops every set that only the cache still holds.
        void PurgeUnused();

        std::size_t GetCount() const { return m_Cache.size(); }

    private:
        // The path and a hash of its narrow text, computed once.
        struct Key
        {
            explicit Key(const std::wstring& path);
            bool operator==(const Key& other) const { return path == other.path; }

            std::wstring path;
            std::size_t hash;
        };
        struct KeyHash
        {
            std::size_t operator()(const Key& key) const { return key.hash; }
        };

        TextureGroupCache* m_Groups;
        std::unordered_map<Key, boost::shared_ptr<SharedAnimationSetData>, KeyHash> m_Cache;
        // Filled only while purging.
        std::unordered_map<Key, boost::weak_ptr<SharedAnimationSetData>, KeyHash> m_Purge;
    };
}
