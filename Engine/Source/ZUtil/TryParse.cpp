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
#include <cmath>
#include <cstdint>
#include <limits>

namespace qi = boost::spirit::qi;

namespace ZUtil
{
    namespace
    {
        bool IsDigit(char c) { return c >= '0' && c <= '9'; }

        // Boost's default real-number rules, with the exponent read whatever
        // its size. Boost reads it as an int and, when that overflows, leaves
        // it unread: "1e2147483648" would read as 1. Here an exponent beyond
        // any that can matter is held at a bound instead, well inside the int
        // range because the parser adds digit counts to it; a value scaled
        // that far up fails to parse, as any too large for T does. (Values
        // scaled that far down are read by DataReal below.)
        template <typename T>
        struct RealPolicies : qi::real_policies<T>
        {
            template <typename Iterator>
            static bool parse_exp_n(Iterator& first, const Iterator& last, int& exponent)
            {
                Iterator at = first;
                const bool negative = at != last && *at == '-';
                if (at != last && (*at == '-' || *at == '+'))
                    ++at;
                if (at == last || !IsDigit(*at))
                    return false;
                const int bound = INT_MAX / 2;
                int magnitude = 0;
                for (; at != last && IsDigit(*at); ++at)
                    magnitude = magnitude > (bound - 9) / 10 ? bound : magnitude * 10 + (*at - '0');
                exponent = negative ? -magnitude : magnitude;
                first = at;
                return true;
            }
        };

        // Where a number in Boost's decimal syntax ends, and whether its value
        // lies so far below the smallest positive T that it reads as 0
        // whatever its digits (zero). Boost fails such a number rather than
        // give 0 (and asserts on a long fraction of zeros without an
        // exponent), and it fails a zero with a large exponent ("0e400") too.
        // False for text that is no decimal number (nan and inf are Boost's
        // to read). Significant is where its digits start, past its sign and
        // the zeros that lead its integer part.
        template <typename T, typename Iterator>
        bool ScanDecimal(Iterator first, const Iterator& last, Iterator& significant, Iterator& end, bool& negative,
                         bool& zero)
        {
            negative = first != last && *first == '-';
            if (first != last && (*first == '-' || *first == '+'))
                ++first;
            // Past the sign and the integer part's leading zeros.
            significant = first;
            while (significant != last && *significant == '0')
                ++significant;
            // The power of ten of the first digit that is not 0, counted
            // before the exponent; none for a value of 0.
            long long lead = 0;
            bool nonZero = false;
            bool digits = false;
            long long place = -1;
            for (; first != last && IsDigit(*first); ++first, digits = true)
            {
                if (nonZero)
                    ++lead;
                else if (*first != '0')
                    nonZero = true;
            }
            if (first != last && *first == '.')
            {
                ++first;
                for (; first != last && IsDigit(*first); ++first, --place, digits = true)
                    if (!nonZero && *first != '0')
                    {
                        nonZero = true;
                        lead = place;
                    }
            }
            if (!digits)
                return false;
            long long exponent = 0;
            if (first != last && (*first == 'e' || *first == 'E'))
            {
                Iterator at = first + 1;
                const bool negativeExponent = at != last && *at == '-';
                if (at != last && (*at == '-' || *at == '+'))
                    ++at;
                if (at != last && IsDigit(*at))
                {
                    const long long bound = 1LL << 40;
                    for (; at != last && IsDigit(*at); ++at)
                        exponent = exponent > bound ? exponent : exponent * 10 + (*at - '0');
                    if (negativeExponent)
                        exponent = -exponent;
                    first = at;
                }
            }
            end = first;
            // Below half the smallest denormal T, with room for the digits
            // Boost keeps, so that it never fails what this passes on.
            const long long below = std::numeric_limits<T>::min_exponent10 - std::numeric_limits<T>::max_digits10 - 1;
            zero = !nonZero || lead + exponent < below;
            return true;
        }

        // The data's real number: Boost's, but a value too small for T reads
        // as 0 with its sign, as a value just below the smallest does, and a
        // number followed by an "e" that starts no exponent keeps all its
        // digits.
        template <typename T>
        struct DataReal : qi::primitive_parser<DataReal<T>>
        {
            template <typename Context, typename Iterator>
            struct attribute
            {
                typedef T type;
            };

            template <typename Iterator, typename Context, typename Skipper, typename Attribute>
            bool parse(Iterator& first, const Iterator& last, Context& context, const Skipper& skipper,
                       Attribute& attr) const
            {
                qi::skip_over(first, last, skipper);
                const qi::any_real_parser<T, RealPolicies<T>> real;
                Iterator significant, end;
                bool negative, zero;
                if (!ScanDecimal<T>(first, last, significant, end, negative, zero))
                    return real.parse(first, last, context, skipper, attr);
                if (zero)
                {
                    first = end;
                    boost::spirit::traits::assign_to(negative ? -T(0) : T(0), attr);
                    return true;
                }
                // Boost is shown the number alone: followed by an "e" that
                // starts no exponent, it would drop the digits beyond those
                // it keeps ("1" and 30 zeros, then "e", would read as 1e17).
                // Leading zeros would use up the digits it keeps (as float,
                // "0000000001234" would read as 0), so it starts at the first
                // significant one and the sign is applied here. A number it
                // rounds past the largest T does not fit T, as one it finds
                // too large to scale does not.
                Iterator at = significant;
                T value;
                if (!real.parse(at, end, context, skipper, value) || std::isinf(value))
                    return false;
                first = at;
                boost::spirit::traits::assign_to(negative ? -value : value, attr);
                return true;
            }

            template <typename Context>
            boost::spirit::info what(Context&) const
            {
                return boost::spirit::info("real");
            }
        };

        // As terminals, so that they combine with Spirit's operators.
        const boost::proto::terminal<DataReal<float>>::type Float = {{}};
        const boost::proto::terminal<DataReal<double>>::type Double = {{}};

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
