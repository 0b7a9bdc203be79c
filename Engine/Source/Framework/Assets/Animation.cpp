/*
 * Builds, once per record, a map from each frame's start time in seconds to its index. It answers
 * which frame, texture and coordinates show at a time by looking that map up. Texture lookups and
 * wrap modes go through the shared set data.
 */
#include "Framework/Assets/Animation.h"

#include "Framework/Assets/SharedAnimationSetData.h"
#include "Framework/Assets/TextureGroup.h"
#include "ZRenderer/ITexture2D.h"

#include <utility>

namespace App
{
    Animation::Animation(Runtime* runtime, boost::shared_ptr<SharedAnimationSetData> data, int32_t index)
        : MemObject(runtime), Entity(runtime), m_Data(std::move(data)), m_Record(m_Data->GetAnimation(index))
    {
        const int32_t rate = m_Record->GetFrameRate();
        // Without a positive rate no timing can be derived, so only frame 0 is mapped, and the
        // duration and seconds per tick stay 0.
        if (rate <= 0)
        {
            m_StartTimes.emplace(0.0f, 0);
            return;
        }
        const float rateAsFloat = static_cast<float>(rate);
        const auto& frames = m_Record->GetFrames();
        int64_t ticks = 0;
        // At 10 ticks per second with frames of 2, 0 and 3 ticks, frame 0 starts at 0 and frames 1
        // and 2 both start at 0.2, so frame 2 keeps that key; the duration is 0.5.
        for (std::size_t i = 0; i < frames.size(); ++i)
        {
            // A later frame starting at the same time takes the place.
            m_StartTimes[static_cast<float>(ticks) / rateAsFloat] = static_cast<int32_t>(i);
            ticks += frames[i].ticks;
        }
        m_Duration = static_cast<float>(ticks) / rateAsFloat;
        m_SecondsPerTick = 1.0f / rateAsFloat;
    }

    EntityId Animation::GetId() const
    {
        return m_Record->GetId();
    }

    const PropertySet* Animation::GetProperties() const
    {
        return &m_Record->GetProperties();
    }

    std::string Animation::GetName() const
    {
        return m_Record->GetName();
    }

    const PlatformFlags& Animation::GetPlatformFlags() const
    {
        return m_Record->GetPlatformFlags();
    }

    int32_t Animation::FrameIndexAt(float time) const
    {
        // upper_bound finds the first start after time, and the entry before it is the frame in
        // force, so time 0.3 in the example above gives frame 2. Times before the first start,
        // such as negative ones, get the first frame.
        auto after = m_StartTimes.upper_bound(time);
        if (after == m_StartTimes.begin())
            return after->second;
        return std::prev(after)->second;
    }

    AnimationFrame Animation::GetFrameAt(float time) const
    {
        const AnimationFrameData& data = m_Record->GetFrames()[static_cast<std::size_t>(FrameIndexAt(time))];
        AnimationFrame frame;
        frame.texture = m_Data->GetTexture(data.texture);
        frame.texCoords = ZUtil::Array<const b2Vec2>(data.texCoords, 4, sizeof(b2Vec2), sizeof(b2Vec2));
        frame.rectangle = data.rectangle;
        return frame;
    }

    ZRenderer::ITexture2D* Animation::GetTextureAt(float time) const
    {
        return m_Data->GetTexture(m_Record->GetFrames()[static_cast<std::size_t>(FrameIndexAt(time))].texture);
    }

    void Animation::SetWrapS(int32_t mode)
    {
        const TextureGroup& group = *m_Data->GetTextureGroup();
        for (int32_t i = 0; i < group.GetCount(); ++i)
            if (ZRenderer::ITexture2D* texture = group.GetTexture(i))
                texture->SetWrapS(mode);
    }

    void Animation::SetWrapT(int32_t mode)
    {
        const TextureGroup& group = *m_Data->GetTextureGroup();
        for (int32_t i = 0; i < group.GetCount(); ++i)
            if (ZRenderer::ITexture2D* texture = group.GetTexture(i))
                texture->SetWrapT(mode);
    }
}
