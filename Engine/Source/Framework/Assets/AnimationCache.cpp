#include "Framework/Assets/AnimationCache.h"

#include "Framework/Assets/SharedAnimationSetData.h"
#include "Framework/Data/AnimationSetFileFormat.h"
#include "Framework/Runtime/Runtime.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/DataPath.h"
#include "ZUtil/Utf8.h"

namespace App
{
    AnimationCache::Key::Key(const std::wstring& path) : path(path), hash(0)
    {
        // The standard hash-combine over the bytes of the narrow path.
        for (const char c : ZUtil::ToUtf8(path))
        {
            const std::size_t byte = static_cast<std::size_t>(static_cast<signed char>(c));
            hash ^= byte + 0x9e3779b9 + (hash << 6) + (hash >> 2);
        }
    }

    AnimationCache::AnimationCache(Runtime* runtime, TextureGroupCache* groups) : MemObject(runtime), m_Groups(groups)
    {
    }

    AnimationCache::~AnimationCache() = default;

    std::wstring AnimationCache::ResolveSetPath(const std::string& name) const
    {
        // Widened as UTF-8 by our own conversion: the standard one depends on
        // the locale and throws on bytes that are not text.
        return ZUtil::FromUtf8(
            ZUtil::ResolveDataName(GetOwningRuntime()->GetResourcePath(AnimationSetFileFormat::Folder), name)
                .string());
    }

    boost::shared_ptr<SharedAnimationSetData> AnimationCache::GetAnimationSetData(const std::wstring& path)
    {
        Key key(path);
        const auto found = m_Cache.find(key);
        if (found != m_Cache.end())
            return found->second;
        const auto reader = ZUtil::BinaryReader::OpenGzipFile(path);
        boost::shared_ptr<SharedAnimationSetData> data(new SharedAnimationSetData(
            *m_Groups, GetOwningRuntime()->GetPlatformFlags(), *reader, ZUtil::ToUtf8(path)));
        // Nothing follows the animations.
        reader->CheckEnd();
        m_Cache.emplace(std::move(key), data);
        return data;
    }

    void AnimationCache::PurgeUnused()
    {
        for (const auto& entry : m_Cache)
            m_Purge.emplace(entry.first, entry.second);
        // Data only the cache held dies here.
        m_Cache.clear();
        for (const auto& entry : m_Purge)
            if (boost::shared_ptr<SharedAnimationSetData> data = entry.second.lock())
                m_Cache.emplace(entry.first, std::move(data));
        m_Purge.clear();
    }
}
