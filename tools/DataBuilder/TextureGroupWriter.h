#pragma once
#include "DataBuilder/TextureFileWriter.h"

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
    // One texture of a group: a texture file's header and levels.
    struct TextureRecord
    {
        TextureHeader header;
        TextureLevels levels;
    };

    // A reference to a texture group inside another file: a shared group by
    // name (below "Media/Texture Groups/") or textures of that file alone.
    struct TextureGroupReference
    {
        bool shared = false;
        std::string tag;  // shared only; the engine does not use it
        std::string name; // shared only
        std::vector<TextureRecord> textures; // inline only
    };

    TextureGroupReference SharedGroup(const std::string& name, const std::string& tag = "");
    TextureGroupReference InlineGroup(std::vector<TextureRecord> textures);

    // The whole group file, uncompressed, at the writer's position. With
    // countOverride, that count is written in place of the real one (for
    // damaged files).
    void WriteTextureGroup(ZUtil::BinaryWriter& out, const std::vector<TextureRecord>& textures,
                           std::optional<int32_t> countOverride = std::nullopt);
    std::vector<char> TextureGroupBytes(const std::vector<TextureRecord>& textures,
                                        std::optional<int32_t> countOverride = std::nullopt);
    // The group file as the engine opens it: gzip-compressed. Throws on any
    // failure to write.
    void WriteTextureGroupFile(const std::filesystem::path& path, const std::vector<TextureRecord>& textures);

    void WriteTextureGroupReference(ZUtil::BinaryWriter& out, const TextureGroupReference& reference);

    // A small raw RGBA texture of one colour, one level, nearest filtering.
    TextureRecord SolidTexture(uint32_t width, uint32_t height, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
}
