// Property records keep, per name, the applicable value with the greatest
// mask (the first of equal masks); typed getters convert the text on each
// call and give the default when it is missing or does not convert.
#include "FrameworkTestSupport.h"
#include "Framework/Entities/PropertySet.h"
#include "LogCapture.h"
#include "ZLog/LogLevel.h"
#include "ZUtil/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using Fenmoor::DataBuilder::Properties;
namespace Tag = Fenmoor::DataBuilder::Tag;

namespace
{
    // Serializes the properties with the data builder's writer and reads them back for the given
    // platform, so each test goes through the same byte layout the runtime reads.
    App::PropertySet Read(const Properties& properties, const std::string& platform)
    {
        const std::vector<char> bytes = FenmoorTest::RecordBytes(
            [&](ZUtil::BinaryWriter& out) { Fenmoor::DataBuilder::WriteProperties(out, properties); });
        const auto reader = ZUtil::BinaryReader::FromVector(bytes);
        App::PropertySet set;
        // Entries whose tags the platform does not fully hold are dropped during this read.
        set.Read(App::PlatformFlags(platform), *reader);
        return set;
    }
}

TEST(PropertySetTest, WhichValueApplies)
{
    struct Case
    {
        const char* name;
        Properties properties;
        std::string platform;
        const char* expected; // null: no value
    };
    // The platform text is parsed by PlatformFlags, so "mobile" drops a Desktop-only entry, and a
    // bit 63 tag matches no platform built from the tag names in these cases.
    const std::vector<Case> cases = {
        {"twice with empty flags keeps the first", {{"x", "first"}, {"x", "second"}}, "desktop", "first"},
        {"desktop variant on desktop", {{"x", "default"}, {"x", "desk", Tag::Desktop}}, "desktop", "desk"},
        {"desktop variant first, same result", {{"x", "desk", Tag::Desktop}, {"x", "default"}}, "desktop", "desk"},
        {"desktop variant elsewhere", {{"x", "default"}, {"x", "desk", Tag::Desktop}}, "mobile", "default"},
        {"a tag the platform lacks drops the entry", {{"x", "desk", Tag::Desktop}}, "mobile", nullptr},
        {"all tags needed", {{"x", "both", Tag::Desktop | Tag::Keyboard}}, "desktop", nullptr},
        {"the greater mask wins over more bits",
         {{"x", "windows", Tag::Windows}, {"x", "desk+keys", Tag::Desktop | Tag::Keyboard}},
         "windows,desktop,keyboard",
         "windows"},
        {"unknown tag bits never apply", {{"x", "odd", uint64_t(1) << 63}}, "windows,desktop", nullptr},
        {"names are case-sensitive", {{"Name", "a"}}, "desktop", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const App::PropertySet set = Read(c.properties, c.platform);
        // The sentinel shows that a failed lookup leaves the out value as it was.
        std::string value = "untouched";
        const bool found = set.TryGetString("x", value);
        EXPECT_EQ(found, c.expected != nullptr);
        EXPECT_EQ(value, c.expected ? c.expected : "untouched");
    }
}

TEST(PropertySetTest, EntriesInAnyOrderEndSortedWithTheRightValuePerName)
{
    // Names out of order, repeated apart from each other, with and without
    // masks, and one the platform drops.
    const App::PropertySet set = Read({{"y", "y1"},
                                       {"b", "b1"},
                                       {"x", "x1"},
                                       {"b", "b2", Tag::Desktop},
                                       {"a", "a1", Tag::Mobile},
                                       {"y", "y2"},
                                       {"b", "b3", Tag::Desktop},
                                       {"a", "a2"},
                                       {"ab", "ab1"},
                                       {"B", "B1"}},
                                      "desktop");
    // GetValues yields names in byte order, so upper-case B comes before lower-case a, and a
    // before ab.
    std::vector<std::pair<std::string, std::string>> values;
    for (const auto& [name, value] : set.GetValues())
        values.emplace_back(name, value.text);
    // Per name: b keeps b2, the first of its two desktop-tagged values, over unmasked b1; a keeps
    // a2, since a1 needs mobile; y keeps y1, the first of two unmasked values.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"B", "B1"}, {"a", "a2"}, {"ab", "ab1"}, {"b", "b2"}, {"x", "x1"}, {"y", "y1"}};
    EXPECT_EQ(values, expected);

    // A second record adds to the set by the same rule.
    App::PropertySet more = set;
    // In this second record, a3 carries the desktop mask and beats the stored unmasked a2,
    // unmasked b4 loses to the stored desktop b2, and the new name c raises the count from 6 to 7.
    const std::vector<char> bytes = FenmoorTest::RecordBytes([](ZUtil::BinaryWriter& out) {
        Fenmoor::DataBuilder::WriteProperties(out, {{"c", "c1"}, {"b", "b4"}, {"a", "a3", Tag::Desktop}});
    });
    more.Read(App::PlatformFlags("desktop"), *ZUtil::BinaryReader::FromVector(bytes));
    EXPECT_EQ(more.GetString("a", ""), "a3");
    EXPECT_EQ(more.GetString("b", ""), "b2");
    EXPECT_EQ(more.GetString("c", ""), "c1");
    EXPECT_EQ(more.GetCount(), 7u);
}

TEST(PropertySetTest, TypedGetters)
{
    const App::PropertySet set = Read({{"one", "1"},
                                       {"zero", "0"},
                                       {"word", "true"},
                                       {"text", "abc"},
                                       {"neg", "-7"},
                                       {"big", "4294967296"},
                                       {"huge", "18446744073709551615"},
                                       {"real", "2.5"},
                                       {"colour", "rgba(255,0,51,0.5)"},
                                       {"id", "4294967301"}},
                                      "desktop");
    EXPECT_TRUE(set.GetBool("one", false));
    EXPECT_FALSE(set.GetBool("zero", true));
    EXPECT_TRUE(set.GetBool("word", true)) << "booleans are integers: a word gives the default";
    EXPECT_FALSE(set.GetBool("word", false));
    EXPECT_EQ(set.GetInt32("text", 9), 9);
    EXPECT_EQ(set.GetInt32("neg", 0), -7);
    // -7 cannot be held as unsigned, so the unsigned getter gives its default 3.
    EXPECT_EQ(set.GetUInt32("neg", 3u), 3u);
    EXPECT_EQ(set.GetUInt8("one", 0), 1);
    EXPECT_EQ(set.GetInt8("big", 4), 4) << "out of range";
    EXPECT_EQ(set.GetLong("big", 5), 5) << "the data's long is 32 bits";
    // 4294967296 is 2^32, one more than the largest 32-bit unsigned value, so the 8- and 32-bit
    // getters give their defaults while GetInt64 reads it.
    EXPECT_EQ(set.GetULong("big", 6), 6u);
    EXPECT_EQ(set.GetInt64("big", 0), 4294967296LL);
    // 18446744073709551615 is 2^64 − 1, the largest uint64.
    EXPECT_EQ(set.GetUInt64("huge", 0), std::numeric_limits<uint64_t>::max());
    EXPECT_FLOAT_EQ(set.GetFloat("real", 0), 2.5f);
    EXPECT_DOUBLE_EQ(set.GetDouble("missing", 1.25), 1.25);
    EXPECT_EQ(set.GetString("text", "d"), "abc");
    EXPECT_EQ(set.GetString("missing", std::string("d")), "d");
    // The same text converts per requested colour type: byte channels keep 255 and 51, while float
    // channels divide by 255, so 51 becomes 0.2.
    const ZUtil::Colour<unsigned char> bytes = set.GetColour("colour", ZUtil::Colour<unsigned char>());
    EXPECT_EQ(bytes.r, 255);
    EXPECT_EQ(bytes.b, 51);
    const ZUtil::Colour<float> floats = set.GetColour("colour", ZUtil::Colour<float>());
    EXPECT_FLOAT_EQ(floats.b, 0.2f);
    // A text that is not a colour gives back the whole default, so g stays 2.
    EXPECT_EQ(set.GetColour("text", ZUtil::Colour<float>(1, 2, 3, 4)).g, 2.0f);
    // 4294967301 is 2^32 + 5, matching EntityId(5, 1).
    EXPECT_EQ(set.GetEntityId("id"), App::EntityId(5, 1));
    EXPECT_TRUE(set.GetEntityId("missing").IsNull());

    // Try getters return false on a missing or non-numeric value and leave out as it was.
    int32_t out = 42;
    EXPECT_FALSE(set.TryGetInt32("text", out));
    EXPECT_FALSE(set.TryGetInt32("missing", out));
    EXPECT_EQ(out, 42);
    EXPECT_TRUE(set.TryGetInt32("neg", out));
    EXPECT_EQ(out, -7);
}

TEST(PropertySetTest, ACountOfMinusOneReadsNothingAndStopsAfterTheCount)
{
    const std::vector<char> bytes = FenmoorTest::RecordBytes([](ZUtil::BinaryWriter& out) {
        // A count of -1 is taken as no entries.
        out.WriteInt32(-1);
        out.WriteInt32(1234);
    });
    const auto reader = ZUtil::BinaryReader::FromVector(bytes);
    App::PropertySet set;
    set.Read(App::PlatformFlags("desktop"), *reader);
    EXPECT_EQ(set.GetCount(), 0u);
    // The reader stops right after the count, so the next int read is the trailer 1234.
    EXPECT_EQ(reader->ReadInt32(), 1234);
}

TEST(PropertySetTest, DamagedRecordsFailWithTheReadersErrors)
{
    // Cut inside the third entry, and a value longer than any string may be.
    std::vector<char> bytes = FenmoorTest::RecordBytes([](ZUtil::BinaryWriter& out) {
        Fenmoor::DataBuilder::WriteProperties(out, {{"b", "2"}, {"a", "1"}, {"c", "3"}});
    });
    bytes.resize(bytes.size() - 3);
    const auto cut = ZUtil::BinaryReader::FromVector(bytes);
    App::PropertySet set;
    // Read passes on the reader's own exception; a and b were read before the cut and remain, so a
    // failed read leaves the set partly filled.
    EXPECT_THROW(set.Read(App::PlatformFlags(), *cut), ZUtil::UnexpectedEndOfFileException);
    EXPECT_EQ(set.GetString("a", ""), "1") << "what was read before the cut stays findable";
    EXPECT_EQ(set.GetString("b", ""), "2");
    EXPECT_EQ(set.GetCount(), 2u);

    const std::vector<char> tooLong = FenmoorTest::RecordBytes([](ZUtil::BinaryWriter& out) {
        out.WriteInt32(1);
        out.WriteString("a");
        out.WriteUInt64(0);
        out.WriteInt32(0);
        // The final int stands where the entry's value length is read, and it is too large for any
        // string.
        out.WriteInt32(0x100001);
    });
    const auto reader = ZUtil::BinaryReader::FromVector(tooLong);
    // The failure is invalid data rather than end of file, so the length is rejected before the
    // reader tries to read the string's bytes.
    EXPECT_THROW(set.Read(App::PlatformFlags(), *reader), ZUtil::InvalidDataException);
}

// A number that is not finite never reads: the default comes back and one
// warning names the set's owner and the property, however often it is read.
TEST(PropertySetTest, NumbersThatAreNotFiniteGiveTheDefaultWithOneWarning)
{
    App::PropertySet set = Read({{"nan", "nan"}, {"inf", "inf"}, {"minus", "-INF"}, {"ok", "2.5"}},
                                "desktop");
    // The owner's kind and number appear in each warning, as "object 30".
    set.SetOwner("object", 30);
    FenmoorTest::LogCapture log;
    // Each key is read three ways, yet the count below stays at one warning per key.
    for (const char* key : {"nan", "inf", "minus"})
    {
        SCOPED_TRACE(key);
        EXPECT_EQ(set.GetFloat(key, 7.0f), 7.0f);
        EXPECT_EQ(set.GetDouble(key, 8.0), 8.0);
        float out = 1.0f;
        // TryGetFloat rejects the value as well and leaves out at 1.
        EXPECT_FALSE(set.TryGetFloat(key, out));
        EXPECT_EQ(out, 1.0f);
    }
    EXPECT_FLOAT_EQ(set.GetFloat("ok", 0.0f), 2.5f);
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "object 30 gives \"nan\" as \"nan\""));
    // Upper-case -INF is treated as not finite too, and the warning quotes the text as stored.
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "object 30 gives \"minus\" as \"-INF\""));
    EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 3) << "one per property";
}

// A text written as a number that the property's kind of number cannot hold
// gives the default with one line naming the set, the key and the text, as a
// number that is not finite does; a word is not a number and stays quiet.
TEST(PropertySetTest, NumbersBeyondTheirRangeGiveTheDefaultWithOneWarning)
{
    struct Case
    {
        const char* text;
        std::function<double(const App::PropertySet&)> get; // the value read, default 7
        double expected;
        bool warned;
    };
    // The float, double, both int32 bounds, int64, negative unsigned and .5e99 for int8 cases are
    // out of range and warn; the exact int32 maximum and 3.4e38, just inside float, read normally;
    // "true", empty text and a word are not numbers and give the default silently.
    const std::vector<Case> cases = {
        {"1e39", [](const App::PropertySet& s) { return s.GetFloat("key", 7.0f); }, 7.0, true},
        {"-1e39", [](const App::PropertySet& s) { return s.GetFloat("key", 7.0f); }, 7.0, true},
        {"1e400", [](const App::PropertySet& s) { return s.GetDouble("key", 7.0); }, 7.0, true},
        {"2147483648", [](const App::PropertySet& s) { return s.GetInt32("key", 7); }, 7.0, true},
        {"-2147483649", [](const App::PropertySet& s) { return s.GetInt32("key", 7); }, 7.0, true},
        {"9223372036854775807", [](const App::PropertySet& s) { return s.GetInt32("key", 7); }, 7.0, true},
        {"99999999999999999999", [](const App::PropertySet& s) { return double(s.GetInt64("key", 7)); }, 7.0, true},
        {"-1", [](const App::PropertySet& s) { return s.GetUInt32("key", 7u); }, 7.0, true},
        {".5e99", [](const App::PropertySet& s) { return s.GetInt8("key", 7); }, 7.0, true},
        {"2147483647", [](const App::PropertySet& s) { return s.GetInt32("key", 7); }, 2147483647.0, false},
        {"3.4e38", [](const App::PropertySet& s) { return s.GetFloat("key", 7.0f); }, double(3.4e38f), false},
        {"true", [](const App::PropertySet& s) { return s.GetInt32("key", 7); }, 7.0, false},
        {"", [](const App::PropertySet& s) { return s.GetFloat("key", 7.0f); }, 7.0, false},
        {"name", [](const App::PropertySet& s) { return s.GetFloat("key", 7.0f); }, 7.0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Each case gets a fresh set and a fresh capture, so the warning count covers only this
        // key.
        App::PropertySet set = Read({{"key", c.text}}, "desktop");
        set.SetOwner("behaviour record", 11);
        FenmoorTest::LogCapture log;
        // Reading twice checks that the warning comes once per set and key, not once per call.
        for (int call = 0; call < 2; ++call)
            EXPECT_EQ(c.get(set), c.expected);
        EXPECT_EQ(log.Count(ZLog::LOG_WARNING), c.warned ? 1 : 0) << "once per set and key";
        if (c.warned)
            EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, std::string("behaviour record 11 gives \"key\" as \"") +
                                                            c.text + "\", which is beyond the range"));
    }
}
