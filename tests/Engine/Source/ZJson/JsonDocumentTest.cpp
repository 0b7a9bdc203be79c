/*
 * Checks the JSON document model. Objects replace and destroy a value set again under the same
 * key, reject null values, and keep members sorted by key bytes. Arrays return null past their
 * end. Typed getters parse the stored text on every read and fall back to the default when it does
 * not parse. Clone makes a deep copy, StringElements yields only the string elements, and
 * GetFormattedString fills %n% markers from an argument value.
 */
#include "ZJson/FormattedString.h"
#include "ZJson/JsonArray.h"
#include "ZJson/JsonObject.h"
#include "ZJson/JsonString.h"
#include "ZJson/StringElements.h"
#include "ZUtil/Exceptions.h"

#include <gtest/gtest.h>
#include <climits>

using namespace ZJson;

namespace
{
    // Counts live instances, to see values destroyed when replaced.
    struct CountedString : JsonString
    {
        // Holds a reference to the caller's counter, so the counter must outlive the value; it
        // always equals the number of instances alive.
        explicit CountedString(int& live) : JsonString("counted"), m_Live(live) { ++m_Live; }
        ~CountedString() override { --m_Live; }
        int& m_Live;
    };

    // StringElements is given the pointer as is, so a null array yields an empty list.
    std::vector<std::string> Texts(const JsonArray* array)
    {
        std::vector<std::string> texts;
        for (const std::string& text : StringElements(array))
            texts.push_back(text);
        return texts;
    }
}

TEST(JsonDocument, ObjectMembersAndKinds)
{
    int live = 0;
    JsonObject object;
    object.Set("a", std::make_unique<CountedString>(live));
    EXPECT_EQ(1, live);
    // Setting "a" again replaces the counted value; live dropping to 0 shows the old value was
    // destroyed, not kept.
    object.Set("a", "second");
    EXPECT_EQ(0, live) << "the replaced value is destroyed";
    ASSERT_EQ(1u, object.GetMembers().size());

    object.Set("nested", std::make_unique<JsonObject>());
    object.Set("list", std::make_unique<JsonArray>());

    std::string out = "untouched";
    EXPECT_TRUE(object.TryGetString("a", out));
    EXPECT_EQ("second", out);
    // Preset so the failing lookups below can be seen to leave the output unchanged.
    out = "untouched";
    EXPECT_FALSE(object.TryGetString("nested", out));
    EXPECT_FALSE(object.TryGetString("list", out));
    EXPECT_FALSE(object.TryGetString("missing", out));
    EXPECT_EQ("untouched", out);

    EXPECT_NE(nullptr, object.GetObject("nested"));
    EXPECT_EQ(nullptr, object.GetObject("list"));
    EXPECT_NE(nullptr, object.GetArray("list"));
    EXPECT_EQ(nullptr, object.GetArray("a"));
    EXPECT_EQ(nullptr, object.Find("missing"));
    EXPECT_EQ(nullptr, object.GetObject("missing"));

    // A null value throws, and nothing is stored under the key.
    EXPECT_THROW(object.Set("x", std::unique_ptr<JsonValue>()), ZUtil::InvalidOperationException);
    EXPECT_EQ(nullptr, object.Find("x"));

    // Members are kept in byte order of their keys.
    JsonObject ordered;
    // Byte order puts "B" (0x42) before the lowercase keys and "a" before "aa" as its prefix; the
    // two-byte key comes last because its first byte is above every ASCII byte.
    for (const char* key : {"b", "B", "a", "\xC3\xA9", "aa"})
        ordered.Set(key, key);
    std::vector<std::string> keys;
    for (const auto& member : ordered.GetMembers())
        keys.push_back(member.first);
    EXPECT_EQ((std::vector<std::string>{"B", "a", "aa", "b", "\xC3\xA9"}), keys);
}

TEST(JsonDocument, ArrayElements)
{
    JsonArray array;
    array.Add("zero");
    array.Add(std::make_unique<JsonObject>());
    array.Add(std::make_unique<JsonArray>());
    ASSERT_EQ(3u, array.GetCount());
    // Both an index equal to the count and UINT_MAX give null rather than wrapping round.
    EXPECT_EQ(nullptr, array.Get(3)) << "an index equal to the count is past the end";
    EXPECT_EQ(nullptr, array.Get(UINT_MAX));
    EXPECT_NE(nullptr, array.GetObject(1));
    EXPECT_EQ(nullptr, array.GetObject(2));
    EXPECT_NE(nullptr, array.GetArray(2));

    std::string out;
    EXPECT_TRUE(array.TryGetString(0, out));
    EXPECT_EQ("zero", out);
    EXPECT_FALSE(array.TryGetString(1, out));
    EXPECT_FALSE(array.TryGetString(7, out));
    EXPECT_THROW(array.Add(std::unique_ptr<JsonValue>()), ZUtil::InvalidOperationException);
}

TEST(JsonDocument, TypedGettersConvertTextOnEveryRead)
{
    JsonObject object;
    object.Set("leading", "12abc");
    object.Set("one", "1");
    object.Set("word", "true");
    object.Set("big", "4294967296");
    object.Set("negative", "-1");
    object.Set("real", "1.5e3");
    object.Set("nested", std::make_unique<JsonObject>());

    // Leading digits are read and the rest ignored, so "12abc" gives 12; a bool is read as a
    // number, so "1" is true and "true" fails and gives the default.
    EXPECT_EQ(12, object.Get("leading", 0));
    EXPECT_TRUE(object.Get("one", false));
    EXPECT_FALSE(object.Get("word", false)) << "truth values are numbers";
    EXPECT_TRUE(object.Get("word", true));
    // 4294967296 is 2^32: the long getter rejects it and returns the default, while long long
    // accepts it; "-1" fails as unsigned long but fits a signed char.
    EXPECT_EQ(-5L, object.Get("big", -5L)) << "long keeps a 32-bit range";
    EXPECT_EQ(4294967296LL, object.Get("big", 0LL));
    EXPECT_EQ(7UL, object.Get("negative", 7UL));
    EXPECT_EQ(-1, object.Get<signed char>("negative", 0));
    EXPECT_DOUBLE_EQ(1500.0, object.Get("real", 0.0));
    EXPECT_EQ(3, object.Get("nested", 3)) << "an object is not a text";
    EXPECT_EQ(3, object.Get("missing", 3));

    EXPECT_EQ("12abc", object.GetString("leading", "d"));
    EXPECT_EQ("d", object.GetString("nested", "d"));
    EXPECT_EQ("d", object.GetString("missing", std::string("d")));

    // TryGet reports a failed conversion with false and leaves the output as it was, as with "big"
    // into an unsigned short.
    int value = 99;
    EXPECT_FALSE(object.TryGet("word", value));
    EXPECT_EQ(99, value);
    EXPECT_TRUE(object.TryGet("leading", value));
    EXPECT_EQ(12, value);
    unsigned short small = 1;
    EXPECT_FALSE(object.TryGet("big", small));
    EXPECT_EQ(1, small);

    // The text is read again each time: a changed member gives a new value.
    object.Set("one", "2");
    // Nothing is cached: the new text "2" is parsed on this read.
    EXPECT_EQ(2, object.Get("one", 0));

    JsonArray array;
    array.Add("3.25");
    array.Add(std::make_unique<JsonArray>());
    // The 0u index selects the array overload; an array element and an index past the end both
    // give the default.
    EXPECT_FLOAT_EQ(3.25f, array.Get(0u, 0.0f));
    EXPECT_FLOAT_EQ(-1.0f, array.Get(1u, -1.0f));
    EXPECT_FLOAT_EQ(-1.0f, array.Get(2u, -1.0f));
}

TEST(JsonDocument, CloneIsDeepAndIndependent)
{
    auto source = std::make_unique<JsonObject>();
    auto list = std::make_unique<JsonArray>();
    list->Add("x");
    auto inner = std::make_unique<JsonArray>();
    inner->Add("y");
    list->Add(std::move(inner));
    source->Set("list", std::move(list));
    source->Set("name", "n");

    // Different pointers for the nested array and the string show new nodes, and reading after
    // source.reset shows the copy holds no references into the source.
    std::unique_ptr<JsonValue> copy = source->Clone();
    JsonObject* object = copy->AsObject();
    ASSERT_NE(nullptr, object);
    EXPECT_NE(source->GetArray("list"), object->GetArray("list"));
    EXPECT_NE(source->Find("name"), object->Find("name"));

    source.reset();
    ASSERT_NE(nullptr, object->GetArray("list"));
    EXPECT_EQ("x", object->GetArray("list")->GetString(0u, ""));
    EXPECT_EQ("y", object->GetArray("list")->GetArray(1)->GetString(0u, ""));
    EXPECT_EQ("n", object->GetString("name", ""));
}

TEST(JsonDocument, StringElementsSkipsContainers)
{
    JsonArray array;
    array.Add(std::make_unique<JsonObject>());
    array.Add("a");
    array.Add(std::make_unique<JsonArray>());
    array.Add("b");
    array.Add(std::make_unique<JsonObject>());
    // Objects and arrays are skipped wherever they sit, keeping the strings in order.
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), Texts(&array));
    EXPECT_TRUE(Texts(nullptr).empty());
    JsonArray onlyContainers;
    onlyContainers.Add(std::make_unique<JsonArray>());
    EXPECT_TRUE(Texts(&onlyContainers).empty());
}

TEST(JsonDocument, FormattedStrings)
{
    JsonObject table;
    table.Set("greeting", "Hello %1%, you have %2% keys");
    table.Set("broken", "100%");

    JsonArray mixed;
    mixed.Add("Ann");
    mixed.Add(std::make_unique<JsonObject>());
    mixed.Add("3");
    JsonString one("Bob");
    JsonObject noArguments;

    struct Case
    {
        const JsonObject* table;
        std::string key;
        const JsonValue* arguments;
        std::string expected;
    };
    // Rows in order: a null table gives the fallback; null arguments leave the pattern untouched;
    // an array's object element is skipped, so "Ann" and "3" fill %1% and %2%; a single string is
    // one argument; missing arguments become empty; a missing key gives the fallback.
    const Case cases[] = {
        {nullptr, "greeting", &mixed, "fallback"},
        {&table, "greeting", nullptr, "Hello %1%, you have %2% keys"},
        {&table, "greeting", &mixed, "Hello Ann, you have 3 keys"},  // the object passes no argument
        {&table, "greeting", &one, "Hello Bob, you have  keys"},     // too few arguments are not an error
        {&table, "greeting", &noArguments, "Hello , you have  keys"},
        {&table, "missing", &one, "fallback"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, GetFormattedString(c.table, c.key, "fallback", c.arguments)) << c.key;

    // "100%" ends in a bare marker, yet formatting it throws nothing.
    EXPECT_NO_THROW(GetFormattedString(&table, "broken", "", &mixed)) << "a bad pattern is not reported";
}
