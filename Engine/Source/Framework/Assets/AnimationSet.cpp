/*
 * Wraps each record of a shared animation set in an Animation and indexes them by id and by name
 * for one level; lookups return those pointers, and textures come from the shared data.
 */
#include "Framework/Assets/AnimationSet.h"

#include "Framework/Assets/Animation.h"
#include "Framework/Assets/SharedAnimationSetData.h"
#include "Framework/Runtime/Runtime.h"

#include <utility>

namespace App
{
    AnimationSet::AnimationSet(Runtime* runtime, boost::shared_ptr<SharedAnimationSetData> data)
        : MemObject(runtime), m_Data(std::move(data))
    {
        const PlatformFlags current = runtime->GetPlatformFlags();
        for (int32_t i = 0; i < m_Data->GetAnimationCount(); ++i)
        {
            Animation* animation = new Animation(runtime, m_Data, i);
            // Every record is indexed by id whatever its platform flags, and a later record with
            // the same id overwrites the earlier one.
            m_ById[animation->GetId()] = animation;
            if (!current.Contains(animation->GetPlatformFlags()))
                continue;
            const auto inserted = m_ByName.emplace(animation->GetName(), animation);
            // emplace keeps the first holder of a name, which is replaced only when the newcomer's
            // flags are strictly greater, so equal flags keep the first record.
            if (!inserted.second && inserted.first->second->GetPlatformFlags() < animation->GetPlatformFlags())
                inserted.first->second = animation;
        }
    }

    Animation* AnimationSet::FindAnimationById(const EntityId& id) const
    {
        // The null id names nothing, not even a record without an id.
        if (id.IsNull())
            return nullptr;
        const auto found = m_ById.find(id);
        return found == m_ById.end() ? nullptr : found->second;
    }

    Animation* AnimationSet::FindAnimationByName(const std::string& name) const
    {
        const auto found = m_ByName.find(name);
        return found == m_ByName.end() ? nullptr : found->second;
    }

    ZRenderer::ITexture2D* AnimationSet::GetTexture(int32_t index) const
    {
        return m_Data->GetTexture(index);
    }
}
