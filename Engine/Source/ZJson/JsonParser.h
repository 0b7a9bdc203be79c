#pragma once
#include <memory>
#include <string>

namespace ZJson
{
    class JsonValue;
    class JsonObject;
    class JsonArray;

    // Reads the system's JSON text form: a root object or array; strings in
    // double or single quotes in which a backslash takes the next character
    // literally; numbers (-, digits, optional fraction; no exponent) and the
    // literals false, null and true kept as the texts "0", "0" and "1";
    // trailing commas allowed. Returns null when the text is not accepted.
    // Once an object or array has opened, a failure is logged at level 3 as
    // "Failed to parse JSON, expected : " and what was expected; so is text
    // after the root. Nesting deeper than MaxJsonDepth fails with a log line.
    std::unique_ptr<JsonValue> Parse(const std::string& text);
    // Parse, keeping the root only when it is of the asked kind.
    std::unique_ptr<JsonArray> ParseArray(const std::string& text);
    std::unique_ptr<JsonObject> ParseObject(const std::string& text);

    constexpr int MaxJsonDepth = 512;
}
