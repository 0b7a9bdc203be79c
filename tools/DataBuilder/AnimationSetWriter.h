#pragma once
#include "DataBuilder/ProjectFileWriter.h"
#include "DataBuilder/TextureGroupWriter.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ZUtil
{
    class BinaryWriter;
}

namespace Fenmoor::DataBuilder
{
    // One frame: its ticks, its texture in the set's group (negative: none),
    // the (u, v) of the corners (x0,y0) (x1,y0) (x0,y1) (x1,y1) and the
    // rectangle x0 y0 x1 y1 it covers in fractions of the object's box.
    struct FrameRecord
    {
        int32_t ticks = 1;
        int32_t texture = 0;
        std::array<float, 8> texCoords = {0, 0, 1, 0, 0, 1, 1, 1};
        std::array<float, 4> rectangle = {0, 0, 1, 1};
    };

    struct AnimationRecord
    {
        uint64_t id = 0;
        Properties properties;
        std::string name;
        uint64_t flags = 0; // the platforms this record is meant for (0: all)
        int32_t frameRate = 10;
        std::vector<FrameRecord> frames;
        // Written in place of the frame count, for damaged files.
        std::optional<int32_t> frameCountOverride;
    };

    struct AnimationSetRecord
    {
        TextureGroupReference group;
        std::vector<AnimationRecord> animations;
        // Written in place of the animation count, for damaged files.
        std::optional<int32_t> animationCountOverride;
    };

    // The whole set file, uncompressed, at the writer's position.
    void WriteAnimationSet(ZUtil::BinaryWriter& out, const AnimationSetRecord& set);
    std::vector<char> AnimationSetBytes(const AnimationSetRecord& set);
    // The set file as the engine opens it: gzip-compressed. Throws on any
    // failure to write.
    void WriteAnimationSetFile(const std::filesystem::path& path, const AnimationSetRecord& set);
}
