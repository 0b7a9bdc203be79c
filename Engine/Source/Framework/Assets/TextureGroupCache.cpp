/*
 * Hands texture groups to readers, either loading an inline group fresh or resolving a shared
 * reference by file name to a group it keeps. Shared groups stay in one map until Clear or
 * PurgeUnused. The single-slot map holds at most the most recent group, so switching to another
 * drops the cache's hold on the previous one.
 */
#include "Framework/Assets/TextureGroupCache.h"

#include "Framework/Assets/TextureGroup.h"
#include "Framework/Data/TextureGroupFileFormat.h"
#include "Framework/Runtime/Runtime.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/DataPath.h"
#include "ZUtil/Utf8.h"

#include <utility>

namespace App
{
    TextureGroupCache::TextureGroupCache(Runtime* runtime, TextureLoader load)
        : MemObject(runtime), m_Load(std::move(load))
    {
    }

    TextureGroupCache::~TextureGroupCache() = default;

    void TextureGroupCache::ReadTextureGroup(boost::shared_ptr<TextureGroup>& out, ZUtil::BinaryReader& reader,
                                             bool singleSlot)
    {
        // The leading int is either the shared-reference marker, followed by a tag and a file
        // name, or the texture count of an inline group.
        const int32_t n = reader.ReadInt32();
        if (n == TextureGroupFileFormat::SharedReference)
        {
            std::string tag, name;
            reader.ReadString(tag);
            reader.ReadString(name);
            GetTextureGroup(out, tag, name, singleSlot);
            return;
        }
        // An inline single-slot group also empties the slot, so the group referenced before it is
        // no longer kept by the cache.
        if (singleSlot)
            m_SingleSlot.clear();
        out = boost::shared_ptr<TextureGroup>(new TextureGroup(m_Load, n, reader));
    }

    void TextureGroupCache::GetTextureGroup(boost::shared_ptr<TextureGroup>& out, const std::string& /*tag*/,
                                            const std::string& name, bool singleSlot)
    {
        // Widened as UTF-8 by our own conversion: the standard one depends on
        // the locale and throws on bytes that are not text.
        const std::wstring path = ZUtil::FromUtf8(
            ZUtil::ResolveDataName(GetOwningRuntime()->GetResourcePath(TextureGroupFileFormat::Folder), name)
                .string());
        // Keyed by the resolved wide path, so two names that resolve to the same file share one
        // group.
        GroupMap& map = singleSlot ? m_SingleSlot : m_Shared;
        const auto found = map.find(path);
        if (found != map.end())
        {
            out = found->second;
            return;
        }
        // Emptying the slot before loading lets the old group's textures be freed first when
        // nothing else holds them; if the load throws, the slot stays empty.
        if (singleSlot)
            map.clear();
        boost::shared_ptr<TextureGroup> group(new TextureGroup(m_Load, path));
        map.emplace(path, group);
        out = std::move(group);
    }

    void TextureGroupCache::Clear()
    {
        m_Shared.clear();
    }

    void TextureGroupCache::PurgeUnused()
    {
        for (auto it = m_Shared.begin(); it != m_Shared.end();)
        {
            // A use count of 1 means only this map holds the group, so erasing it frees the
            // textures; single-slot groups are not purged here.
            if (it->second.use_count() == 1)
                it = m_Shared.erase(it);
            else
                ++it;
        }
    }
}
