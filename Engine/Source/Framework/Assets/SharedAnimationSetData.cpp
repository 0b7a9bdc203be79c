/*
 * Parses an animation-set file into shared, read-only records: the signature, then a texture group
 * obtained through the cache, then a counted list of animations, each with its id,
 * platform-filtered properties, name, platform flags, frame rate and raw frames. Counts pass one
 * range check, and frames are read in fixed blocks so memory grows only as data is actually read.
 * Each frame's texture index is checked against the group read just before it, and frames that
 * load but will misbehave are only warned about.
 */
#include "Framework/Assets/SharedAnimationSetData.h"

#include "Framework/Assets/TextureGroup.h"
#include "Framework/Assets/TextureGroupCache.h"
#include "Framework/Data/AnimationSetFileFormat.h"
#include "ZLog/Log.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace App
{
    namespace
    {
        const char* const SourceName = "Framework/SharedAnimationSetData";

        // Frames arrive in blocks of this many, so that a frame count the data
        // cannot back ends at the end of the data and never claims memory
        // ahead of it.
        const uint32_t FramesPerBlock = 256;

        int32_t ReadCount(ZUtil::BinaryReader& reader, const char* what)
        {
            const int32_t count = reader.ReadInt32();
            // The cast turns a negative count into a value above the limit, so one comparison
            // refuses both negative and oversized counts; the message names what was counted, e.g.
            // "frame count = -1".
            if (static_cast<uint32_t>(count) > AnimationSetFileFormat::MaxFrameCount)
                ZUtil::Throw<ZUtil::InvalidDataException>(SourceName, __LINE__,
                                                          boost::format("%1% count = %2%") % what % count);
            return count;
        }

        std::vector<AnimationFrameData> ReadFrames(ZUtil::BinaryReader& reader)
        {
            const uint32_t count = static_cast<uint32_t>(ReadCount(reader, "frame"));
            std::vector<AnimationFrameData> frames;
            for (uint32_t done = 0; done < count;)
            {
                // Example: 600 frames arrive as blocks of 256, 256 and 88; a claimed count beyond
                // the data makes the reader throw inside a block, after the vector has grown by at
                // most one block past what was read.
                const uint32_t block = std::min(FramesPerBlock, count - done);
                frames.resize(done + block);
                // Frames are copied as raw bytes, FrameSize each, straight into the vector's
                // storage after the resize.
                reader.Read(frames.data() + done, static_cast<int>(block * AnimationSetFileFormat::FrameSize));
                done += block;
            }
            // An animation without frames gets one placeholder, so every record has at least one
            // frame.
            if (frames.empty())
            {
                // Draws nothing: no texture, an empty rectangle.
                AnimationFrameData none{};
                none.texture = -1;
                for (b2Vec2& corner : none.texCoords)
                    corner.SetZero(); // b2Vec2's constructor leaves it as it finds it
                frames.push_back(none);
            }
            return frames;
        }

        // Frames the set still plays, but not as the data meant: a negative
        // duration runs the animation's clock backwards, and a coordinate
        // that is not a number draws nothing sensible. One warning each per
        // animation, naming the first such frame.
        void WarnOfOddFrames(const std::string& source, int32_t index, const std::vector<AnimationFrameData>& frames)
        {
            const auto warn = [&](std::size_t frame, const std::string& what) {
                ZLog::Log::GetInstance()->Write(
                    ZLog::LOG_WARNING, "",
                    (boost::format("%1%: animation %2% frame %3% %4%.") % source % index % frame % what).str());
            };
            // Only the first negative duration is reported; the loop stops there.
            for (std::size_t f = 0; f < frames.size(); ++f)
                if (frames[f].ticks < 0)
                {
                    warn(f, "lasts " + std::to_string(frames[f].ticks) + " ticks");
                    break;
                }
            // A frame is odd when any texture coordinate or rectangle value is infinite or NaN;
            // again only the first such frame is named.
            for (std::size_t f = 0; f < frames.size(); ++f)
            {
                const AnimationFrameData& frame = frames[f];
                bool finite = true;
                for (const b2Vec2& corner : frame.texCoords)
                    finite = finite && std::isfinite(corner.x) && std::isfinite(corner.y);
                for (const float value : frame.rectangle)
                    finite = finite && std::isfinite(value);
                if (!finite)
                {
                    warn(f, "has a texture coordinate or corner that is not a finite number");
                    break;
                }
            }
        }
    }

    SharedAnimationSetData::SharedAnimationSetData(TextureGroupCache& groups, const PlatformFlags& current,
                                                   ZUtil::BinaryReader& reader, const std::string& setName)
    {
        uint8_t signature[sizeof AnimationSetFileFormat::Signature];
        reader.Read(signature, sizeof signature);
        if (std::memcmp(signature, AnimationSetFileFormat::Signature, sizeof signature) != 0)
            ZUtil::Throw<ZUtil::InvalidDataException>(SourceName, __LINE__,
                                                      "Supplied file is not an animation set for this platform.");

        // Passing false sends a shared reference to the cache's long-lived shared map rather than
        // its one-group slot. The group must be read before the animations because its count
        // bounds their texture indices.
        groups.ReadTextureGroup(m_TextureGroup, reader, false);
        const int32_t textureCount = m_TextureGroup->GetCount();

        const int32_t count = ReadCount(reader, "animation");
        for (int32_t i = 0; i < count; ++i)
        {
            const EntityId id(reader);
            PropertySet properties;
            properties.Read(current, reader);
            std::string name;
            reader.ReadString(name);
            const PlatformFlags flags = PlatformFlags::FromValue(reader.ReadUInt64());
            const int32_t frameRate = reader.ReadInt32();
            std::vector<AnimationFrameData> frames = ReadFrames(reader);
            // Only the upper bound is checked: a negative index, like the placeholder's -1, passes
            // here and later yields a null texture from GetTexture.
            for (std::size_t f = 0; f < frames.size(); ++f)
                if (frames[f].texture >= textureCount)
                    ZUtil::Throw<ZUtil::InvalidDataException>(
                        SourceName, __LINE__,
                        boost::format("Animation set %1%: animation \"%2%\" (%3%) frame %4% names texture %5% of a "
                                      "group of %6%") %
                            setName % name % i % f % frames[f].texture % textureCount);
            // Warnings name the reader's source and the animation's index in the set, not the
            // animation's name.
            WarnOfOddFrames(reader.GetSourceName(), i, frames);
            m_Animations.push_back(std::make_unique<SharedAnimationData>(id, std::move(properties), std::move(name),
                                                                         flags, frameRate, std::move(frames)));
        }
    }

    SharedAnimationSetData::~SharedAnimationSetData() = default;

    // Indices outside the group are handled by TextureGroup::GetTexture, which returns null for
    // them.
    ZRenderer::ITexture2D* SharedAnimationSetData::GetTexture(int32_t index) const
    {
        return m_TextureGroup->GetTexture(index);
    }

    int32_t SharedAnimationSetData::GetTextureCount() const
    {
        return m_TextureGroup->GetCount();
    }
}
