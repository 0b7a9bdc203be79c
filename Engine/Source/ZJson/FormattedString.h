#pragma once
#include <string>

namespace ZJson
{
    class JsonObject;
    class JsonValue;

    // The table's text for key (defaultValue when absent) used as a
    // Boost.Format pattern over the arguments: one text, or the texts of an
    // array (other elements skipped); an object supplies none. Format errors
    // (too few or too many arguments, a bad pattern) are not reported. Without
    // a table the result is defaultValue; without arguments, the text as it is.
    std::string GetFormattedString(const JsonObject* table, const std::string& key, const std::string& defaultValue,
                                   const JsonValue* arguments);
}
