#pragma once
#include "ZUtil/TryParse.h"

#include <string>

namespace ZUtil
{
    // The conversions through which settings, properties, dictionary values
    // and JSON texts are read; both rest on TryParse and never throw.

    // The value read from text, or defaultValue when text does not read.
    template <typename T>
    T FromStringOrDefault(const std::string& text, const T& defaultValue)
    {
        T value = defaultValue;
        return TryParse(text, value) ? value : defaultValue;
    }

    // True with the value in out when text reads; false, out unchanged, otherwise.
    template <typename T>
    bool TryFromString(const std::string& text, T& out)
    {
        return TryParse(text, out);
    }
}
