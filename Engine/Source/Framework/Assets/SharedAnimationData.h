#pragma once
#include "Framework/Assets/AnimationFrameData.h"
#include "Framework/EntityId.h"
#include "Framework/Entities/PlatformFlags.h"
#include "Framework/Entities/PropertySet.h"

#include <cstdint>
#include <string>
#include <vector>

namespace App
{
    // One animation record of a set, as read; never changed afterwards.
    class SharedAnimationData
    {
    public:
        SharedAnimationData(const EntityId& id, PropertySet properties, std::string name, const PlatformFlags& flags,
                            int32_t frameRate, std::vector<AnimationFrameData> frames)
            : m_Id(id), m_Properties(std::move(properties)), m_Name(std::move(name)), m_PlatformFlags(flags),
              m_FrameRate(frameRate), m_Frames(std::move(frames))
        {
        }

        const EntityId& GetId() const { return m_Id; }
        // Already filtered for the platform the set was read on.
        const PropertySet& GetProperties() const { return m_Properties; }
        std::string GetName() const { return m_Name; }
        // The platforms for which this record is the animation of its name.
        const PlatformFlags& GetPlatformFlags() const { return m_PlatformFlags; }
        // Ticks per second.
        int32_t GetFrameRate() const { return m_FrameRate; }
        // Never empty.
        const std::vector<AnimationFrameData>& GetFrames() const { return m_Frames; }

    private:
        EntityId m_Id;
        PropertySet m_Properties;
        std::string m_Name;
        PlatformFlags m_PlatformFlags;
        int32_t m_FrameRate;
        std::vector<AnimationFrameData> m_Frames;
    };
}
