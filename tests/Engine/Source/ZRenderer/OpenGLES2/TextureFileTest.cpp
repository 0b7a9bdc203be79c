// Reading a texture file, before anything reaches OpenGL: what a good file
// gives, and the exception each kind of damage raises.
#include <gtest/gtest.h>

#include "TextureFileBytes.h"
#include "ZRenderer/OpenGLES2/TextureFile.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/Exceptions.h"

using ZRenderer::OpenGLES2::TextureFile;
using namespace TextureTest;

namespace
{
    // Reads a TextureFile from in-memory bytes; any exception from the reader reaches the caller.
    TextureFile ReadBytes(const std::vector<char>& bytes)
    {
        auto reader = ZUtil::BinaryReader::FromVector(bytes);
        return TextureFile::Read(*reader);
    }

    // Turns the outcome into text: E's message, a "wrong exception" message for any other
    // std::exception, or "no exception", so a test compares one string and a mismatch shows what
    // actually happened.
    template <class E>
    std::string MessageOf(const std::vector<char>& bytes)
    {
        try
        {
            ReadBytes(bytes);
        }
        catch (const E& e)
        {
            return e.what();
        }
        catch (const std::exception& e)
        {
            return std::string("wrong exception: ") + e.what();
        }
        return "no exception";
    }
}

TEST(TextureFile, ReadsHeaderAndEveryLevelAndStopsAtItsEnd)
{
    Header h = RawHeader(GL::RGBA, 2, 1, 2);
    h.headerFlag = 7;
    h.minFilter = GL::LinearMipmapLinear;
    std::vector<char> bytes = FileBytes(h, {Repeat(2, {1, 2, 3, 4}), Repeat(1, {5, 6, 7, 8})});
    // Reading this trailing byte back below shows that Read stops exactly at the last level and
    // leaves the reader there.
    bytes.push_back('X'); // the next record of an embedding file

    auto reader = ZUtil::BinaryReader::FromVector(bytes);
    const TextureFile file = TextureFile::Read(*reader);
    EXPECT_EQ(2u, file.header.levelCount);
    EXPECT_EQ(7u, file.header.headerFlag);
    EXPECT_EQ(2u, file.header.width);
    EXPECT_EQ(1u, file.header.height);
    EXPECT_EQ(GL::LinearMipmapLinear, file.header.minFilter);
    EXPECT_EQ(GL::RGBA, file.header.glFormat);
    ASSERT_EQ(2u, file.levels.size());
    EXPECT_EQ(Repeat(2, {1, 2, 3, 4}), file.levels[0]);
    EXPECT_EQ(Repeat(1, {5, 6, 7, 8}), file.levels[1]);
    EXPECT_EQ('X', static_cast<char>(reader->ReadInt8()));
}

TEST(TextureFile, AnyChangedSignatureByteIsAForeignFile)
{
    const std::vector<char> good = FileBytes(RawHeader(GL::Alpha, 1, 1), {Pixels({9})});
    // Flips the lowest bit of each of the first 16 bytes in turn; each such file must be called
    // foreign rather than read as a header.
    for (int i = 0; i < 16; ++i)
    {
        std::vector<char> bytes = good;
        bytes[i] = static_cast<char>(bytes[i] ^ 0x01);
        EXPECT_EQ("ZRenderer/OpenGLES2/Texture2D:804:\nSupplied file is not a texture for this platform.",
                  MessageOf<ZUtil::InvalidDataException>(bytes))
            << "signature byte " << i;
    }
}

TEST(TextureFile, EveryTruncationFailsAsEndOfFile)
{
    const std::vector<char> good =
        FileBytes(RawHeader(GL::RGB, 2, 2, 2), {Repeat(4, {1, 2, 3}), Repeat(1, {4, 5, 6})});
    // Every prefix from empty up to one byte short, including cuts inside the signature and inside
    // a count, must raise end of file and no other error.
    for (size_t n = 0; n < good.size(); ++n)
    {
        const std::vector<char> cut(good.begin(), good.begin() + static_cast<long>(n));
        EXPECT_THROW(ReadBytes(cut), ZUtil::UnexpectedEndOfFileException) << "cut after " << n << " bytes";
    }
    EXPECT_NO_THROW(ReadBytes(good));
}

TEST(TextureFile, DamagedLevelsAreRefusedWithTheirReason)
{
    struct Case
    {
        const char* what;
        std::vector<char> bytes;
        const char* message; // the end of the exception's text
    };
    std::vector<char> zeroCount = FileBytes(RawHeader(GL::RGBA, 1, 1), {});
    // The header promises one level, and the only thing after it is a count word of zero.
    PutU32(zeroCount, 0);
    std::vector<char> hugeCount = FileBytes(RawHeader(GL::RGBA, 1, 1), {});
    // 0xFFFFFFF0 is taken as a signed count, which the message reports as -16.
    PutU32(hugeCount, 0xFFFFFFF0u);
    Header compressed = RawHeader(0x83F1, 4, 4);
    compressed.compressed = 1;
    std::vector<char> compressedZero = FileBytes(compressed, {});
    PutU32(compressedZero, 0);
    // A raw level must hold width × height × bytes per pixel: 2x2 RGBA needs 16, level 1 of a 4x2
    // RGB file is 2x1 and needs 6, and 3x1 at two bytes a pixel for 4-4-4-4 needs 6.
    const Case cases[] = {
        {"level byte count 0", zeroCount, "count = 0"},
        {"compressed level byte count 0", compressedZero, "count = 0"},
        {"level byte count beyond 2 GiB", hugeCount, "count = -16"},
        {"RGBA level one byte short", FileBytes(RawHeader(GL::RGBA, 2, 2), {std::vector<char>(15)}),
         "texture level 0 holds 15 bytes but its 2x2 pixels need 16"},
        {"second level short", FileBytes(RawHeader(GL::RGB, 4, 2, 2), {std::vector<char>(24), std::vector<char>(5)}),
         "texture level 1 holds 5 bytes but its 2x1 pixels need 6"},
        {"4-4-4-4 level short", FileBytes(RawHeader(GL::RGBA, 3, 1, 1, GL::UnsignedShort4444), {std::vector<char>(5)}),
         "texture level 0 holds 5 bytes but its 3x1 pixels need 6"},
        {"pixel layout of unknown size", FileBytes(RawHeader(0x1903 /* red */, 1, 1, 1, GL::Float), {Pixels({0, 0, 0, 0})}),
         "texture pixel format 0x1903 with pixel type 0x1406 is not supported"},
        {"5-6-5 with RGBA", FileBytes(RawHeader(GL::RGBA, 1, 1, 1, GL::UnsignedShort565), {Pixels({0, 0})}),
         "texture pixel format 0x1908 with pixel type 0x8363 is not supported"},
    };
    for (const Case& c : cases)
    {
        const std::string message = MessageOf<ZUtil::InvalidDataException>(c.bytes);
        const std::string tail = c.message;
        // Only the end of the message is compared, so any text before the reason does not matter.
        EXPECT_TRUE(message.size() >= tail.size() && message.compare(message.size() - tail.size(), tail.size(), tail) == 0)
            << c.what << ": " << message;
    }
}

TEST(TextureFile, LongerRawLevelsAndAnyCompressedSizeAreAccepted)
{
    Header compressed = RawHeader(0x83F1, 4, 4);
    compressed.compressed = 1;
    // Compressed levels are kept whatever their size, here 3 bytes for a 4x4 image.
    EXPECT_EQ(3u, ReadBytes(FileBytes(compressed, {Pixels({1, 2, 3})})).levels[0].size());
    // A raw level only has to hold at least its pixels' bytes: 20 bytes for a 2x2 RGBA level that
    // needs 16 are kept whole.
    EXPECT_EQ(20u, ReadBytes(FileBytes(RawHeader(GL::RGBA, 2, 2), {std::vector<char>(20)})).levels[0].size());
}
