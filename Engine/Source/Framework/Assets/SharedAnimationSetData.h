#pragma once
#include "Framework/Assets/SharedAnimationData.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace ZRenderer
{
    class ITexture2D;
}

namespace ZUtil
{
    class BinaryReader;
}

namespace App
{
    class TextureGroup;
    class TextureGroupCache;

    // An animation-set file as read: its texture group and its animation
    // records in file order (the index in the list is the animation's index
    // in the set). Shared by every level and object that uses the set;
    // nothing changes it once read.
    class SharedAnimationSetData
    {
    public:
        // Reads the file from the reader: a named group comes from the
        // cache's shared map; property values and nothing else are filtered
        // for the current platform. Refused with InvalidDataException: a
        // foreign signature ("Supplied file is not an animation set for this
        // platform."), an animation or frame count outside 0 to 0x100000, and
        // a frame naming a texture the group lacks (the message names
        // setName, the animation and the frame). Reader exceptions pass on.
        SharedAnimationSetData(TextureGroupCache& groups, const PlatformFlags& current, ZUtil::BinaryReader& reader,
                               const std::string& setName);
        ~SharedAnimationSetData();
        SharedAnimationSetData(const SharedAnimationSetData&) = delete;
        SharedAnimationSetData& operator=(const SharedAnimationSetData&) = delete;

        int32_t GetAnimationCount() const { return static_cast<int32_t>(m_Animations.size()); }
        // The index must be in range.
        const SharedAnimationData* GetAnimation(int32_t index) const { return m_Animations[index].get(); }
        // Null for a negative index or one past the group.
        ZRenderer::ITexture2D* GetTexture(int32_t index) const;
        int32_t GetTextureCount() const;
        const boost::shared_ptr<TextureGroup>& GetTextureGroup() const { return m_TextureGroup; }

    private:
        boost::shared_ptr<TextureGroup> m_TextureGroup;
        std::vector<std::unique_ptr<SharedAnimationData>> m_Animations;
    };
}
