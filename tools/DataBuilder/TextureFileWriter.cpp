/*
 * Writes engine texture files. Check validates a header against its level data. WriteTextureFile
 * emits the signature, ten 32-bit header fields, and each level prefixed by its byte count.
 * MakeMipChain derives smaller levels by box filtering. The path overload runs Check before the
 * output is opened, so a refused texture creates no file.
 */
#include "DataBuilder/TextureFileWriter.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "DataBuilder/OutputFile.h"
#include "ZUtil/BinaryWriter.h"

namespace Fenmoor::DataBuilder
{
    namespace Format = ZRenderer::OpenGLES2::TextureFileFormat;

    namespace
    {
        void Check(const TextureHeader& header, const TextureLevels& levels)
        {
            if (levels.size() != header.levelCount)
                throw std::invalid_argument("texture has " + std::to_string(levels.size()) +
                                            " levels but its header says " + std::to_string(header.levelCount));
            // Only raw (uncompressed) textures are size-checked; compressed levels need only be
            // non-empty.
            const bool raw = header.compressed == 0;
            if (raw && Format::RawBytesPerPixel(header.glFormat, header.pixelType) == 0)
                throw std::invalid_argument("texture pixel layout has no known size");
            for (uint32_t i = 0; i < levels.size(); ++i)
            {
                if (levels[i].empty())
                    throw std::invalid_argument("texture level " + std::to_string(i) + " is empty");
                if (raw && levels[i].size() != Format::RawLevelSize(header, i))
                    throw std::invalid_argument("texture level " + std::to_string(i) + " holds " +
                                                std::to_string(levels[i].size()) + " bytes, its pixels need " +
                                                std::to_string(Format::RawLevelSize(header, i)));
            }
        }
    }

    void WriteTextureFile(ZUtil::BinaryWriter& out, const TextureHeader& header, const TextureLevels& levels)
    {
        Check(header, levels);
        out.Write(Format::Signature.data(), static_cast<int>(Format::Signature.size()));
        // This field order is the file's layout; note that magFilter comes before minFilter.
        for (uint32_t v : {header.compressed, header.reserved, header.levelCount, header.headerFlag, header.width,
                           header.height, header.magFilter, header.minFilter, header.glFormat, header.pixelType})
            out.WriteUInt32(v);
        for (const auto& level : levels)
        {
            out.WriteUInt32(static_cast<uint32_t>(level.size()));
            out.Write(level.data(), static_cast<int>(level.size()));
        }
    }

    void WriteTextureFile(const std::filesystem::path& path, const TextureHeader& header,
                          const TextureLevels& levels)
    {
        Check(header, levels); // before the file is created, so a refusal leaves none behind
        WriteOutputFile(path, [&](ZUtil::BinaryWriter& out) { WriteTextureFile(out, header, levels); });
    }

    TextureLevels MakeMipChain(const std::vector<char>& level0, uint32_t width, uint32_t height,
                               uint32_t bytesPerPixel, uint32_t levelCount)
    {
        // Level 0 must be exactly width × height × bytesPerPixel bytes; for example, 4×2 RGBA is
        // 32 bytes.
        if (level0.size() != size_t(width) * height * bytesPerPixel)
            throw std::invalid_argument("mip chain: level 0 does not match its size");
        TextureLevels levels{level0};
        uint32_t w = width, h = height;
        // A levelCount of 0 or 1 returns level 0 alone.
        while (levels.size() < levelCount)
        {
            const std::vector<char>& src = levels.back();
            // Each step halves both sides, rounding down but never below 1, so 5×1 becomes 2×1 and
            // then 1×1.
            const uint32_t nw = std::max(1u, w / 2), nh = std::max(1u, h / 2);
            std::vector<char> dst(size_t(nw) * nh * bytesPerPixel);
            for (uint32_t y = 0; y < nh; ++y)
                for (uint32_t x = 0; x < nw; ++x)
                    for (uint32_t c = 0; c < bytesPerPixel; ++c)
                    {
                        unsigned sum = 0;
                        for (uint32_t dy = 0; dy < 2; ++dy)
                            for (uint32_t dx = 0; dx < 2; ++dx)
                            {
                                // Clamping keeps reads inside the source once a side is 1: for a w
                                // of 1, both dx values read column 0.
                                const uint32_t sx = std::min(w - 1, x * 2 + dx), sy = std::min(h - 1, y * 2 + dy);
                                sum += static_cast<unsigned char>(src[(size_t(sy) * w + sx) * bytesPerPixel + c]);
                            }
                        // Adding 2 before dividing by 4 rounds the average to nearest; for
                        // example, samples 1, 2, 2, 2 sum to 7 and give 2.
                        dst[(size_t(y) * nw + x) * bytesPerPixel + c] = static_cast<char>((sum + 2) / 4);
                    }
            levels.push_back(std::move(dst));
            // The next pass reads the level just made, so w and h must track its size.
            w = nw;
            h = nh;
        }
        return levels;
    }
}
