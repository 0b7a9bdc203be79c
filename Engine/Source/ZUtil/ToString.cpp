/*
 * Formats values as text: integers with std::to_chars, and floats and doubles with Boost.Spirit
 * Karma's generators. Each overload forwards to one of two helpers, which replace out with the new
 * text and report success.
 */
#include "ZUtil/ToString.h"

#include <boost/spirit/include/karma_generate.hpp>
#include <boost/spirit/include/karma_real.hpp>

#include <charconv>
#include <iterator>

namespace karma = boost::spirit::karma;

namespace ZUtil
{
    namespace
    {
        template <typename T>
        bool WriteInteger(T value, std::string& out)
        {
            // 24 chars hold any 64-bit value: at most 20 digits, or a sign and 19 digits.
            char digits[24];
            const auto result = std::to_chars(digits, digits + sizeof(digits), value);
            // assign replaces out's previous content with the digits only; to_chars adds no
            // terminator.
            out.assign(digits, result.ptr);
            return true;
        }

        template <typename T, typename Generator>
        bool WriteReal(T value, const Generator& generator, std::string& out)
        {
            // Generated into a fresh string and then swapped in, so out ends up holding only the
            // new text.
            std::string text;
            karma::generate(std::back_inserter(text), generator, value);
            out.swap(text);
            return true;
        }
    }

    // Widened to int or unsigned, so the value is written as a number rather than as a character.
    bool ToString(signed char value, std::string& out) { return WriteInteger(int(value), out); }
    bool ToString(unsigned char value, std::string& out) { return WriteInteger(unsigned(value), out); }
    bool ToString(short value, std::string& out) { return WriteInteger(value, out); }
    bool ToString(unsigned short value, std::string& out) { return WriteInteger(value, out); }
    bool ToString(int value, std::string& out) { return WriteInteger(value, out); }
    bool ToString(unsigned int value, std::string& out) { return WriteInteger(value, out); }
    bool ToString(long value, std::string& out) { return WriteInteger(value, out); }
    bool ToString(unsigned long value, std::string& out) { return WriteInteger(value, out); }
    bool ToString(long long value, std::string& out) { return WriteInteger(value, out); }
    bool ToString(unsigned long long value, std::string& out) { return WriteInteger(value, out); }

    bool ToString(float value, std::string& out) { return WriteReal(value, karma::float_, out); }
    bool ToString(double value, std::string& out) { return WriteReal(value, karma::double_, out); }

    bool ToString(bool value, std::string& out)
    {
        out = value ? "1" : "0";
        return true;
    }
}
