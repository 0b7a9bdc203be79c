// The level's animation sets and animations.
#include "Framework/Assets/Animation.h"
#include "Framework/Assets/AnimationCache.h"
#include "Framework/Assets/AnimationSet.h"
#include "Framework/Assets/SharedAnimationSetData.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZLog/Log.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/DataPath.h"
#include "ZUtil/ShownText.h"

#include <ios>

namespace App
{
    // Empty names give null at once. Any other name is looked up first among the sets already
    // loaded, so a cached set, or a cached null from a failed read, comes back without touching
    // the cache or the file.
    AnimationSet* LevelRuntime::LoadAnimationSet(const std::string& name)
    {
        if (name.empty())
            return nullptr;
        const auto found = m_AnimationSets.find(name);
        if (found != m_AnimationSets.end())
            return found->second;
        // Without a project runtime there is no animation cache to read from. This null is not
        // stored in m_AnimationSets, so a later call with the same name tries again.
        if (!m_ProjectRuntime)
            return nullptr;

        AnimationCache* cache = m_ProjectRuntime->GetAnimationCache();
        boost::shared_ptr<SharedAnimationSetData> data;
        try
        {
            // The name goes through the data-name resolver below Media/Anims.
            data = cache->GetAnimationSetData(cache->ResolveSetPath(name));
        }
        catch (const ZUtil::DataException& e)
        {
            // Only DataException and std::ios_base::failure are caught, each logging one warning
            // and leaving data empty; any other exception leaves this method.
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                            "Animation set '" + ZUtil::ShowDataName(name) +
                                                "' cannot be read: " + ZUtil::ShowMessageInLine(e.what()));
        }
        catch (const std::ios_base::failure&)
        {
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                            "Animation set '" + ZUtil::ShowDataName(name) + "' does not exist");
        }
        if (!data)
        {
            // A level asks for a set once per object that shows it: one
            // warning is enough, and the file is not read again for each.
            m_AnimationSets.emplace(name, nullptr);
            return nullptr;
        }

        // The scope holds deferred calls back while the set is constructed. It closes at return,
        // after the set is stored under its name, so calls queued by the constructor can already
        // find it.
        CreationScope scope(this);
        auto* set = new AnimationSet(this, data);
        m_AnimationSets.emplace(name, set);
        return set;
    }

    // Nothing is cached here: each call builds a new Animation, taking ownership of the moved-in
    // data pointer.
    Animation* LevelRuntime::CreateAnimation(boost::shared_ptr<SharedAnimationSetData> data, int32_t index)
    {
        CreationScope scope(this);
        return new Animation(this, std::move(data), index);
    }
}
