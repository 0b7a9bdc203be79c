#pragma once
#include <cstdint>
#include <string>

namespace ZUtil
{
    // Decimal text of value, zero-padded at the front to at least minDigits
    // characters; when separator is not '\0' it goes between groups of three
    // digits counted from the right (padding zeros are grouped like digits).
    std::string FormatNumber(uint64_t value, int minDigits, char separator);
    inline std::string FormatNumber(uint64_t value) { return FormatNumber(value, 0, '\0'); }
    inline std::string FormatNumber(uint64_t value, char separator) { return FormatNumber(value, 0, separator); }
    inline std::string FormatNumber(uint64_t value, int minDigits) { return FormatNumber(value, minDigits, '\0'); }

    // The plain decimal text; for the language "ja" with full-width digits.
    std::string FormatLocalisedNumber(uint64_t value, const std::string& language);

    // Hundredths of a second as minutes ":" seconds "." hundredths, each at
    // least two digits (minutes may have more).
    std::string FormatCentiseconds(uint64_t value);
    // Milliseconds the same way (hundredths truncated); the minutes are left
    // out when they are 0 unless alwaysMinutes is set.
    std::string FormatMilliseconds(uint64_t value, bool alwaysMinutes);
}
