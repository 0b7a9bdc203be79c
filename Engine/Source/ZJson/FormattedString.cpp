/*
 * Looks up a pattern in a JSON table and fills its placeholders with Boost.Format from one string
 * or the strings of an array.
 */
#include "ZJson/FormattedString.h"
#include "ZJson/JsonObject.h"
#include "ZJson/StringElements.h"

#include <boost/format.hpp>

namespace ZJson
{
    std::string GetFormattedString(const JsonObject* table, const std::string& key, const std::string& defaultValue,
                                   const JsonValue* arguments)
    {
        if (!table)
            return defaultValue;
        const std::string pattern = table->GetString(key, defaultValue);
        if (!arguments)
            return pattern;

        boost::format format;
        // Errors must be off before the pattern is parsed, or a bad pattern throws.
        format.exceptions(boost::io::no_error_bits);
        format.parse(pattern);
        // One text fills only the first argument; an array's texts fill them in order, e.g. "%1%
        // of %2%" with ["3", "5"] gives "3 of 5".
        if (const std::string* text = arguments->AsString())
            format % *text;
        else
            for (const std::string& element : StringElements(arguments->AsArray()))
                format % element;
        return format.str();
    }
}
