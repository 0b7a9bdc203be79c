// The record stream: every kind round-trips and reports changes by its own
// equality; a reader out of step stops at the first mismatched code or
// length; nothing is read past the bytes held and no count claims memory
// the bytes cannot hold.
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateWriter.h"
#include "ZUtil/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace
{
    // A two-field struct that WriteRecord and WriteArray store whole; operator< compares a alone.
    struct Plain
    {
        int32_t a;
        float b;
        bool operator<(const Plain& o) const { return a < o.a; }
    };

    // The reader points into the vector's storage, so the vector must outlive it.
    App::SaveStateReader ReaderOver(const std::vector<char>& bytes)
    {
        return App::SaveStateReader(bytes.data(), bytes.data() + bytes.size());
    }

    // Catches only DeserializationException; any other exception leaves the test.
    std::string ErrorOf(const std::function<void()>& f)
    {
        try
        {
            f();
        }
        catch (const ZUtil::DeserializationException& e)
        {
            return e.what();
        }
        return "<none>";
    }

    bool EndsWith(const std::string& text, const std::string& tail)
    {
        // The size check comes first so that the subtraction cannot wrap around.
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }

    // Writes value with write, reads it into a fresh default, expects the
    // code byte, the total size, a change reported and the value back.
    template <class T, class W, class R>
    void RoundTrip(const char* name, uint8_t code, std::size_t size, T value, W write, R read)
    {
        SCOPED_TRACE(name);
        std::vector<char> bytes;
        App::SaveStateWriter writer(&bytes);
        (writer.*write)(value);
        // Each fixed kind takes a code byte, a four-byte length and then the value, so its size is
        // 5 plus the value's size: a bool takes 6 bytes and an int64 takes 13.
        ASSERT_EQ(bytes.size(), size);
        EXPECT_EQ(static_cast<uint8_t>(bytes[0]), code);
        T back{};
        auto reader = ReaderOver(bytes);
        // A default-constructed target differs from every value used here, so the first read must
        // report a change.
        EXPECT_TRUE((reader.*read)(back));
        // Compares bytes rather than using ==, so the values must come back bit for bit.
        EXPECT_EQ(0, std::memcmp(&back, &value, sizeof(T)));
        EXPECT_EQ(reader.GetBytesLeft(), 0u);
        // The same value again counts as unchanged.
        auto again = ReaderOver(bytes);
        // The target already holds the value, so the same record must now report no change.
        EXPECT_FALSE((again.*read)(back));
    }
}

TEST(SaveStateStreamTest, FixedKindsRoundTripWithTheirCodesAndSizes)
{
    using W = App::SaveStateWriter;
    using R = App::SaveStateReader;
    RoundTrip<bool>("Bool", 0, 6, true, &W::WriteBool, &R::ReadBool);
    RoundTrip<int8_t>("Int8", 1, 6, -5, &W::WriteInt8, &R::ReadInt8);
    RoundTrip<int16_t>("Int16", 2, 7, -1234, &W::WriteInt16, &R::ReadInt16);
    RoundTrip<int32_t>("Int32", 3, 9, -123456, &W::WriteInt32, &R::ReadInt32);
    RoundTrip<int64_t>("Int64", 4, 13, -1234567890123ll, &W::WriteInt64, &R::ReadInt64);
    RoundTrip<uint8_t>("UInt8", 5, 6, 200, &W::WriteUInt8, &R::ReadUInt8);
    RoundTrip<uint16_t>("UInt16", 6, 7, 60000, &W::WriteUInt16, &R::ReadUInt16);
    RoundTrip<uint32_t>("UInt32", 7, 9, 4000000000u, &W::WriteUInt32, &R::ReadUInt32);
    RoundTrip<uint64_t>("UInt64", 8, 13, 0xFEDCBA9876543210ull, &W::WriteUInt64, &R::ReadUInt64);
    // Long and ULong are four bytes, whatever the compiler's long is.
    RoundTrip<int32_t>("Long", 9, 9, -7, &W::WriteLong, &R::ReadLong);
    RoundTrip<uint32_t>("ULong", 10, 9, 7u, &W::WriteULong, &R::ReadULong);
    RoundTrip<float>("Float", 11, 9, 1.5f, &W::WriteFloat, &R::ReadFloat);
    RoundTrip<double>("Double", 12, 13, -2.25, &W::WriteDouble, &R::ReadDouble);
    RoundTrip<b2Vec2>("Vector2", 13, 13, b2Vec2(1.0f, -2.0f), &W::WriteVector2, &R::ReadVector2);
    // The four floats take 16 bytes, so the record takes 5 + 16 = 21.
    RoundTrip<b2Vec4>("Vector4", 14, 21, b2Vec4(1, 2, 3, 4), &W::WriteVector4, &R::ReadVector4);
    RoundTrip<W::FloatPair>("FloatPair", 15, 13, W::FloatPair(3.0f, 4.0f), &W::WriteFloatPair, &R::ReadFloatPair);
}

TEST(SaveStateStreamTest, CompositeKindsRoundTripAndKeepTheFollowingRecord)
{
    std::vector<char> bytes;
    App::SaveStateWriter writer(&bytes);
    writer.WriteString("");
    writer.WriteString("level");
    writer.WriteRecord(Plain{7, 2.5f});
    writer.WriteSet(std::set<int32_t>{});
    writer.WriteSet(std::set<int32_t>{3, 1, 2});
    writer.WriteArray(std::vector<Plain>{});
    writer.WriteArray(std::vector<Plain>{{1, 1.0f}, {2, 2.0f}});
    const char raw[3] = {'a', 'b', 'c'};
    writer.WriteBytes(raw, 3);
    // A trailing Int32 proves that every composite reader consumes exactly its own bytes.
    writer.WriteInt32(99);

    // An empty string is code 16 and a count record of 0, nothing more.
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 16);
    EXPECT_EQ(static_cast<uint8_t>(bytes[1]), 7);
    EXPECT_EQ(bytes[2 + 4 + 4], 16);

    auto reader = ReaderOver(bytes);
    // The targets are filled beforehand, so the empty string, set and array must each be cleared
    // by the read rather than left as they were.
    std::string empty = "was here";
    std::string text;
    Plain plain{};
    std::set<int32_t> emptySet{5};
    std::set<int32_t> set;
    std::vector<Plain> emptyArray{{9, 9.0f}};
    std::vector<Plain> array;
    char back[3] = {};
    int32_t last = 0;
    reader.ReadString(empty);
    reader.ReadString(text);
    reader.ReadRecord(plain);
    reader.ReadSet(emptySet);
    reader.ReadSet(set);
    reader.ReadArray(emptyArray);
    reader.ReadArray(array);
    reader.ReadBytes(back, 3);
    EXPECT_TRUE(reader.ReadInt32(last));

    EXPECT_EQ(empty, "");
    EXPECT_EQ(text, "level");
    EXPECT_EQ(plain.a, 7);
    EXPECT_EQ(plain.b, 2.5f);
    EXPECT_TRUE(emptySet.empty());
    EXPECT_EQ(set, (std::set<int32_t>{1, 2, 3}));
    EXPECT_TRUE(emptyArray.empty());
    ASSERT_EQ(array.size(), 2u);
    EXPECT_EQ(array[1].a, 2);
    EXPECT_EQ(std::string(back, 3), "abc");
    EXPECT_EQ(last, 99);
    EXPECT_EQ(reader.GetBytesLeft(), 0u);
}

TEST(SaveStateStreamTest, FloatsCompareAsFloats)
{
    std::vector<char> bytes;
    App::SaveStateWriter writer(&bytes);
    // Floats are compared as floats: -0 equals 0, and NaN never equals itself.
    writer.WriteFloat(-0.0f);
    writer.WriteFloat(std::numeric_limits<float>::quiet_NaN());
    writer.WriteVector2(b2Vec2(-0.0f, 1.0f));

    auto reader = ReaderOver(bytes);
    float zero = 0.0f;
    EXPECT_FALSE(reader.ReadFloat(zero));
    // The read reports no change and does not store the -0, so the target keeps its positive zero.
    EXPECT_FALSE(std::signbit(zero)) << "an equal value is left untouched";
    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(reader.ReadFloat(nan)) << "NaN always changes";
    b2Vec2 v(0.0f, 1.0f);
    // The vector is compared component by component, so a -0 in x changes nothing.
    EXPECT_FALSE(reader.ReadVector2(v));
    EXPECT_FALSE(std::signbit(v.x));
}

TEST(SaveStateStreamTest, MismatchesAreRefusedWithTheirMessages)
{
    struct Case
    {
        const char* name;
        std::function<void(App::SaveStateWriter&)> write;
        std::function<void(App::SaveStateReader&)> read;
        const char* message;
    };
    // Each message is matched by its tail, so whatever comes before it in the exception text is
    // ignored.
    const std::vector<Case> cases = {
        {"another kind fails on the code before the length",
         [](App::SaveStateWriter& w) { w.WriteInt64(1); },
         [](App::SaveStateReader& r) {
             int32_t v = 0;
             r.ReadInt32(v);
         },
         "dataTypeCode == storedDataTypeCode"},
        {"Int32 read as Long",
         [](App::SaveStateWriter& w) { w.WriteInt32(1); },
         [](App::SaveStateReader& r) {
             int32_t v = 0;
             r.ReadLong(v);
         },
         "dataTypeCode == storedDataTypeCode"},
        {"record of another size",
         [](App::SaveStateWriter& w) { w.WriteRecord(int64_t(1)); },
         [](App::SaveStateReader& r) {
             int32_t v = 0;
             r.ReadRecord(v);
         },
         "length == storedLength"},
        {"bytes of another length",
         [](App::SaveStateWriter& w) { w.WriteBytes("abcd", 4); },
         [](App::SaveStateReader& r) {
             char v[3];
             r.ReadBytes(v, 3);
         },
         "length == storedLength"},
        {"barrier of another counter",
         [](App::SaveStateWriter& w) {
             uint32_t counter = 1;
             w.WriteBarrier(counter);
         },
         [](App::SaveStateReader& r) {
             uint32_t counter = 0;
             r.ReadBarrier(counter);
         },
         "encodedBarrier == encodedBarrierInData"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<char> bytes;
        App::SaveStateWriter writer(&bytes);
        c.write(writer);
        auto reader = ReaderOver(bytes);
        EXPECT_TRUE(EndsWith(ErrorOf([&] { c.read(reader); }), c.message));
    }
}

TEST(SaveStateStreamTest, EveryTruncationIsRefused)
{
    std::vector<char> bytes;
    App::SaveStateWriter writer(&bytes);
    writer.WriteString("abc");
    writer.WriteArray(std::vector<int32_t>{1, 2, 3});
    writer.WriteSet(std::set<int16_t>{4, 5});
    writer.WriteVector4(b2Vec4(1, 2, 3, 4));
    // Tries every prefix, from no bytes up to one byte short. Each one must throw
    // DeserializationException at some point in the reads, which run in the order the records were
    // written.
    for (std::size_t size = 0; size < bytes.size(); ++size)
    {
        SCOPED_TRACE(size);
        const std::vector<char> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        auto reader = ReaderOver(cut);
        std::string text;
        std::vector<int32_t> array;
        std::set<int16_t> set;
        b2Vec4 v(0, 0, 0, 0);
        EXPECT_THROW(
            {
                reader.ReadString(text);
                reader.ReadArray(array);
                reader.ReadSet(set);
                reader.ReadVector4(v);
            },
            ZUtil::DeserializationException);
    }
}

// Each case writes the kind's code byte, a UInt32 count record of 0xFFFFFFFF and one Int32, which
// together are far too few bytes for that count. The read must fail with a message that names the
// count, and it must not reserve storage for that count beforehand.
TEST(SaveStateStreamTest, HugeCountsAllocateNothing)
{
    // A count record of 0xFFFFFFFF followed by a few bytes, for each kind
    // that has a count.
    for (uint8_t code : {App::SaveStateFormat::String, App::SaveStateFormat::Array, App::SaveStateFormat::Set})
    {
        SCOPED_TRACE(int(code));
        std::vector<char> bytes;
        App::SaveStateWriter writer(&bytes);
        writer.WriteTypeCode(code);
        writer.WriteUInt32(0xFFFFFFFFu);
        writer.WriteInt32(0);
        auto reader = ReaderOver(bytes);
        std::string text;
        std::vector<double> array;
        std::set<double> set;
        const std::string error = ErrorOf([&] {
            if (code == App::SaveStateFormat::String)
                reader.ReadString(text);
            else if (code == App::SaveStateFormat::Array)
                reader.ReadArray(array);
            else
                reader.ReadSet(set);
        });
        EXPECT_NE(error.find("count 4294967295"), std::string::npos) << error;
        // The string is only required to stay small, not empty, since a string may keep a small
        // buffer of its own.
        EXPECT_EQ(text.capacity() > 1000, false);
        EXPECT_EQ(array.capacity(), 0u);
        EXPECT_TRUE(set.empty());
    }
}
