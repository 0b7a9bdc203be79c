/*
 * Generates the demo's raw texture files in code. Raw fills a TextureHeader with format, size, mip
 * count and filters; each helper builds its pixels tightly packed, row by row from y 0, and hands
 * WriteTextureFile the header with one byte vector per mip level, a single one except for Checker,
 * whose seven levels MakeMipChain derives from the base image. BuildDemoTextures creates the
 * Textures directory first, then writes the six files.
 */
#include "DataBuilder/DemoTextures.h"

#include <cmath>
#include <cstdint>

#include "DataBuilder/TextureFileWriter.h"

namespace Fenmoor::DataBuilder
{
    namespace GL = ZRenderer::OpenGLES2::TextureFileFormat::GL;

    namespace
    {
        // Fields not set here keep TextureHeader's defaults; Glow sets headerFlag on the result
        // afterwards.
        TextureHeader Raw(uint32_t format, uint32_t type, uint32_t w, uint32_t h, uint32_t levels,
                          uint32_t minFilter, uint32_t magFilter)
        {
            TextureHeader header;
            header.levelCount = levels;
            header.width = w;
            header.height = h;
            header.minFilter = minFilter;
            header.magFilter = magFilter;
            header.glFormat = format;
            header.pixelType = type;
            return header;
        }

        // Repeats one pixel's bytes, each int narrowed to a char, pixels times: Fill(256, {200,
        // 50}) gives 512 bytes.
        std::vector<char> Fill(uint32_t pixels, std::initializer_list<int> pixel)
        {
            std::vector<char> bytes;
            bytes.reserve(pixels * pixel.size());
            for (uint32_t i = 0; i < pixels; ++i)
                for (int b : pixel)
                    bytes.push_back(static_cast<char>(b));
            return bytes;
        }

        void Checker(const std::filesystem::path& dir)
        {
            const uint32_t n = 64;
            std::vector<char> px;
            for (uint32_t y = 0; y < n; ++y)
                for (uint32_t x = 0; x < n; ++x)
                {
                    // Named arrays: an initializer_list chosen by ?: would
                    // outlive the array behind it.
                    static const int red[4] = {255, 0, 0, 255};
                    static const int white[4] = {255, 255, 255, 128};
                    // The parity of the 8-pixel cell indices picks the colour: pixel (8, 0) has
                    // cells 1 + 0, odd, so white; (8, 8) has 1 + 1, even, so red.
                    const int* colour = ((x / 8) + (y / 8)) % 2 == 0 ? red : white;
                    for (int b = 0; b < 4; ++b)
                        px.push_back(static_cast<char>(colour[b]));
                }
            const uint32_t levels = 7; // 64 down to 1
            WriteTextureFile(dir / "Checker.tex",
                             Raw(GL::RGBA, GL::UnsignedByte, n, n, levels, GL::LinearMipmapLinear, GL::Linear),
                             MakeMipChain(px, n, n, 4, levels));
        }

        void Gradient(const std::filesystem::path& dir)
        {
            const uint32_t w = 32, h = 16;
            // Three bytes per pixel; the largest values stay inside a byte: x 31 gives red 248 and
            // y 15 gives green 240.
            std::vector<char> px;
            for (uint32_t y = 0; y < h; ++y)
                for (uint32_t x = 0; x < w; ++x)
                    for (uint32_t b : {8 * x, 16 * y, 255u})
                        px.push_back(static_cast<char>(b));
            // One level only, so plain nearest filters with no mipmap mode.
            WriteTextureFile(dir / "Gradient.tex", Raw(GL::RGB, GL::UnsignedByte, w, h, 1, GL::Nearest, GL::Nearest),
                             {px});
        }

        void Glow(const std::filesystem::path& dir)
        {
            const uint32_t n = 32;
            std::vector<char> px;
            for (uint32_t y = 0; y < n; ++y)
                for (uint32_t x = 0; x < n; ++x)
                {
                    // Pixel centres mapped to -0.5 to 0.5, and d doubled so the disc's edge,
                    // touching the texture's sides, lies at 1.
                    const float dx = (x + 0.5f) / n - 0.5f, dy = (y + 0.5f) / n - 0.5f;
                    const float d = std::sqrt(dx * dx + dy * dy) * 2.0f;
                    // Alpha falls linearly from the centre and is 0 from the edge outward: centre
                    // pixel (15, 15) has d about 0.044 and so alpha 243, the corners 0.
                    px.push_back(static_cast<char>(d >= 1.0f ? 0 : static_cast<int>((1.0f - d) * 255.0f)));
                }
            TextureHeader header = Raw(GL::Alpha, GL::UnsignedByte, n, n, 1, GL::Linear, GL::Linear);
            header.headerFlag = 1;
            WriteTextureFile(dir / "Glow.tex", header, {px});
        }

        void Uniform(const std::filesystem::path& dir)
        {
            // One luminance byte per pixel: 16 × 16 = 256 bytes; GreyAlpha below takes two per
            // pixel, 512.
            WriteTextureFile(dir / "Grey.tex", Raw(GL::Luminance, GL::UnsignedByte, 16, 16, 1, GL::Nearest, GL::Nearest),
                             {Fill(256, {100})});
            WriteTextureFile(dir / "GreyAlpha.tex",
                             Raw(GL::LuminanceAlpha, GL::UnsignedByte, 16, 16, 1, GL::Nearest, GL::Nearest),
                             {Fill(256, {200, 50})});
            // 0xF0F8 little-endian: red 15, green 0, blue 15, alpha 8.
            WriteTextureFile(dir / "Badge4444.tex",
                             Raw(GL::RGBA, GL::UnsignedShort4444, 8, 8, 1, GL::Nearest, GL::Nearest),
                             {Fill(64, {0xF8, 0xF0})});
        }
    }

    void BuildDemoTextures(const std::filesystem::path& mediaDir)
    {
        const std::filesystem::path dir = mediaDir / "Textures";
        std::filesystem::create_directories(dir);
        Checker(dir);
        Gradient(dir);
        Glow(dir);
        Uniform(dir);
    }
}
