#pragma once
#include "Framework/Assets/TextureLoader.h"
#include "Framework/Runtime/MemObject.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>

namespace ZUtil
{
    class BinaryReader;
}

namespace App
{
    class TextureGroup;

    // The project's texture groups by resolved path, in two maps: the shared
    // map holds the groups of animation sets for as long as anything uses
    // them (purged at level switches); the single-slot map holds only the
    // group asked for last (a level's static geometry). The same name in both
    // maps is two groups.
    class TextureGroupCache : public MemObject
    {
    public:
        // Group names resolve below the runtime's "Media/Texture Groups";
        // textures are made by load.
        TextureGroupCache(Runtime* runtime, TextureLoader load);
        ~TextureGroupCache() override;

        // Reads a group reference: a named group through GetTextureGroup, or
        // an inline group, never cached (with singleSlot the single-slot map
        // is emptied first, also for an empty group).
        void ReadTextureGroup(boost::shared_ptr<TextureGroup>& out, ZUtil::BinaryReader& reader, bool singleSlot);
        // The named group of the chosen map, read on a miss (a single-slot
        // miss first empties that map). The tag is not used. A name the
        // data-name resolver refuses, and any reading failure, throws and
        // caches nothing.
        void GetTextureGroup(boost::shared_ptr<TextureGroup>& out, const std::string& tag, const std::string& name,
                             bool singleSlot);

        // Empties the shared map.
        void Clear();
        // Drops the shared groups that nothing but the cache holds; the
        // single-slot map stays as it is.
        void PurgeUnused();
        // Called after a level runtime was deleted; nothing to do.
        void OnLevelUnloaded() {}

        std::size_t GetSharedCount() const { return m_Shared.size(); }
        std::size_t GetSingleSlotCount() const { return m_SingleSlot.size(); }

    private:
        typedef std::map<std::wstring, boost::shared_ptr<TextureGroup>> GroupMap;

        TextureLoader m_Load;
        GroupMap m_Shared;
        GroupMap m_SingleSlot;
    };
}
