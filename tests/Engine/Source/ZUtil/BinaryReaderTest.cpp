/*
 * Checks ZUtil::BinaryReader over memory, plain files, gzip files and hand-made stream buffers.
 * The reader handles values, length-prefixed and fixed strings, string lists and maps. Bad counts
 * and short input are logged as errors and then thrown with located texts, and once the reader
 * fails it stays failed. CheckEnd inspects whatever follows the last record.
 */
#include "BinaryFixtures.h"
#include "LogCapture.h"
#include "TestFolders.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/BinaryWriter.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/GzipInputStreamBuf.h"
#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <streambuf>
#include <functional>
#include <gtest/gtest.h>

using FenmoorTest::Bytes;
using FenmoorTest::Le32;
using FenmoorTest::Text;

namespace
{
    // "Class: what()" of the failure, or "no failure".
    std::string Failure(const std::function<void()>& action)
    {
        // Only the reader's two exception classes become text; any other exception passes through
        // to the test.
        try
        {
            action();
        }
        catch (const ZUtil::UnexpectedEndOfFileException& e)
        {
            // what() carries the located prefix and the message, so the whole string can be
            // compared.
            return std::string("UnexpectedEndOfFile: ") + e.what();
        }
        catch (const ZUtil::InvalidDataException& e)
        {
            return std::string("InvalidData: ") + e.what();
        }
        return "no failure";
    }

    // Every short read throws from the same location in the reader, so one text covers them all.
    const std::string Eof = "UnexpectedEndOfFile: ZUtil/BinaryReader:101:\neof";

    std::string CountFailure(int line, const std::string& number)
    {
        // The text of a rejected count, with its location in the reader and the count printed as a
        // signed number.
        return "InvalidData: ZUtil/BinaryReader:" + std::to_string(line) + ":\ncount = " + number;
    }

    // One failure case: the bytes given, the read attempted, and the exact "Class: what()" text
    // expected.
    struct FailureCase
    {
        const char* name;
        std::vector<char> input;
        std::function<void(ZUtil::BinaryReader&)> read;
        std::string expected;
    };

    TEST(BinaryReaderTest, BadCountsAndShortInputFailWithTheirLocatedTexts)
    {
        // FF FF FF FF read as a signed 32-bit count is -1.
        const std::vector<char> minusOne = Le32(0xFFFFFFFFu);
        std::string text;
        std::vector<std::string> list;
        std::map<std::string, std::string> map;
        char buffer[8];
        // Limits traced: 0x100001 is 1048577, one above the 0x100000 accepted for strings and
        // lists, and 0x80000000 seen as signed is -2147483648.
        const FailureCase cases[] = {
            {"read of zero bytes", {1, 2}, [&](auto& r) { r.Read(buffer, 0); }, CountFailure(98, "0")},
            {"read of negative bytes", {1, 2}, [&](auto& r) { r.Read(buffer, -3); }, CountFailure(98, "-3")},
            {"4-byte value from 3 bytes", {1, 2, 3}, [](auto& r) { r.ReadInt32(); }, Eof},
            {"value from nothing", {}, [](auto& r) { r.ReadUInt8(); }, Eof},
            {"ReadBytes(0)", {1}, [](auto& r) { r.ReadBytes(0); }, CountFailure(113, "0")},
            {"ReadBytes(-1)", {1}, [](auto& r) { r.ReadBytes(-1); }, CountFailure(113, "-1")},
            {"string over the limit", Le32(0x100001), [&](auto& r) { r.ReadString(text); }, CountFailure(194, "1048577")},
            {"string length FF FF FF FF", minusOne, [&](auto& r) { r.ReadString(text); }, CountFailure(194, "-1")},
            {"string shorter than its length", Bytes({Le32(5), Text("abc")}), [&](auto& r) { r.ReadString(text); }, Eof},
            {"fixed string over the limit", {}, [](auto& r) { r.ReadFixedString(0x100001); }, CountFailure(175, "1048577")},
            {"fixed string of 2^31", {}, [](auto& r) { r.ReadFixedString(0x80000000u); }, CountFailure(175, "-2147483648")},
            {"string list count -1", minusOne, [&](auto& r) { r.ReadStringVector(list); }, CountFailure(207, "-1")},
            {"string list count 0x100001", Le32(0x100001), [&](auto& r) { r.ReadStringVector(list); }, CountFailure(207, "1048577")},
            {"string map count -1", minusOne, [&](auto& r) { r.ReadStringMap(map); }, CountFailure(224, "-1")},
            {"string map missing its value", Bytes({Le32(1), Le32(1), Text("k")}), [&](auto& r) { r.ReadStringMap(map); }, Eof},
        };
        // Each case gets a fresh capture and reader, so every error is counted on its own.
        for (const FailureCase& c : cases)
        {
            FenmoorTest::LogCapture capture;
            auto reader = ZUtil::BinaryReader::FromVector(c.input);
            EXPECT_EQ(c.expected, Failure([&] { c.read(*reader); })) << c.name;
            // Logged as an error before it is thrown.
            ASSERT_EQ(1u, capture.entries.size()) << c.name;
            EXPECT_EQ(3, capture.entries[0].level);
            // The logged message is the thrown text without its class, that is everything after
            // the first space.
            EXPECT_EQ(c.expected.substr(c.expected.find(' ') + 1), capture.entries[0].message) << c.name;
        }
    }

    TEST(BinaryReaderTest, CorruptSizesFailAtTheEndOfInputInsteadOfExhaustingMemory)
    {
        // Claims far more than the input holds; must fail with "eof" after
        // reading what is there, not allocate the claimed size first.
        const std::vector<char> tiny(10, 'x');
        // Ten bytes against a claim of INT_MAX: the read stops at the end of input.
        EXPECT_EQ(Eof, Failure([&] { ZUtil::BinaryReader::FromVector(tiny)->ReadBytes(INT_MAX); }));

        std::vector<std::string> list;
        // 0x100000 is just within the list limit, but only one string follows.
        const std::vector<char> maxList = Bytes({Le32(0x100000), Le32(1), Text("a")});
        EXPECT_EQ(Eof, Failure([&] { ZUtil::BinaryReader::FromVector(maxList)->ReadStringVector(list); }));
        // The string read before the failure stays in the list.
        EXPECT_EQ((std::vector<std::string>{"a"}), list); // what was read is kept
        // A small capacity shows that the claimed count was not reserved up front.
        EXPECT_LT(list.capacity(), 1000u);
    }

    TEST(BinaryReaderTest, AFailedReaderStaysFailed)
    {
        // A 4-byte value and then only two bytes.
        const std::vector<char> input = Bytes({Le32(7), {1, 2}});
        auto reader = ZUtil::BinaryReader::FromVector(input);
        EXPECT_EQ(7, reader->ReadInt32());
        EXPECT_EQ(Eof, Failure([&] { reader->ReadInt32(); }));
        // Two bytes remain, yet a 1-byte read fails too: the reader stays failed.
        EXPECT_EQ(Eof, Failure([&] { reader->ReadUInt8(); }));
    }

    // Hands its bytes out a few at a time, as a decompressor does at the end
    // of its buffer; with stallAt, underflow reports the end of input once
    // there before carrying on.
    class TrickleStreamBuf : public std::streambuf
    {
    public:
        // The get area starts empty, so the first read already calls underflow.
        TrickleStreamBuf(std::vector<char> bytes, std::size_t piece, std::size_t stallAt = SIZE_MAX)
            : m_Bytes(std::move(bytes)), m_Piece(piece), m_StallAt(stallAt)
        {
            setg(m_Bytes.data(), m_Bytes.data(), m_Bytes.data());
        }

    protected:
        int_type underflow() override
        {
            // Where the current piece ends, that is how far the bytes have been handed out.
            const std::size_t at = static_cast<std::size_t>(egptr() - m_Bytes.data());
            if (at == m_StallAt)
            {
                // The stall happens only once; a later underflow hands out more bytes from the
                // same place.
                m_StallAt = SIZE_MAX;
                return traits_type::eof();
            }
            if (at == m_Bytes.size())
                return traits_type::eof();
            // The next piece holds at most m_Piece bytes and stops at the end of the data.
            const std::size_t end = std::min(m_Bytes.size(), at + m_Piece);
            setg(m_Bytes.data() + at, m_Bytes.data() + at, m_Bytes.data() + end);
            return traits_type::to_int_type(*gptr());
        }

    private:
        std::vector<char> m_Bytes;
        std::size_t m_Piece;
        std::size_t m_StallAt;
    };

    // Hands its bytes over one at a time without a get area, as an
    // unbuffered stream buffer over a pipe or a terminal does (libstdc++'s
    // stdio_sync_filebuf is one): underflow shows the next byte, uflow takes
    // it, xsgetn copies. A reader that asked for the byte shown again and
    // again, never taking it, would never end: after a thousand such asks in
    // a row it is shown the end of input instead, so that a test fails
    // rather than hangs.
    class UnbufferedStreamBuf : public std::streambuf
    {
    public:
        // With no get area set, every read goes through underflow, uflow or xsgetn.
        explicit UnbufferedStreamBuf(std::vector<char> bytes) : m_Bytes(std::move(bytes)) {}

    protected:
        int_type underflow() override
        {
            // Counts the peeks in a row; a take in uflow or xsgetn resets the count.
            if (m_At == m_Bytes.size() || ++m_Asks > 1000)
                return traits_type::eof();
            return traits_type::to_int_type(m_Bytes[m_At]);
        }

        int_type uflow() override
        {
            if (m_At == m_Bytes.size())
                return traits_type::eof();
            m_Asks = 0;
            return traits_type::to_int_type(m_Bytes[m_At++]);
        }

        std::streamsize xsgetn(char* out, std::streamsize count) override
        {
            // Copies what remains when less than count is left; a short count tells the caller the
            // input has ended.
            const std::size_t taken = std::min(static_cast<std::size_t>(count), m_Bytes.size() - m_At);
            std::copy_n(m_Bytes.data() + m_At, taken, out);
            m_At += taken;
            m_Asks = 0;
            return static_cast<std::streamsize>(taken);
        }

    private:
        std::vector<char> m_Bytes;
        std::size_t m_At = 0;
        int m_Asks = 0;
    };

    // Pieces of 1, 3, 5, 7 and 64 bytes split the values and strings at different offsets, so each
    // read must join several refills.
    TEST(BinaryReaderTest, ValuesAndStringsSplitAcrossBufferRefills)
    {
        const std::string longer(40, 'q');
        const std::vector<char> input = Bytes({Le32(0x01020304), Text("ab"), Le32(5), Text("hello"), Le32(40),
                                               Text(longer), Le32(0x7f7f7f7f), Le32(0x55667788)});
        for (const std::size_t piece : {1, 3, 5, 7, 64})
        {
            SCOPED_TRACE(piece);
            ZUtil::BinaryReader reader(std::make_unique<TrickleStreamBuf>(input, piece));
            EXPECT_EQ(0x01020304, reader.ReadInt32());
            EXPECT_EQ("ab", reader.ReadFixedString(2));
            std::string text = "old";
            // The string is replaced, not appended to, and its length is returned.
            EXPECT_EQ(5u, reader.ReadString(text));
            EXPECT_EQ("hello", text);
            EXPECT_EQ(40u, reader.ReadString(text));
            EXPECT_EQ(longer, text);
            // Little-endian: the first word, 0x7f7f7f7f, is the low half of the 64-bit value.
            EXPECT_EQ(0x556677887f7f7f7fu, reader.ReadUInt64());
            EXPECT_EQ(Eof, Failure([&] { reader.ReadUInt8(); }));
        }
    }

    TEST(BinaryReaderTest, AFailedReaderStaysFailedWhenMoreInputTurnsUp)
    {
        // The source ends after two bytes once, then would go on.
        const std::vector<char> input = Bytes({Le32(7), Le32(8), Le32(3), Text("abc")});
        // Pieces of 6 bytes that stall once at 6: the first value comes from bytes 0 to 3, and the
        // second finds only two bytes before the stall.
        ZUtil::BinaryReader reader(std::make_unique<TrickleStreamBuf>(input, 6, 6));
        EXPECT_EQ(7, reader.ReadInt32());
        EXPECT_EQ(Eof, Failure([&] { reader.ReadInt32(); }));
        EXPECT_EQ(Eof, Failure([&] { reader.ReadUInt8(); }));
        std::string text;
        // The bytes arrive after the stall but are never read: every later read fails.
        EXPECT_EQ(Eof, Failure([&] { reader.ReadString(text); }));
    }

    // Lists are appended to, and maps keep their other keys. A key that repeats takes its last
    // value, so k ends as "3".
    TEST(BinaryReaderTest, StringsListsAndMaps)
    {
        const std::string big(0x100000, 'b');
        const std::vector<char> input = Bytes({
            Le32(0), Le32(0x12345678),                               // empty string, then a value
            Le32(0x100000), Text(big),                                // the longest string accepted
            Text("FIX"),                                              // fixed string of 3
            Le32(2), Le32(1), Text("x"), Le32(2), Text("yz"),         // string list
            Le32(0),                                                  // empty list
            Le32(3), Le32(1), Text("k"), Le32(1), Text("1"),          // map with k twice
            Le32(1), Text("j"), Le32(1), Text("2"),
            Le32(1), Text("k"), Le32(1), Text("3"),
        });
        auto reader = ZUtil::BinaryReader::FromVector(input);

        std::string text = "old";
        EXPECT_EQ(0u, reader->ReadString(text));
        EXPECT_EQ("", text);
        EXPECT_EQ(0x12345678u, reader->ReadUInt32());
        EXPECT_EQ(0x100000u, reader->ReadString(text));
        EXPECT_EQ(big, text);
        // A fixed string of 0 reads nothing and is accepted, whereas ReadBytes(0) is refused.
        EXPECT_EQ("", reader->ReadFixedString(0)); // reads nothing
        EXPECT_EQ("FIX", reader->ReadFixedString(3));

        std::vector<std::string> list{"kept"};
        reader->ReadStringVector(list);
        EXPECT_EQ((std::vector<std::string>{"kept", "x", "yz"}), list);
        reader->ReadStringVector(list);
        // An empty list adds nothing to the three already there.
        EXPECT_EQ(3u, list.size());

        std::map<std::string, std::string> map{{"k", "before"}, {"other", "o"}};
        reader->ReadStringMap(map);
        EXPECT_EQ((std::map<std::string, std::string>{{"k", "3"}, {"j", "2"}, {"other", "o"}}), map);
        EXPECT_EQ(Eof, Failure([&] { reader->ReadUInt8(); }));
    }

    TEST(BinaryReaderTest, ReadBytesAcrossManyChunks)
    {
        // 300000 bytes of a varying pattern, read back in a single call.
        std::vector<char> input(300000);
        for (std::size_t i = 0; i < input.size(); ++i)
            input[i] = static_cast<char>(i * 7 + i / 256);
        auto reader = ZUtil::BinaryReader::FromVector(input);
        EXPECT_EQ(input, reader->ReadBytes(static_cast<int>(input.size())));
    }

    TEST(BinaryReaderTest, PlainFilesByWidePath)
    {
        const std::filesystem::path folder = FenmoorTest::MakeTempDir("reader");
        // A name with accented and non-Latin letters.
        const std::filesystem::path file = folder / std::filesystem::u8path(u8"d\u00e9j\u00e0-\u6587.bin");
        FenmoorTest::WriteFile(file, std::string("\x2a\x00\x00\x00\x01", 5));

        // Built by hand: the C locale cannot convert the name to wide characters.
        auto reader = ZUtil::BinaryReader::OpenFile(folder.wstring() + L"/d\u00e9j\u00e0-\u6587.bin");
        EXPECT_EQ(42, reader->ReadInt32());
        EXPECT_EQ(1, reader->ReadInt8());
        EXPECT_EQ(Eof, Failure([&] { reader->ReadInt8(); }));

        const std::wstring missing = (folder / "missing.bin").wstring();
        // Both openers throw std::ios_base::failure for a missing file, with its name in the text.
        for (auto open : {&ZUtil::BinaryReader::OpenFile, &ZUtil::BinaryReader::OpenGzipFile})
        {
            try
            {
                open(missing);
                ADD_FAILURE() << "opened a missing file";
            }
            catch (const std::ios_base::failure& e)
            {
                EXPECT_NE(std::string::npos, std::string(e.what()).find("failed opening file"));
                EXPECT_NE(std::string::npos, std::string(e.what()).find("missing.bin"));
            }
        }
    }

    // 50000 values make 200000 bytes in the first member; the second member holds the string
    // "hello". Reading runs on across the boundary between the members.
    TEST(BinaryReaderTest, GzipFilesDecompressAcrossMembersAndBuffers)
    {
        const std::filesystem::path folder = FenmoorTest::MakeTempDir("gzip");
        std::string first;
        for (int i = 0; i < 50000; ++i)
            first.append(reinterpret_cast<const char*>(&i), 4);
        FenmoorTest::WriteGzip(folder / "level.gz", {first, std::string("\x05\x00\x00\x00hello", 9)});

        auto reader = ZUtil::BinaryReader::OpenGzipFile((folder / "level.gz").wstring());
        for (int i = 0; i < 50000; ++i)
            ASSERT_EQ(i, reader->ReadInt32());
        std::string text;
        reader->ReadString(text);
        EXPECT_EQ("hello", text);
        EXPECT_EQ(Eof, Failure([&] { reader->ReadUInt8(); }));
    }

    TEST(BinaryReaderTest, DamagedGzipInputReadsAsEof)
    {
        const std::filesystem::path folder = FenmoorTest::MakeTempDir("gzip");
        std::string payload(20000, '\0');
        for (std::size_t i = 0; i < payload.size(); ++i)
            payload[i] = static_cast<char>((i * 2654435761u) >> 13);
        FenmoorTest::WriteGzip(folder / "good.gz", {payload});
        const std::string good = FenmoorTest::ReadFile(folder / "good.gz");

        // Not compressed at all: the first read fails.
        FenmoorTest::WriteFile(folder / "plain.bin", payload);
        auto plain = ZUtil::BinaryReader::OpenGzipFile((folder / "plain.bin").wstring());
        // The file opens, but the first read fails.
        EXPECT_EQ(Eof, Failure([&] { plain->ReadInt8(); }));

        // Empty file.
        FenmoorTest::WriteFile(folder / "empty.gz", "");
        EXPECT_EQ(Eof, Failure([&] { ZUtil::BinaryReader::OpenGzipFile((folder / "empty.gz").wstring())->ReadInt8(); }));

        // Cut short, a damaged checksum, garbage after the member: the bytes
        // that cannot be trusted or are missing fail as "eof".
        std::string badCrc = good;
        // The trailer's last 8 bytes hold the CRC-32 and then the length, so 6 from the end falls
        // inside the CRC.
        badCrc[badCrc.size() - 6] ^= 0x55;
        // Cut in half, a broken checksum, and bytes appended after the member.
        const std::string damaged[] = {good.substr(0, good.size() / 2), badCrc, good + "garbage!"};
        for (const std::string& bytes : damaged)
        {
            FenmoorTest::WriteFile(folder / "bad.gz", bytes);
            auto reader = ZUtil::BinaryReader::OpenGzipFile((folder / "bad.gz").wstring());
            EXPECT_EQ(Eof, Failure([&] {
                // Reads the whole payload and then one byte more, so each damage must surface as
                // "eof" at some point in the sequence.
                reader->ReadBytes(static_cast<int>(payload.size()));
                reader->ReadUInt8();
            }));
        }
    }

    // Once a file's records are read, CheckEnd reads the rest: a gzip
    // trailer that is missing, short or wrong is damage of the file, bytes
    // after the last record (or after the compressed data) are one warning.
    TEST(BinaryReaderTest, TheEndOfAFileIsChecked)
    {
        const std::filesystem::path folder = FenmoorTest::MakeTempDir("file-end");
        std::string payload(20000, '\0');
        for (std::size_t i = 0; i < payload.size(); ++i)
            payload[i] = static_cast<char>((i * 2654435761u) >> 13);
        const auto gzip = [&](const std::vector<std::string>& members) {
            FenmoorTest::WriteGzip(folder / "made.gz", members);
            return FenmoorTest::ReadFile(folder / "made.gz");
        };
        // first is used only for its size, to place a pause inside the second member of two.
        const std::string one = gzip({payload});
        const std::string first = gzip({payload.substr(0, 7000)});
        const std::string two = gzip({payload.substr(0, 7000), payload.substr(7000)});
        const std::string withTail = gzip({payload + "tail!"});
        // XORs one byte counted from the end: 8 lands on the CRC-32's first byte, 4 on the
        // length's first byte.
        const auto flipped = [](std::string bytes, std::size_t fromEnd) {
            bytes[bytes.size() - fromEnd] ^= 0x55;
            return bytes;
        };

        enum class Source { Plain, Gzip, GzipSplit, Memory, Unbuffered };
        struct Case
        {
            const char* name;
            Source source;
            std::string bytes;
            std::size_t splitAt; // GzipSplit: the compressed input pauses after this many bytes
            std::size_t records; // bytes read before CheckEnd
            std::string outcome; // "returns N", or the failure's class and text
            std::string warning; // the warning's text after the source's name, "" for none
        };
        const std::size_t whole = payload.size();
        const std::string endsEarly = "UnexpectedEndOfFile: the compressed data ends early";
        const std::string appended =
            "bytes that are not compressed data follow the compressed data; the file is read without them.";
        const Case cases[] = {
            {"one member", Source::Gzip, one, 0, whole, "returns 0", ""},
            {"two members", Source::Gzip, two, 0, whole, "returns 0", ""},
            // The second member's magic number straddles two reads.
            {"two members read in pieces", Source::GzipSplit, two, first.size() + 1, whole, "returns 0", ""},
            {"bytes after the records", Source::Gzip, withTail, 0, whole, "returns 5",
             "5 bytes follow the last record; the file is read without them."},
            {"bytes after the compressed data", Source::Gzip, one + "garbage!", 0, whole, "returns 0", appended},
            {"bytes after the compressed data that begin like a member", Source::GzipSplit,
             one + std::string("\x1f\x00junk", 6), one.size() + 1, whole, "returns 0", appended},
            {"bytes after both", Source::Gzip, withTail + "garbage!", 0, whole, "returns 5",
             "5 bytes follow the last record, and " + appended},
            {"trailer cut off", Source::Gzip, one.substr(0, one.size() - 8), 0, whole, endsEarly, ""},
            {"trailer one byte short", Source::Gzip, one.substr(0, one.size() - 1), 0, whole, endsEarly, ""},
            {"second member's trailer cut off", Source::Gzip, two.substr(0, two.size() - 8), 0, whole, endsEarly, ""},
            {"data cut after the records", Source::Gzip, withTail.substr(0, withTail.size() - 9), 0, whole, endsEarly,
             ""},
            {"CRC-32 differs", Source::Gzip, flipped(one, 8), 0, whole,
             "InvalidData: the compressed data is damaged (incorrect data check)", ""},
            {"length differs", Source::Gzip, flipped(one, 4), 0, whole,
             "InvalidData: the compressed data is damaged (incorrect length check)", ""},
            {"plain file", Source::Plain, payload, 0, whole, "returns 0", ""},
            {"plain file with bytes after the records", Source::Plain, payload + "abc", 0, whole, "returns 3",
             "3 bytes follow the last record; the file is read without them."},
            {"memory with bytes after the records", Source::Memory, payload, 0, 100, "returns 19900",
             "19900 bytes follow the last record; the file is read without them."},
            {"unbuffered source", Source::Unbuffered, payload, 0, whole, "returns 0", ""},
            {"unbuffered source with bytes after the records", Source::Unbuffered, payload + "xyz", 0, whole,
             "returns 3", "3 bytes follow the last record; the file is read without them."},
            // Reading stops at the limit.
            {"memory with more than the limit after the records", Source::Memory,
             payload + std::string(ZUtil::BinaryReader::MaxTrailingBytes + 1, 'x'), 0, whole, "returns 16777216",
             "at least 16777216 bytes follow the last record; the file is read without them."},
        };
        // Files are written only for the sources that open a path; the other sources read c.bytes
        // directly.
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            const std::filesystem::path file = folder / "case.bin";
            if (c.source == Source::Plain || c.source == Source::Gzip)
                FenmoorTest::WriteFile(file, c.bytes);
            const std::vector<char> bytes(c.bytes.begin(), c.bytes.end());
            std::unique_ptr<ZUtil::BinaryReader> reader;
            switch (c.source)
            {
            case Source::Plain: reader = ZUtil::BinaryReader::OpenFile(file.wstring()); break;
            case Source::Gzip: reader = ZUtil::BinaryReader::OpenGzipFile(file.wstring()); break;
            case Source::GzipSplit:
                // A decompressor over a trickle that hands out splitAt bytes and then stalls once
                // there: with first.size() + 1, only one byte of the second member's header comes
                // before the pause.
                reader = std::make_unique<ZUtil::BinaryReader>(std::make_unique<ZUtil::GzipInputStreamBuf>(
                    std::make_unique<TrickleStreamBuf>(bytes, c.splitAt, c.splitAt)));
                break;
            case Source::Memory: reader = ZUtil::BinaryReader::FromVector(bytes); break;
            case Source::Unbuffered:
                reader = std::make_unique<ZUtil::BinaryReader>(std::make_unique<UnbufferedStreamBuf>(bytes));
                break;
            }
            const std::string name = reader->GetSourceName();
            // File sources are named by their path, and all other sources by "data in memory".
            EXPECT_EQ(c.source == Source::Plain || c.source == Source::Gzip ? file.string() : "data in memory", name);
            // Reads exactly the records, so that CheckEnd starts right after them.
            ASSERT_EQ(payload.substr(0, c.records), reader->ReadFixedString(static_cast<uint32_t>(c.records)));

            FenmoorTest::LogCapture log;
            std::string outcome;
            // CheckEnd returns the count of bytes found after the last record.
            const std::string failure = Failure([&] { outcome = "returns " + std::to_string(reader->CheckEnd()); });
            if (failure != "no failure")
            {
                // The class, then the text after the located prefix.
                const std::size_t text = failure.find(":\n");
                // Keeps the class name and drops the located prefix up to ":\n".
                outcome = failure.substr(0, failure.find(' ')) + " " +
                          (text == std::string::npos ? failure : failure.substr(text + 2));
                // Once CheckEnd fails, even a 1-byte read fails.
                EXPECT_EQ(Eof, Failure([&] { reader->ReadUInt8(); })) << "the reader stays failed";
            }
            // A failure's text begins with the source's name.
            const std::size_t space = c.outcome.find(' ');
            EXPECT_EQ(c.outcome.rfind("returns", 0) == 0
                          ? c.outcome
                          : c.outcome.substr(0, space) + " " + name + ": " + c.outcome.substr(space + 1),
                      outcome);
            // Exactly one warning when one is expected, and none otherwise.
            EXPECT_EQ(c.warning.empty() ? 0 : 1, log.Count(ZLog::LOG_WARNING));
            if (!c.warning.empty())
            {
                EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, name + ": " + c.warning));
            }
        }
    }

    // FromMemory reads the caller's buffer in place: the buffer must outlive the reader, and a
    // change made after opening is seen.
    TEST(BinaryReaderTest, MemoryIsReadInPlace)
    {
        std::vector<char> bytes = Le32(1);
        auto reader = ZUtil::BinaryReader::FromMemory(bytes.data(), bytes.size());
        bytes[0] = 9; // not copied: the reader sees the change
        EXPECT_EQ(9, reader->ReadInt32());
        // An empty memory source fails its first read as "eof".
        EXPECT_EQ(Eof, Failure([] { ZUtil::BinaryReader::FromMemory(nullptr, 0)->ReadInt8(); }));
    }
}
