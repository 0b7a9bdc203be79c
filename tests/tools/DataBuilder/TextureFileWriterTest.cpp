// The data builder writes texture files the engine reads: the byte layout is
// fixed, and the builder refuses to make a file the engine would refuse.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "DataBuilder/DemoData.h"
#include "DataBuilder/TextureFileWriter.h"
#include "TestFolders.h"
#include "ZUtil/BinaryWriter.h"

using namespace Fenmoor::DataBuilder;
namespace GL = ZRenderer::OpenGLES2::TextureFileFormat::GL;

namespace
{
    // Reads four bytes at offset as a uint32_t in host byte order.
    uint32_t U32(const std::vector<char>& b, size_t offset)
    {
        uint32_t v;
        std::memcpy(&v, b.data() + offset, 4);
        return v;
    }

    // A header for raw RGBA bytes with linear filters; the caller sets size and level count, and
    // cases change single fields from here.
    TextureHeader RgbaHeader(uint32_t w, uint32_t h, uint32_t levels)
    {
        TextureHeader header;
        header.levelCount = levels;
        header.headerFlag = 1;
        header.width = w;
        header.height = h;
        header.magFilter = GL::Linear;
        header.minFilter = GL::LinearMipmapNearest;
        header.glFormat = GL::RGBA;
        header.pixelType = GL::UnsignedByte;
        return header;
    }
}

TEST(TextureFileWriter, WritesSignatureHeaderAndCountedLevels)
{
    std::vector<char> bytes;
    auto out = ZUtil::BinaryWriter::ToVector(bytes);
    // Two levels for a 2 by 1 RGBA image: 8 bytes of 'a', then 4 bytes of 'b' for the 1 by 1
    // level.
    const TextureLevels levels{std::vector<char>(2 * 1 * 4, 'a'), std::vector<char>(4, 'b')};
    WriteTextureFile(*out, RgbaHeader(2, 1, 2), levels);

    const unsigned char signature[16] = {0xDA, 0xDA, 0xBB, 0xD9, 0x7A, 0xED, 0xF4, 0x4B,
                                         0x9C, 0x91, 0xB4, 0x4F, 0xFA, 0x4B, 0x84, 0xD1};
    // 16 signature bytes, 40 bytes of header fields, then each level as a 4-byte length and its
    // bytes: 4 + 8 and 4 + 4, 76 in all.
    ASSERT_EQ(16u + 40u + (4 + 8) + (4 + 4), bytes.size());
    EXPECT_EQ(0, std::memcmp(signature, bytes.data(), 16));
    // Ten 32-bit fields follow the signature: the level count at offset 24, width and height at 32
    // and 36, format and pixel type at 48 and 52; the last four values are the OpenGL constants
    // for the filters, RGBA and unsigned byte that RgbaHeader set.
    const uint32_t header[10] = {0, 0, 2, 1, 2, 1, 0x2601, 0x2701, 0x1908, 0x1401};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(header[i], U32(bytes, 16 + 4 * i)) << "header field at offset " << 16 + 4 * i;
    // The first level's length 8 sits at offset 56 with its bytes at 60; the second's length is at
    // 68 and its bytes at 72.
    EXPECT_EQ(8u, U32(bytes, 56));
    EXPECT_EQ(std::string(8, 'a'), std::string(bytes.data() + 60, 8));
    EXPECT_EQ(4u, U32(bytes, 68));
    EXPECT_EQ(std::string(4, 'b'), std::string(bytes.data() + 72, 4));
}

TEST(TextureFileWriter, CompressedLevelsAreWrittenAsGiven)
{
    std::vector<char> bytes;
    auto out = ZUtil::BinaryWriter::ToVector(bytes);
    TextureHeader header = RgbaHeader(8, 8, 1);
    header.compressed = 1;
    header.glFormat = 0x83F1; // a compressed format: its block size is the file's business
    WriteTextureFile(*out, header, {std::vector<char>(7, 'c')});
    // No size check against 8 by 8: the 7 bytes are written as they are, with the compressed flag
    // at offset 16 and the length 7 at 56.
    ASSERT_EQ(16u + 40u + 4u + 7u, bytes.size());
    EXPECT_EQ(1u, U32(bytes, 16));
    EXPECT_EQ(7u, U32(bytes, 56));
}

TEST(TextureFileWriter, RefusesFilesTheEngineWouldRefuseAndLeavesNoFile)
{
    struct Case
    {
        const char* what;
        TextureHeader header;
        TextureLevels levels;
    };
    TextureHeader odd = RgbaHeader(4, 4, 1);
    odd.pixelType = GL::UnsignedShort565; // 5-6-5 packs only RGB
    TextureHeader compressed = RgbaHeader(4, 4, 1);
    compressed.compressed = 1;
    // At 2 by 2 RGBA one raw level takes 16 bytes and the next, 1 by 1, takes 4; each case misses
    // that by count or size, uses a pixel type that fits no RGBA size, or gives a compressed level
    // no bytes.
    const Case cases[] = {
        {"fewer levels than the header says", RgbaHeader(2, 2, 2), {std::vector<char>(16)}},
        {"more levels than the header says", RgbaHeader(2, 2, 1), {std::vector<char>(16), std::vector<char>(4)}},
        {"a raw level one byte short", RgbaHeader(2, 2, 1), {std::vector<char>(15)}},
        {"a raw level one byte long", RgbaHeader(2, 2, 1), {std::vector<char>(17)}},
        {"a second level sized like the first", RgbaHeader(2, 2, 2), {std::vector<char>(16), std::vector<char>(16)}},
        {"a pixel layout of unknown size", odd, {std::vector<char>(32)}},
        {"an empty compressed level", compressed, {std::vector<char>()}},
    };
    const auto dir = FenmoorTest::MakeTempDir("writer");
    for (const Case& c : cases)
    {
        const auto path = dir / "refused.tex";
        // The path is shared, so the exists check also shows that no earlier case left a file.
        EXPECT_THROW(WriteTextureFile(path, c.header, c.levels), std::invalid_argument) << c.what;
        EXPECT_FALSE(std::filesystem::exists(path)) << c.what;
    }
}

TEST(TextureFileWriter, MipChainHalvesEachLevelDownToOnePixelWithBoxAverages)
{
    // 5×3 grey: odd sizes repeat their last column and row.
    const std::vector<char> level0 = {0, 4, 8, 12, 16,   //
                                      20, 24, 28, 32, 36, //
                                      40, 44, 48, 52, 56};
    // Halving rounds down, 5 by 3 to 2 by 1 to 1 by 1, and level 0 is the chain's first entry, so
    // three levels come back.
    const TextureLevels chain = MakeMipChain(level0, 5, 3, 1, 3);
    ASSERT_EQ(3u, chain.size());
    EXPECT_EQ((std::vector<char>{12, 20}), chain[1]); // 2×1: (0+4+20+24)/4, (8+12+28+32)/4
    EXPECT_EQ((std::vector<char>{16}), chain[2]);     // 1×1: (12+20+12+20)/4

    TextureHeader header = RgbaHeader(5, 3, 3);
    header.glFormat = GL::Luminance;
    std::vector<char> bytes;
    auto out = ZUtil::BinaryWriter::ToVector(bytes);
    // Level sizes of 15, 2 and 1 bytes match a 5 by 3 one-byte Luminance image with three levels,
    // so the writer's own checks accept the chain.
    EXPECT_NO_THROW(WriteTextureFile(*out, header, chain)) << "a chain always fits its header";
}

TEST(TextureFileWriter, DemoDataHoldsOneTextureOfEachRawLayout)
{
    const auto media = FenmoorTest::MakeTempDir("media");
    // Builds the demo textures into a fresh folder, then reads back header fields at the offsets
    // checked in the first test.
    BuildDemoData(media);
    struct Expected
    {
        const char* name;
        uint32_t width, height, levels, format, type, premultiplied;
    };
    // Checker's 7 levels run from 64 down to 1 pixel; Glow is the only one expected with
    // premultiplied 1.
    const Expected expected[] = {
        {"Checker.tex", 64, 64, 7, GL::RGBA, GL::UnsignedByte, 0},
        {"Gradient.tex", 32, 16, 1, GL::RGB, GL::UnsignedByte, 0},
        {"Glow.tex", 32, 32, 1, GL::Alpha, GL::UnsignedByte, 1},
        {"Grey.tex", 16, 16, 1, GL::Luminance, GL::UnsignedByte, 0},
        {"GreyAlpha.tex", 16, 16, 1, GL::LuminanceAlpha, GL::UnsignedByte, 0},
        {"Badge4444.tex", 8, 8, 1, GL::RGBA, GL::UnsignedShort4444, 0},
    };
    for (const Expected& e : expected)
    {
        const std::string text = FenmoorTest::ReadFile(media / "Textures" / e.name);
        const std::vector<char> b(text.begin(), text.end());
        // Every read below ends by offset 56, inside the 60 bytes asserted here.
        ASSERT_GE(b.size(), 60u) << e.name;
        EXPECT_EQ(e.levels, U32(b, 24)) << e.name;
        EXPECT_EQ(e.premultiplied, U32(b, 28)) << e.name;
        EXPECT_EQ(e.width, U32(b, 32)) << e.name;
        EXPECT_EQ(e.height, U32(b, 36)) << e.name;
        EXPECT_EQ(e.format, U32(b, 48)) << e.name;
        EXPECT_EQ(e.type, U32(b, 52)) << e.name;
    }
}
