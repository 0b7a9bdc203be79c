#pragma once
#include <ostream>

namespace ZJson
{
    class JsonValue;

    // The compact text form: no whitespace, members in key order, every text
    // (numbers included) as a quoted string in which double quotes and
    // backslashes are escaped with a backslash, so that the text reads back
    // through Parse as the same document.
    std::ostream& Write(std::ostream& stream, const JsonValue& value);
    std::ostream& operator<<(std::ostream& stream, const JsonValue& value);
}
