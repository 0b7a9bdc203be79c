#pragma once
#include "ZUtil/ToString.h"
#include "ZUtil/TryParse.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <string>
#include <type_traits>

namespace ZUtil
{
    // The failure of LexicalCast: a boost::bad_lexical_cast (callers catch it
    // as such) whose what() is "bad cast".
    class BadLexicalCast : public boost::bad_lexical_cast
    {
    public:
        const char* what() const noexcept override { return "bad cast"; }
    };

    [[noreturn]] void ThrowBadLexicalCast();

    // Conversions that throw BadLexicalCast where TryParse would report
    // failure: LexicalCast<int>("12"), LexicalCast<std::string>(12).
    template <typename Target, typename Source>
    Target LexicalCast(const Source& source)
    {
        if constexpr (std::is_same_v<Target, std::string>)
        {
            std::string text;
            if (!ToString(source, text))
                ThrowBadLexicalCast();
            return text;
        }
        else
        {
            static_assert(std::is_convertible_v<const Source&, std::string>, "LexicalCast reads values from text");
            Target value{};
            if (!TryParse(std::string(source), value))
                ThrowBadLexicalCast();
            return value;
        }
    }
}
