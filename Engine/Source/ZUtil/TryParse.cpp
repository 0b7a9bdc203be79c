#include "ZUtil/TryParse.h"

#include <boost/spirit/include/qi_char.hpp>
#include <boost/spirit/include/qi_char_class.hpp>
#include <boost/spirit/include/qi_int.hpp>
#include <boost/spirit/include/qi_lit.hpp>
#include <boost/spirit/include/qi_operator.hpp>
#include <boost/spirit/include/qi_parse.hpp>
#include <boost/spirit/include/qi_parse_attr.hpp>
#include <boost/spirit/include/qi_real.hpp>
#include <boost/spirit/include/qi_uint.hpp>

#include <cstdint>

namespace qi = boost::spirit::qi;

namespace ZUtil
{
    namespace
    {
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

    bool TryParse(const std::string& text, float& out) { return ParsePrefix(text, qi::float_, out); }
    bool TryParse(const std::string& text, double& out) { return ParsePrefix(text, qi::double_, out); }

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
                                                  >> qi::float_ >> ')',
                                              qi::standard::space, r, g, b, a);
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
        if (!qi::phrase_parse(first, text.end(), qi::float_ >> 'x' >> qi::float_, qi::standard::space, x, y))
            return false;
        out.Set(x, y);
        return true;
    }

    bool TryParse(const std::string& text, std::string& out)
    {
        out = text;
        return true;
    }

    bool TryParse(const std::string& text, App::EntityId& out)
    {
        unsigned long long value;
        if (!ParseUnsigned(text, value))
            return false;
        out = App::EntityId(static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32));
        return true;
    }
}
