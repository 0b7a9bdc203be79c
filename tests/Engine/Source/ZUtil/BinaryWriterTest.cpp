/*
 * Tests ZUtil::BinaryWriter against ZUtil::BinaryReader. Values written to a vector or a file are
 * read back in the same order. The byte layout is also checked directly: little-endian, with
 * strings stored as a 4-byte length followed by their bytes. An over-long string throws
 * InvalidDataException and logs one entry, while write errors and negative sizes throw
 * UnexpectedEndOfFileException with a fixed message. The helper WriteFailure turns that exception
 * into its text so each failure case can be compared as a string.
 */
#include "BinaryFixtures.h"
#include "LogCapture.h"
#include "TestFolders.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/BinaryWriter.h"
#include "ZUtil/Exceptions.h"
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace
{
    TEST(BinaryWriterTest, TypedValuesRoundTripInLittleEndianLayout)
    {
        std::vector<char> bytes;
        {
            // The writer lives in an inner scope so it is gone before the bytes are inspected and
            // read back.
            auto writer = ZUtil::BinaryWriter::ToVector(bytes);
            writer->WriteInt32(1);
            writer->WriteInt8(-2);
            writer->WriteUInt8(250);
            writer->WriteInt16(-300);
            writer->WriteUInt16(65000);
            writer->WriteInt32(std::numeric_limits<int32_t>::min());
            writer->WriteUInt32(0xDEADBEEFu);
            writer->WriteInt64(-5);
            writer->WriteUInt64(0x0123456789ABCDEFull);
            writer->WriteFloat(-1.5f);
            writer->WriteString("h\xc3\xa9");
            writer->WriteString("");
            writer->Write("raw", 3);
            // A zero-length write adds nothing; the size check below counts only the 3 bytes of
            // "raw" from the untyped writes.
            writer->Write("ignored", 0);
        }
        // 52 bytes in total: each string costs 4 length bytes plus its content, so the 3-byte
        // string takes 7 and the empty one takes 4.
        ASSERT_EQ(4u + 1 + 1 + 2 + 2 + 4 + 4 + 8 + 8 + 4 + 7 + 4 + 3, bytes.size());
        // Int32 1 is stored lowest byte first; the later offsets are sums of the sizes before
        // them, so 4+1+1+2+2+4+4+8 puts the UInt64 at 26 and the float at 34.
        EXPECT_EQ((std::vector<char>{1, 0, 0, 0}), std::vector<char>(bytes.begin(), bytes.begin() + 4));
        // 64-bit ids: low half first.
        EXPECT_EQ(0, std::memcmp(&bytes[26], "\xef\xcd\xab\x89\x67\x45\x23\x01", 8));
        EXPECT_EQ(0, std::memcmp(&bytes[34], "\x00\x00\xc0\xbf", 4)); // -1.5f
        // Offset 38 is 34 plus the 4 float bytes: the length 3 in little-endian order, then the
        // string's bytes unchanged.
        EXPECT_EQ(0, std::memcmp(&bytes[38], "\x03\x00\x00\x00h\xc3\xa9", 7));

        auto reader = ZUtil::BinaryReader::FromVector(bytes);
        EXPECT_EQ(1, reader->ReadInt32());
        EXPECT_EQ(-2, reader->ReadInt8());
        EXPECT_EQ(250, reader->ReadUInt8());
        EXPECT_EQ(-300, reader->ReadInt16());
        EXPECT_EQ(65000, reader->ReadUInt16());
        EXPECT_EQ(std::numeric_limits<int32_t>::min(), reader->ReadInt32());
        EXPECT_EQ(0xDEADBEEFu, reader->ReadUInt32());
        EXPECT_EQ(-5, reader->ReadInt64());
        EXPECT_EQ(0x0123456789ABCDEFull, reader->ReadUInt64());
        EXPECT_EQ(-1.5f, reader->ReadFloat());
        std::string text;
        // ReadString returns the length it read and fills text, so the empty string reads back as
        // 0.
        EXPECT_EQ(3u, reader->ReadString(text));
        EXPECT_EQ("h\xc3\xa9", text);
        EXPECT_EQ(0u, reader->ReadString(text));
        // Bytes from the untyped Write carry no length prefix, so they are read back with a fixed
        // count.
        EXPECT_EQ("raw", reader->ReadFixedString(3));
    }

    TEST(BinaryWriterTest, LongestStringIsWrittenAndLongerOnesWriteNothing)
    {
        std::vector<char> bytes;
        auto writer = ZUtil::BinaryWriter::ToVector(bytes);
        // 0x100000 characters is the longest accepted; the vector grows at once, without the
        // writer being destroyed or flushed.
        writer->WriteString(std::string(0x100000, 's'));
        EXPECT_EQ(4u + 0x100000u, bytes.size());

        FenmoorTest::LogCapture capture;
        // The UnexpectedEndOfFileException handler comes first so that a throw of that type fails
        // the test instead of reaching the InvalidDataException handler.
        try
        {
            writer->WriteString(std::string(0x100001, 's'));
            FAIL() << "wrote an over-long string";
        }
        catch (const ZUtil::UnexpectedEndOfFileException&)
        {
            FAIL() << "wrong class";
        }
        catch (const ZUtil::InvalidDataException& e)
        {
            EXPECT_STREQ("ZUtil/BinaryWriter:97:\nstring too long to write", e.what());
        }
        // The refused string leaves no length prefix or partial content behind, and exactly one
        // log entry at level 3 is recorded.
        EXPECT_EQ(4u + 0x100000u, bytes.size());
        ASSERT_EQ(1u, capture.entries.size());
        EXPECT_EQ(3, capture.entries[0].level);
    }

    // Runs the action and returns the text of an UnexpectedEndOfFileException it throws, or "no
    // failure" when it returns normally; any other exception passes through to the test.
    std::string WriteFailure(const std::function<void()>& action)
    {
        try
        {
            action();
        }
        catch (const ZUtil::UnexpectedEndOfFileException& e)
        {
            return e.what();
        }
        return "no failure";
    }

    TEST(BinaryWriterTest, FailedWritesAreReportedNotLost)
    {
        const std::string failure = "ZUtil/BinaryWriter:46:\nwrite failure";
        // A device that is always full: a large write fails at once, a small
        // buffered one when it is flushed.
        auto big = ZUtil::BinaryWriter::OpenFile(L"/dev/full");
        // A 1 MiB block is large enough to reach the device on the write call itself.
        const std::vector<char> block(1 << 20, 'x');
        EXPECT_EQ(failure, WriteFailure([&] { big->Write(block.data(), static_cast<int>(block.size())); }));

        auto small = ZUtil::BinaryWriter::OpenFile(L"/dev/full");
        // Four bytes stay buffered, so the write itself succeeds and the failure only shows on
        // Flush.
        EXPECT_EQ("no failure", WriteFailure([&] { small->WriteInt32(1); }));
        EXPECT_EQ(failure, WriteFailure([&] { small->Flush(); }));

        // A negative size is refused the same way and writes nothing.
        std::vector<char> bytes;
        auto vectorWriter = ZUtil::BinaryWriter::ToVector(bytes);
        EXPECT_EQ(failure, WriteFailure([&] { vectorWriter->Write("abc", -1); }));
        EXPECT_TRUE(bytes.empty());

        const std::filesystem::path folder = FenmoorTest::MakeTempDir("writer");
        // Opening a path whose folder does not exist throws std::ios_base::failure rather than
        // returning a writer.
        EXPECT_THROW(ZUtil::BinaryWriter::OpenFile((folder / "no-such-folder" / "x.bin").wstring()), std::ios_base::failure);
    }

    TEST(BinaryWriterTest, FilesRoundTripThroughTheReader)
    {
        const std::filesystem::path file = FenmoorTest::MakeTempDir("writer") / "save.bin";
        // Seeding the file with longer text shows that OpenFile truncates: the size check expects
        // only the 17 new bytes (4 + 5 + 8).
        FenmoorTest::WriteFile(file, "previous contents that must go");
        {
            auto writer = ZUtil::BinaryWriter::OpenFile(file.wstring());
            writer->WriteString("state");
            writer->WriteUInt64(7);
            writer->Flush();
        }
        EXPECT_EQ(4u + 5 + 8, std::filesystem::file_size(file));
        auto reader = ZUtil::BinaryReader::OpenFile(file.wstring());
        std::string text;
        reader->ReadString(text);
        EXPECT_EQ("state", text);
        EXPECT_EQ(7u, reader->ReadUInt64());
    }
}
