#pragma once
#include "Framework/Assets/AnimationFrame.h"
#include "Framework/Entities/Entity.h"
#include "Framework/Entities/PlatformFlags.h"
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
    class SharedAnimationData;
    class SharedAnimationSetData;

    // One animation record of a set in one level: its frame timing, worked
    // out once, and the frame shown at a time. As an entity it has the
    // record's id and properties.
    class Animation : public MemObject, public Entity
    {
    public:
        // The record at index of the set (the index must be in range).
        Animation(Runtime* runtime, boost::shared_ptr<SharedAnimationSetData> data, int32_t index);

        EntityId GetId() const override;
        const PropertySet* GetProperties() const override;
        // The record's name.
        std::string GetName() const override;
        const PlatformFlags& GetPlatformFlags() const;

        // The frame shown at the time (seconds): the last one starting at or
        // before it, the first for earlier times. A frame of zero ticks gives
        // way to the next one.
        AnimationFrame GetFrameAt(float time) const;
        ZRenderer::ITexture2D* GetTextureAt(float time) const;

        // 0 when the frame rate is 0 or less (frame 0 is then always shown).
        float GetDuration() const { return m_Duration; }
        float GetSecondsPerTick() const { return m_SecondsPerTick; }
        // The frames that can be shown.
        uint32_t GetFrameCount() const { return static_cast<uint32_t>(m_StartTimes.size()); }

        // Wrap modes (TextureWrap values) of every texture of the set's group.
        void SetWrapS(int32_t mode);
        void SetWrapT(int32_t mode);

    private:
        int32_t FrameIndexAt(float time) const;

        boost::shared_ptr<SharedAnimationSetData> m_Data;
        const SharedAnimationData* m_Record;
        float m_Duration = 0.0f;
        float m_SecondsPerTick = 0.0f;
        // Start time in seconds to frame index.
        std::map<float, int32_t> m_StartTimes;
    };
}
