/*
 * Turns unsigned integers into display text. FormatNumber pads and groups the decimal digits, and
 * the localised and time formatters are built from it.
 */
#include "ZUtil/NumberFormat.h"

#include "ZUtil/ToString.h"

namespace ZUtil
{
    std::string FormatNumber(uint64_t value, int minDigits, char separator)
    {
        std::string text;
        ToString(static_cast<unsigned long long>(value), text);
        if (minDigits > 0 && text.size() < static_cast<std::size_t>(minDigits))
            text.insert(0, static_cast<std::size_t>(minDigits) - text.size(), '0');

        if (separator != '\0')
        {
            const std::size_t n = text.size();
            // For "1234567", first = 1 and groups = 2. Separators go in at 1 and then 5, since
            // each earlier one shifts the next by a place, giving "1,234,567".
            const std::size_t first = n % 3 == 0 ? 3 : n % 3;
            const std::size_t groups = (n - 1) / 3;
            for (std::size_t i = 0; i < groups; ++i)
                text.insert(first + 4 * i, 1, separator);
        }
        return text;
    }

    std::string FormatLocalisedNumber(uint64_t value, const std::string& language)
    {
        const std::string plain = FormatNumber(value);
        if (language != "ja")
            return plain;

        // U+FF10 to U+FF19, the full-width digits.
        std::string text;
        text.reserve(plain.size() * 3);
        for (char digit : plain)
        {
            text += '\xEF';
            text += '\xBC';
            // U+FF10 + d is EF BC (90 + d) in UTF-8, three bytes per digit.
            text += static_cast<char>(0x90 + (digit - '0'));
        }
        return text;
    }

    std::string FormatCentiseconds(uint64_t value)
    {
        // 12345 gives 2 minutes, 123 % 60 = 3 seconds and 45 hundredths: "02:03.45".
        return FormatNumber(value / 6000, 2) + ":" + FormatNumber((value / 100) % 60, 2) + "." +
               FormatNumber(value % 100, 2);
    }

    std::string FormatMilliseconds(uint64_t value, bool alwaysMinutes)
    {
        const uint64_t minutes = value / 60000;
        const std::string rest = FormatNumber((value / 1000) % 60, 2) + "." + FormatNumber((value % 1000) / 10, 2);
        // 61234 ms gives "01:01.23"; 5000 ms gives "05.00" unless alwaysMinutes is set.
        if (alwaysMinutes || minutes != 0)
            return FormatNumber(minutes, 2) + ":" + rest;
        return rest;
    }
}
