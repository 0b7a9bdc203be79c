#pragma once
#include <filesystem>
#include <vector>

#include "ZRenderer/OpenGLES2/TextureFileFormat.h"

namespace ZUtil
{
    class BinaryWriter;
}

namespace Fenmoor::DataBuilder
{
    using TextureHeader = ZRenderer::OpenGLES2::TextureFileFormat::Header;
    using TextureLevels = std::vector<std::vector<char>>;

    // Writes one texture file (signature, header, levels) at the writer's
    // position; texture groups embed textures this way. Refuses, with
    // std::invalid_argument naming the fault, a level list whose length is
    // not the header's level count, an empty level, a raw pixel layout the
    // engine cannot size, and a raw level whose size is not exactly what its
    // pixels need: the builder never makes a file the engine would refuse.
    void WriteTextureFile(ZUtil::BinaryWriter& out, const TextureHeader& header, const TextureLevels& levels);

    // The same as a file of its own; throws on any failure to write, the
    // final flush included, naming the file (WriteOutputFile).
    void WriteTextureFile(const std::filesystem::path& path, const TextureHeader& header,
                          const TextureLevels& levels);

    // Level 0 followed by levelCount - 1 smaller levels, each the 2×2 box
    // average of the one before (edge pixels repeat where a size is odd).
    // For raw layouts of one byte per channel.
    TextureLevels MakeMipChain(const std::vector<char>& level0, uint32_t width, uint32_t height,
                               uint32_t bytesPerPixel, uint32_t levelCount);
}
