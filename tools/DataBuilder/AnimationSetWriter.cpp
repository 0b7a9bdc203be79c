/*
 * Turns an animation set record into the binary layout the engine reads: a signature, the texture
 * group reference, an animation count, then for each animation its id, properties, name, flags,
 * frame rate and frame count, then each frame's ticks, texture index, eight texture coordinates
 * and four rectangle floats. The same writer fills a byte vector, and that vector becomes a gzip
 * file.
 */
#include "DataBuilder/AnimationSetWriter.h"

#include "Framework/Data/AnimationSetFileFormat.h"
#include "ZUtil/BinaryWriter.h"

namespace Fenmoor::DataBuilder
{
    void WriteAnimationSet(ZUtil::BinaryWriter& out, const AnimationSetRecord& set)
    {
        out.Write(App::AnimationSetFileFormat::Signature, sizeof App::AnimationSetFileFormat::Signature);
        WriteTextureGroupReference(out, set.group);
        // An override replaces only the count, not the records that follow. For example, an
        // override of 5 on three animations writes 5 and then three records, which gives a damaged
        // file.
        out.WriteInt32(set.animationCountOverride.value_or(static_cast<int32_t>(set.animations.size())));
        for (const AnimationRecord& animation : set.animations)
        {
            out.WriteUInt64(animation.id);
            WriteProperties(out, animation.properties);
            out.WriteString(animation.name);
            out.WriteUInt64(animation.flags);
            out.WriteInt32(animation.frameRate);
            // The frame count works the same way: the override is written as the count, and every
            // frame in the list is still written after it.
            out.WriteInt32(animation.frameCountOverride.value_or(static_cast<int32_t>(animation.frames.size())));
            for (const FrameRecord& frame : animation.frames)
            {
                out.WriteInt32(frame.ticks);
                out.WriteInt32(frame.texture);
                for (float value : frame.texCoords)
                    out.WriteFloat(value);
                for (float value : frame.rectangle)
                    out.WriteFloat(value);
            }
        }
    }

    std::vector<char> AnimationSetBytes(const AnimationSetRecord& set)
    {
        std::vector<char> bytes;
        {
            // Flush runs inside the block while the writer still exists, so every byte is in the
            // vector before it is returned.
            const auto out = ZUtil::BinaryWriter::ToVector(bytes);
            WriteAnimationSet(*out, set);
            out->Flush();
        }
        return bytes;
    }

    void WriteAnimationSetFile(const std::filesystem::path& path, const AnimationSetRecord& set)
    {
        WriteGzipFile(path, AnimationSetBytes(set));
    }
}
