#include "ZUtil/TryParse.h"

#include <boost/spirit/include/qi_char.hpp>
#include <boost/spirit/include/qi_int.hpp>
#include <boost/spirit/include/qi_lit.hpp>
#include <boost/spirit/include/qi_operator.hpp>
#include <boost/spirit/include/qi_parse.hpp>
#include <boost/spirit/include/qi_parse_attr.hpp>
#include <boost/spirit/include/qi_real.hpp>
#include <boost/spirit/include/qi_uint.hpp>

#include <climits>
#include <cstdint>
#include <limits>

namespace qi = boost::spirit::qi;

namespace ZUtil
{
    namespace
    {
        // Boost's default real-number rules, with two of its edges made safe.
        // The parser scales the digits it accumulated by 10^(exponent -
        // fraction digits); without an exponent it asserts that this scaling
        // succeeds (and quietly keeps a wrong value when assertions are off),
        // which fails for a fraction with a long run of leading zeros, such as
        // 0.000...0001. Such a value lies below the smallest T, so it is 0.
        // It also adds the exponent to digit counts in int, so an exponent
        // near the int limits would overflow; any exponent that large already
        // decides the result, so it is held well inside the int range.
        template <typename T>
        struct RealPolicies : qi::real_policies<T>
        {
            typedef qi::real_policies<T> Base;

            template <typename Iterator, typename Attribute>
            static bool parse_frac_n(Iterator& first, const Iterator& last, Attribute& digits, int& fractionDigits)
            {
                if (!Base::parse_frac_n(first, last, digits, fractionDigits))
                    return false;
                const int scalable = -2 * std::numeric_limits<T>::min_exponent10;
                if (fractionDigits > scalable && !ExponentFollows(first, last))
                {
                    digits = 0;
                    fractionDigits = 0;
                }
                return true;
            }

            template <typename Iterator>
            static bool parse_exp_n(Iterator& first, const Iterator& last, int& exponent)
            {
                if (!Base::parse_exp_n(first, last, exponent))
                    return false;
                const int bound = INT_MAX / 2;
                exponent = exponent > bound ? bound : exponent < -bound ? -bound : exponent;
                return true;
            }

            // Whether the parser will go on to read an exponent with digits.
            template <typename Iterator>
            static bool ExponentFollows(Iterator first, const Iterator& last)
            {
                int exponent;
                return Base::parse_exp(first, last) && Base::parse_exp_n(first, last, exponent);
            }
        };

        const qi::real_parser<float, RealPolicies<float>> Float;
        const qi::real_parser<double, RealPolicies<double>> Double;

        // Parses a prefix of text with parser into a local, so that out only
        // changes on success.
        template <typename T, typename Parser>
        bool ParsePrefix(const std::string& text, const Parser& parser, T& out)
        {
            auto first = text.begin();
            T value{};
            if (!qi::parse(first, text.end(), parser, value))
                return false;
            out = value;
            return true;
        }

        template <typename T>
        bool ParseSigned(const std::string& text, T& out)
        {
            return ParsePrefix(text, qi::int_parser<T, 10, 1, -1>(), out);
        }

        template <typename T>
        bool ParseUnsigned(const std::string& text, T& out)
        {
            return ParsePrefix(text, qi::uint_parser<T, 10, 1, -1>(), out);
        }

        // The C library's isspace set. Spirit's own space classes assert (or
        // have undefined behaviour) on bytes above 0x7F, which any text may hold.
        const auto Whitespace = qi::standard::char_(" \t\n\v\f\r");

        int ClampColourChannel(int v)
        {
            return v <= 0 ? 0 : v >= 255 ? 255 : v;
        }
    }

    bool TryParse(const std::string& text, signed char& out) { return ParseSigned(text, out); }
    bool TryParse(const std::string& text, unsigned char& out) { return ParseUnsigned(text, out); }
    bool TryParse(const std::string& text, short& out) { return ParseSigned(text, out); }
    bool TryParse(const std::string& text, unsigned short& out) { return ParseUnsigned(text, out); }
    bool TryParse(const std::string& text, int& out) { return ParseSigned(text, out); }
    bool TryParse(const std::string& text, unsigned int& out) { return ParseUnsigned(text, out); }
    bool TryParse(const std::string& text, long long& out) { return ParseSigned(text, out); }
    bool TryParse(const std::string& text, unsigned long long& out) { return ParseUnsigned(text, out); }

    bool TryParse(const std::string& text, long& out)
    {
        int32_t value;
        if (!ParseSigned(text, value))
            return false;
        out = value;
        return true;
    }

    bool TryParse(const std::string& text, unsigned long& out)
    {
        uint32_t value;
        if (!ParseUnsigned(text, value))
            return false;
        out = value;
        return true;
    }

    bool TryParse(const std::string& text, float& out) { return ParsePrefix(text, Float, out); }
    bool TryParse(const std::string& text, double& out) { return ParsePrefix(text, Double, out); }

    bool TryParse(const std::string& text, bool& out)
    {
        int value;
        if (!ParseSigned(text, value))
            return false;
        out = value != 0;
        return true;
    }

    bool TryParse(const std::string& text, Colour<unsigned char>& out)
    {
        int r, g, b;
        float a;
        auto first = text.begin();
        const bool matched = qi::phrase_parse(first, text.end(),
                                              qi::lit("rgba(") >> qi::int_ >> ',' >> qi::int_ >> ',' >> qi::int_ >> ','
                                                  >> Float >> ')',
                                              Whitespace, r, g, b, a);
        if (!matched)
            return false;
        out = Colour<unsigned char>(static_cast<unsigned char>(ClampColourChannel(r)),
                                    static_cast<unsigned char>(ClampColourChannel(g)),
                                    static_cast<unsigned char>(ClampColourChannel(b)), ChannelToByte(a));
        return true;
    }

    bool TryParse(const std::string& text, Colour<float>& out)
    {
        Colour<unsigned char> bytes;
        if (!TryParse(text, bytes))
            return false;
        out = Colour<float>(bytes);
        return true;
    }

    bool TryParse(const std::string& text, b2Vec2& out)
    {
        float x, y;
        auto first = text.begin();
        if (!qi::phrase_parse(first, text.end(), Float >> 'x' >> Float, Whitespace, x, y))
            return false;
        out.Set(x, y);
        return true;
    }

    bool TryParse(const std::string& text, std::string& out)
    {
        out = text;
        return true;
    }
}
