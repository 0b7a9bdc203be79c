/*
 * Loads a list of textures through a loader supplied by the caller, from a gzip file, from a group
 * file embedded in another stream, or from a bare count inside one. Every constructor ends in
 * ReadTextures, which checks the count and appends one texture per loader call in file order, so a
 * texture's index is its position in the file.
 */
#include "Framework/Assets/TextureGroup.h"

#include "Framework/Data/TextureGroupFileFormat.h"
#include "ZRenderer/ITexture2D.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"

#include <boost/format.hpp>

#include <cstring>

namespace App
{
    namespace
    {
        const char* const SourceName = "Framework/TextureGroup";
    }

    TextureGroup::TextureGroup(const TextureLoader& load, const std::wstring& path)
    {
        const auto reader = ZUtil::BinaryReader::OpenGzipFile(path);
        ReadFile(load, *reader);
        // Nothing follows the textures.
        reader->CheckEnd();
    }

    TextureGroup::TextureGroup(const TextureLoader& load, ZUtil::BinaryReader& reader)
    {
        // No end check here: the group is embedded, and the caller's data may continue after it.
        ReadFile(load, reader);
    }

    void TextureGroup::ReadFile(const TextureLoader& load, ZUtil::BinaryReader& reader)
    {
        uint8_t signature[sizeof TextureGroupFileFormat::Signature];
        reader.Read(signature, sizeof signature);
        if (std::memcmp(signature, TextureGroupFileFormat::Signature, sizeof signature) != 0)
            ZUtil::Throw<ZUtil::InvalidDataException>(SourceName, __LINE__,
                                                      "Supplied file is not a texture group for this platform.");
        // In a group file the count follows the signature and gets the same range check as an
        // inline count.
        ReadTextures(load, reader.ReadInt32(), reader);
    }

    TextureGroup::TextureGroup(const TextureLoader& load, int32_t count, ZUtil::BinaryReader& reader)
    {
        ReadTextures(load, count, reader);
    }

    TextureGroup::~TextureGroup() = default;

    ZRenderer::ITexture2D* TextureGroup::GetTexture(int32_t index) const
    {
        // Negative and too-large indices both give null without touching the vector.
        if (index < 0 || index >= GetCount())
            return nullptr;
        return m_Textures[static_cast<std::size_t>(index)].get();
    }

    void TextureGroup::ReadTextures(const TextureLoader& load, int32_t count, ZUtil::BinaryReader& reader)
    {
        // Checked like every list the reader reads. Nothing is reserved from
        // the count: each texture needs bytes of its own, so a count the data
        // cannot back ends at the end of the data, not in a huge allocation.
        if (static_cast<uint32_t>(count) > ZUtil::BinaryReader::MaxCount)
            ZUtil::Throw<ZUtil::InvalidDataException>(SourceName, __LINE__,
                                                      boost::format("texture count = %1%") % count);
        // Each loader call consumes that texture's bytes from the reader; if one throws, the
        // constructor fails and the textures already loaded are released with the member.
        for (int32_t i = 0; i < count; ++i)
            m_Textures.push_back(load(reader));
    }
}
