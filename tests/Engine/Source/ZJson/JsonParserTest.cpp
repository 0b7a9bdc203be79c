/*
 * Checks the parser and writer together. Accepted texts are parsed and written back compactly,
 * which shows that every scalar is stored as text. Rejected texts give null with either no log
 * line or one line naming what the grammar expected. Further tests cover the root kind, the
 * nesting limit, writer quoting, and random documents that must write back identically after a
 * parse.
 */
#include "ZJson/JsonArray.h"
#include "ZJson/JsonObject.h"
#include "ZJson/JsonParser.h"
#include "ZJson/JsonString.h"
#include "ZJson/JsonWriter.h"
#include "LogCapture.h"

#include <gtest/gtest.h>
#include <random>
#include <sstream>

using namespace ZJson;
using FenmoorTest::LogCapture;

namespace
{
    // A failure logs this prefix followed by the grammar the parser was waiting for; ObjectRest
    // and ArrayRest are that text inside an open object or array.
    const std::string ExpectedPrefix = "Failed to parse JSON, expected : ";
    const std::string ObjectRest = "<sequence><optional><sequence><list><object-row>\",\"<optional>\",\"\"}\"";
    const std::string ArrayRest = "<sequence><optional><sequence><list><array-row>\",\"<optional>\",\"\"]\"";

    // Streams the value through operator<<, which writes the compact quoted form.
    std::string Written(const JsonValue& value)
    {
        std::ostringstream out;
        out << value;
        return out.str();
    }

    // Parses and writes back: the compact form shows the whole document.
    std::string Reparsed(const std::string& text)
    {
        std::unique_ptr<JsonValue> root = Parse(text);
        // A failed parse becomes "<null>", so it shows up in the failure message as text.
        return root ? Written(*root) : "<null>";
    }
}

TEST(JsonParser, AcceptedDocuments)
{
    struct Case
    {
        std::string text;
        std::string written;
    };
    // Rows show that \v and \f count as whitespace, trailing commas are dropped, and true, false
    // and null become "1", "0" and "0". Number text is kept verbatim, the last repeated key wins,
    // a backslash takes the next character literally ("\n" gives "n"), and a raw line feed may sit
    // inside a string.
    const Case cases[] = {
        {"{}", "{}"},
        {"[]", "[]"},
        {" \t\r\n\v\f[ ] \n", "[]"},
        {"[1,2,]", R"(["1","2"])"},
        {"{'a' : true, 'b': null, 'c': -1.50, 'd': false}", R"({"a":"1","b":"0","c":"-1.50","d":"0"})"},
        {"{'a':1}", R"({"a":"1"})"},
        {"{'a':1}  \n\n ", R"({"a":"1"})"},
        {"{\"b\":[{}, [[]], 'x',], \"a\":{\"k\":\"v\"},}", R"({"a":{"k":"v"},"b":[{},[[]],"x"]})"},
        {"{'k':1,'k':2}", R"({"k":"2"})"},                         // a repeated key replaces
        {"['nullx', \"it's\", 'say \"hi\"']", R"(["nullx","it's","say \"hi\""])"},
        {"['a\\'b', 'c\\\\d', 'e\\nf', \"\\\"\"]", R"(["a'b","c\\d","enf","\""])"},  // a backslash takes the next character
        {"['line\nfeed', '\xC3\xA9']", "[\"line\nfeed\",\"\xC3\xA9\"]"},
        {"[007, -0, 12345678901234567890123]", R"(["007","-0","12345678901234567890123"])"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.written, Reparsed(c.text)) << c.text;
}

TEST(JsonParser, RejectedDocumentsAndTheirLogLines)
{
    struct Case
    {
        std::string text;
        std::string logged;  // empty: rejected without a log line
    };
    // An empty text, a blank text or a bare scalar root is refused silently; every other row logs
    // exactly one line. Numbers such as "1.", ".5", "+1" and "1e5" are refused, and trailing
    // content reports "<eoi>".
    const Case cases[] = {
        {"", ""},
        {"   ", ""},
        {"'only a string'", ""},
        {"true", ""},
        {"42", ""},
        {"[,]", ArrayRest},
        {"{'a':1", ObjectRest},
        {"{'a':1}x", "<eoi>"},
        {"{'a':1}{}", "<eoi>"},
        {"{'a':1.}", ObjectRest},
        {"{'a':.5}", ObjectRest},
        {"{'a':+1}", ObjectRest},
        {"{'a':1e5}", ObjectRest},
        {"[nullx]", ArrayRest},
        {"[truefalse]", ArrayRest},  // two literals need a comma between them
        {"{'a' 1}", ObjectRest},
        {"{a:1}", ObjectRest},
        {"['unterminated]", ArrayRest},
        {"['a',,]", ArrayRest},
        {"{'a':[1,}", ArrayRest},  // the innermost open container reports
        {"[{'a':1]", ObjectRest},
        {"['trailing backslash\\", ArrayRest},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        EXPECT_EQ(nullptr, Parse(c.text)) << c.text;
        if (c.logged.empty())
        {
            EXPECT_TRUE(log.entries.empty()) << c.text;
            continue;
        }
        ASSERT_EQ(1u, log.entries.size()) << c.text;
        // The entry has level 3 and an empty tag.
        EXPECT_EQ(3, log.entries[0].level);
        EXPECT_EQ("", log.entries[0].tag);
        EXPECT_EQ(ExpectedPrefix + c.logged, log.entries[0].message) << c.text;
    }
}

TEST(JsonParser, RootOfTheAskedKind)
{
    // The typed entry points give null when the root is the other kind or does not parse.
    EXPECT_EQ(nullptr, ParseArray("{}"));
    EXPECT_EQ(nullptr, ParseObject("[]"));
    EXPECT_EQ(nullptr, ParseObject("{"));
    auto object = ParseObject("{'volume':'0.5'}");
    ASSERT_NE(nullptr, object);
    EXPECT_FLOAT_EQ(0.5f, object->Get("volume", 0.0f));
    auto array = ParseArray("['x']");
    ASSERT_NE(nullptr, array);
    EXPECT_EQ("x", array->GetString(0u, ""));
}

TEST(JsonParser, NestingIsBounded)
{
    // Exactly MaxJsonDepth levels are accepted; one more, and a million, are each refused with a
    // single depth message.
    const std::string deepest(MaxJsonDepth, '[');
    EXPECT_NE(nullptr, Parse(deepest + std::string(MaxJsonDepth, ']')));

    for (size_t depth : {size_t(MaxJsonDepth + 1), size_t(1000000)})
    {
        LogCapture log;
        EXPECT_EQ(nullptr, Parse(std::string(depth, '[') + std::string(depth, ']')));
        ASSERT_EQ(1u, log.entries.size());
        EXPECT_EQ("Failed to parse JSON, nesting deeper than " + std::to_string(MaxJsonDepth) + " levels",
                  log.entries[0].message);
    }
    LogCapture log;
    std::string objects;
    // A hundred thousand unclosed objects still give null and just one log entry.
    for (int i = 0; i < 100000; ++i)
        objects += "{'a':";
    EXPECT_EQ(nullptr, Parse(objects));
    EXPECT_EQ(1u, log.entries.size());
}

TEST(JsonWriter, CompactQuotedForm)
{
    JsonObject object;
    object.Set("a", "1");
    EXPECT_EQ(R"({"a":"1"})", Written(object));

    auto list = std::make_unique<JsonArray>();
    list->Add("say \"hi\"");
    list->Add("back\\slash");
    list->Add(std::make_unique<JsonObject>());
    object.Set("list", std::move(list));
    object.Set("q\"k", "");
    // Members come out in key order, every scalar is double-quoted, and quotes and backslashes are
    // escaped.
    EXPECT_EQ(R"({"a":"1","list":["say \"hi\"","back\\slash",{}],"q\"k":""})", Written(object));

    std::ostringstream out;
    // Write returns the stream, so output can be chained after it.
    Write(out, JsonString("x")) << "!";
    EXPECT_EQ("\"x\"!", out.str());
}

TEST(JsonWriter, EveryDocumentReadsBackAsWritten)
{
    // Random documents whose texts use every troublesome byte.
    std::mt19937 random(99);
    // The explicit length keeps the embedded zero byte, which constructing from a C string would
    // stop at.
    const std::string alphabet = std::string("ab\\\"'{}[],: \n\t\0\xff", 17);
    std::function<std::unique_ptr<JsonValue>(int)> make = [&](int depth) -> std::unique_ptr<JsonValue> {
        // Beyond depth 4 only strings are made, so the recursion ends; otherwise 0 is an object, 1
        // an array and 2 a string.
        const int kind = depth > 4 ? 2 : int(random() % 3);
        if (kind == 2)
        {
            std::string text;
            for (int n = int(random() % 8); n > 0; --n)
                text.push_back(alphabet[random() % alphabet.size()]);
            return std::make_unique<JsonString>(text);
        }
        if (kind == 1)
        {
            auto array = std::make_unique<JsonArray>();
            for (int n = int(random() % 4); n > 0; --n)
                array->Add(make(depth + 1));
            return array;
        }
        auto object = std::make_unique<JsonObject>();
        // Keys are one character from the alphabet, so repeats replace and an object may end up
        // with fewer members than drawn.
        for (int n = int(random() % 4); n > 0; --n)
            object->Set(std::string(1, alphabet[random() % alphabet.size()]), make(depth + 1));
        return object;
    };

    for (int round = 0; round < 300; ++round)
    {
        std::unique_ptr<JsonValue> document = make(0);
        // Skipped because Parse refuses scalar roots.
        if (document->AsString())
            continue;  // a root is an object or an array
        const std::string text = Written(*document);
        std::unique_ptr<JsonValue> back = Parse(text);
        ASSERT_NE(nullptr, back) << text;
        // The round trip compares written texts, so key order and escaping must both survive.
        EXPECT_EQ(text, Written(*back));
    }
}
