#pragma once
#include "Framework/EntityId.h"
#include "Framework/Runtime/MemObject.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace ZRenderer
{
    class ITexture2D;
}

namespace App
{
    class Animation;
    class SharedAnimationSetData;

    // One animation set in one level: an Animation per record (memory
    // objects of the same runtime) and indexes of them by id and by name.
    class AnimationSet : public MemObject
    {
    public:
        // By id the last record of an id wins. By name only records whose
        // platform flags the runtime's flags contain count; of those the one
        // with the greatest flags wins, the first in the file on a tie.
        AnimationSet(Runtime* runtime, boost::shared_ptr<SharedAnimationSetData> data);

        // Null when absent.
        Animation* FindAnimationById(const EntityId& id) const;
        // Exact and case-sensitive; null when absent.
        Animation* FindAnimationByName(const std::string& name) const;
        // The group's texture; null outside it.
        ZRenderer::ITexture2D* GetTexture(int32_t index) const;
        const boost::shared_ptr<SharedAnimationSetData>& GetData() const { return m_Data; }

    private:
        boost::shared_ptr<SharedAnimationSetData> m_Data;
        std::map<EntityId, Animation*> m_ById;
        std::map<std::string, Animation*> m_ByName;
    };
}
