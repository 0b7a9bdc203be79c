/*
 * Builds texture group data. A group file is a signature, a 32-bit count and that many embedded
 * texture files, gzip-compressed when written to disk. A reference inside another file is either a
 * shared marker with tag and name, or an inline count followed by the textures. SolidTexture
 * supplies one-colour raw textures to fill them.
 */
#include "DataBuilder/TextureGroupWriter.h"

#include "DataBuilder/ProjectFileWriter.h"
#include "Framework/Data/TextureGroupFileFormat.h"
#include "ZUtil/BinaryWriter.h"

namespace Fenmoor::DataBuilder
{
    namespace GL = ZRenderer::OpenGLES2::TextureFileFormat::GL;

    TextureGroupReference SharedGroup(const std::string& name, const std::string& tag)
    {
        TextureGroupReference reference;
        reference.shared = true;
        reference.tag = tag;
        reference.name = name;
        return reference;
    }

    TextureGroupReference InlineGroup(std::vector<TextureRecord> textures)
    {
        TextureGroupReference reference;
        reference.textures = std::move(textures);
        return reference;
    }

    void WriteTextureGroup(ZUtil::BinaryWriter& out, const std::vector<TextureRecord>& textures,
                           std::optional<int32_t> countOverride)
    {
        out.Write(App::TextureGroupFileFormat::Signature, sizeof App::TextureGroupFileFormat::Signature);
        // countOverride replaces only the written count; all the given textures are still written,
        // so the count may disagree with the data.
        out.WriteInt32(countOverride.value_or(static_cast<int32_t>(textures.size())));
        for (const TextureRecord& texture : textures)
            WriteTextureFile(out, texture.header, texture.levels);
    }

    std::vector<char> TextureGroupBytes(const std::vector<TextureRecord>& textures,
                                        std::optional<int32_t> countOverride)
    {
        std::vector<char> bytes;
        {
            // The writer is flushed and dropped inside this scope, before bytes is returned.
            const auto out = ZUtil::BinaryWriter::ToVector(bytes);
            WriteTextureGroup(*out, textures, countOverride);
            out->Flush();
        }
        return bytes;
    }

    void WriteTextureGroupFile(const std::filesystem::path& path, const std::vector<TextureRecord>& textures)
    {
        WriteGzipFile(path, TextureGroupBytes(textures));
    }

    void WriteTextureGroupReference(ZUtil::BinaryWriter& out, const TextureGroupReference& reference)
    {
        if (reference.shared)
        {
            // The SharedReference value stands where an inline reference writes its texture count,
            // and tag and name follow in place of textures.
            out.WriteInt32(App::TextureGroupFileFormat::SharedReference);
            out.WriteString(reference.tag);
            out.WriteString(reference.name);
            return;
        }
        // Unlike a group file, an inline reference has no signature: just the count and the
        // textures.
        out.WriteInt32(static_cast<int32_t>(reference.textures.size()));
        for (const TextureRecord& texture : reference.textures)
            WriteTextureFile(out, texture.header, texture.levels);
    }

    TextureRecord SolidTexture(uint32_t width, uint32_t height, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
    {
        TextureRecord texture;
        texture.header.levelCount = 1;
        texture.header.width = width;
        texture.header.height = height;
        texture.header.minFilter = GL::Nearest;
        texture.header.magFilter = GL::Nearest;
        texture.header.glFormat = GL::RGBA;
        texture.header.pixelType = GL::UnsignedByte;
        std::vector<char> pixels;
        pixels.reserve(std::size_t(width) * height * 4);
        // Each pixel repeats r, g, b, a, giving width × height × 4 bytes; for example, 2×2 gives
        // 16 bytes.
        for (uint32_t i = 0; i < width * height; ++i)
            for (uint8_t channel : {r, g, b, a})
                pixels.push_back(static_cast<char>(channel));
        texture.levels.push_back(std::move(pixels));
        return texture;
    }
}
