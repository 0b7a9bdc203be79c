#include "ZUtil/FormatCheck.h"

#include <cstring>

namespace ZUtil
{
    namespace
    {
        bool IsDigit(char c) { return c >= '0' && c <= '9'; }

        // Reads the digits at text[at] on; stops adding once the value is
        // past every limit, so that any run of digits fits.
        uint32_t ReadNumber(const std::string& text, std::size_t& at)
        {
            constexpr uint32_t Cap = 100000;
            uint32_t value = 0;
            for (; at < text.size() && IsDigit(text[at]); ++at)
                if (value < Cap)
                    value = value * 10 + static_cast<uint32_t>(text[at] - '0');
            return value;
        }

        // The number as the text gives it (a long run cut short).
        std::string Refusal(const char* what, const std::string& text, std::size_t from, std::size_t to,
                            uint32_t limit)
        {
            constexpr std::size_t Shown = 20;
            const std::string digits =
                to - from > Shown ? text.substr(from, Shown) + "..." : text.substr(from, to - from);
            return std::string("the ") + what + " " + digits + " is beyond the limit of " + std::to_string(limit);
        }

        // One directive; at is just past its '%' and is left just past its
        // end. Follows the order of Boost's directive parser: an argument
        // number ("N%" or "N$") or a width, flags, a width, a precision,
        // length modifiers, the conversion ('T' takes a fill character), and
        // the closing '|' of a bracketed directive.
        std::string CheckDirective(const std::string& text, std::size_t& at)
        {
            const std::size_t size = text.size();
            bool bracketed = false;
            if (at < size && text[at] == '|')
            {
                bracketed = true;
                ++at;
            }
            bool widthRead = false;
            uint32_t width = 0;
            // A leading '0' is a flag, not a number.
            if (at < size && IsDigit(text[at]) && text[at] != '0')
            {
                const std::size_t from = at;
                const uint32_t n = ReadNumber(text, at);
                if (at < size && (text[at] == '%' || text[at] == '$'))
                {
                    if (n > MaxFormatArgument)
                        return Refusal("argument number", text, from, at, MaxFormatArgument);
                    if (text[at++] == '%')
                        return std::string();
                }
                else
                {
                    if (n > MaxFormatWidth)
                        return Refusal("width", text, from, at, MaxFormatWidth);
                    widthRead = true;
                    width = n;
                }
            }
            // Flags come only after an argument number (a width read first
            // ends them), in any order.
            bool left = false, internal = false, space = false, zero = false, plus = false;
            if (!widthRead)
            {
                for (; at < size && std::strchr("'-=_ +0#", text[at]) && text[at] != '\0'; ++at)
                {
                    left = left || text[at] == '-';
                    internal = internal || text[at] == '_';
                    space = space || text[at] == ' ';
                    zero = zero || text[at] == '0';
                    plus = plus || text[at] == '+';
                }
                if (at < size && text[at] == '*')
                    ++at;
                else if (at < size && IsDigit(text[at]))
                {
                    const std::size_t from = at;
                    width = ReadNumber(text, at);
                    if (width > MaxFormatWidth)
                        return Refusal("width", text, from, at, MaxFormatWidth);
                }
            }
            bool zeroPrecision = false;
            if (at < size && text[at] == '.')
            {
                ++at;
                if (at < size && text[at] == '*')
                    ++at;
                else if (at < size && IsDigit(text[at]))
                {
                    const std::size_t from = at;
                    const uint32_t precision = ReadNumber(text, at);
                    if (precision > MaxFormatPrecision)
                        return Refusal("precision", text, from, at, MaxFormatPrecision);
                    zeroPrecision = precision == 0;
                }
            }
            // Length modifiers, "I32" and "I64" among them: single digits,
            // never a number.
            while (at < size && std::strchr("hljzLwI3264", text[at]) && text[at] != '\0')
                ++at;
            // Boost sizes its list of directives by a quick count first, in
            // which a '%' as a tabulation's fill starts the next directive or
            // an escape: a '%' after it makes the list too short for the
            // directives it then reads.
            if (at + 1 < size && text[at] == 'T' && text[at + 1] == '%')
                return "a tabulation is filled with '%'";
            // Left alignment with zero padding and internal padding: Boost
            // asserts that a zero-padded left-aligned directive has no other
            // alignment.
            if (left && internal && zero)
                return "the flags '-', '_' and '0' are given together";
            // Internal padding pads in a second pass that puts the space
            // flag's space first and measures the text cut to its
            // precision: cut to nothing, the space is longer than the text
            // and Boost's string arithmetic underflows (std::length_error).
            // A '+' drops the space flag and a '0' either drops it or meets
            // the rule above, so those forms work.
            if (space && internal && !plus && !zero && width > 0 && zeroPrecision && at < size &&
                (text[at] == 's' || text[at] == 'S'))
                return "a text argument is cut to nothing (precision 0) with the space flag and internal padding";
            if (at < size && !(bracketed && text[at] == '|'))
                at += text[at] == 'T' ? 2 : 1;
            if (bracketed && at < size && text[at] == '|')
                ++at;
            return std::string();
        }
    }

    std::string CheckFormatText(const std::string& text)
    {
        std::size_t at = 0;
        uint32_t directives = 0;
        while ((at = text.find('%', at)) != std::string::npos)
        {
            ++at;
            if (at < text.size() && text[at] == '%')
            {
                ++at;
                continue;
            }
            if (++directives > MaxFormatDirectives)
                return "it holds more than " + std::to_string(MaxFormatDirectives) + " directives";
            std::string refusal = CheckDirective(text, at);
            if (!refusal.empty())
                return refusal;
        }
        return std::string();
    }

    bool CutFormattedText(std::string& text)
    {
        if (text.size() <= MaxFormattedLength)
            return false;
        std::size_t end = MaxFormattedLength;
        // Back to the lead byte of a sequence the limit falls inside (a
        // sequence is at most four bytes long).
        for (int back = 0; back < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++back)
            --end;
        text.resize(end);
        return true;
    }
}
