/*
 * Builds texture files by hand so tests can write any header value, including ones the loader must
 * reject. RawHeader fills a Header with the given format, size, level count and pixel type and
 * nearest filters, and leaves its other fields as a default-constructed Header has them. FileBytes
 * then lays out the signature, the ten header words and each level, whose contents come from
 * Pixels or Repeat. Every number goes through PutU32, so the layout does not depend on the host's
 * byte order.
 */
#pragma once
// Texture files built byte by byte for tests, including damaged ones that
// the data builder would refuse to write.
#include <cstdint>
#include <string>
#include <vector>

#include "ZRenderer/OpenGLES2/TextureFileFormat.h"

namespace TextureTest
{
    namespace GL = ZRenderer::OpenGLES2::TextureFileFormat::GL;
    using Header = ZRenderer::OpenGLES2::TextureFileFormat::Header;

    inline void PutU32(std::vector<char>& out, uint32_t v)
    {
        // Lowest byte first, so 0x01020304 is written as 04 03 02 01.
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }

    inline Header RawHeader(uint32_t format, uint32_t w, uint32_t h, uint32_t levels = 1,
                            uint32_t type = GL::UnsignedByte)
    {
        Header header;
        header.levelCount = levels;
        header.width = w;
        header.height = h;
        header.magFilter = GL::Nearest;
        header.minFilter = GL::Nearest;
        header.glFormat = format;
        header.pixelType = type;
        return header;
    }

    // Signature, header, then each level as its byte count and bytes.
    inline std::vector<char> FileBytes(const Header& h, const std::vector<std::vector<char>>& levels)
    {
        std::vector<char> out(ZRenderer::OpenGLES2::TextureFileFormat::Signature.begin(),
                              ZRenderer::OpenGLES2::TextureFileFormat::Signature.end());
        // Ten words in this fixed order; if the reader's header layout changes, this list must
        // change with it.
        for (uint32_t v : {h.compressed, h.reserved, h.levelCount, h.headerFlag, h.width, h.height, h.magFilter,
                           h.minFilter, h.glFormat, h.pixelType})
            PutU32(out, v);
        for (const auto& level : levels)
        {
            // The count is the level's real size, so a test cuts or pads a level just by passing a
            // shorter or longer vector.
            PutU32(out, static_cast<uint32_t>(level.size()));
            out.insert(out.end(), level.begin(), level.end());
        }
        return out;
    }

    inline std::vector<char> Pixels(std::initializer_list<int> bytes)
    {
        std::vector<char> out;
        for (int b : bytes)
            out.push_back(static_cast<char>(b));
        return out;
    }

    // A level of n copies of one pixel.
    inline std::vector<char> Repeat(size_t n, std::initializer_list<int> pixel)
    {
        std::vector<char> out;
        for (size_t i = 0; i < n; ++i)
            for (int b : pixel)
                out.push_back(static_cast<char>(b));
        return out;
    }
}
