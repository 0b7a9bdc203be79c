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

        // What Boost holds for the directive it reads: flags are added to
        // it, a width replaces the one before. Boost reads a directive
        // after "%n" into the place of the "%n" (which prints nothing)
        // without clearing it, so that all of it carries on.
        struct Item
        {
            bool left = false, internal = false, showpos = false;
            bool zeroPad = false, spacePad = false;
            uint32_t width = 0;
        };

        // Boost's own step after reading a directive: zero padding becomes
        // internal alignment with a '0' fill and drops the space flag,
        // unless the text is left-aligned, where it is dropped (and Boost
        // asserts that no other alignment is set); a '+' drops the space
        // flag.
        std::string ComputeStates(Item& item)
        {
            if (item.zeroPad)
            {
                if (item.left)
                {
                    if (item.internal)
                        return "the flags '-', '_' and '0' are given together";
                    item.zeroPad = false;
                }
                else
                {
                    item.spacePad = false;
                    item.internal = true;
                }
            }
            if (item.spacePad && item.showpos)
                item.spacePad = false;
            return std::string();
        }

        // One directive; at is just past its '%' and is left just past its
        // end; conversion is its conversion character ('\0' without one).
        // Follows the order of Boost's directive parser: an argument number
        // ("N%" or "N$") or a width, flags, a width, a precision, length
        // modifiers, the conversion ('T' takes a fill character), and the
        // closing '|' of a bracketed directive.
        std::string CheckDirective(const std::string& text, std::size_t& at, Item& item, char& conversion)
        {
            const std::size_t size = text.size();
            conversion = '\0';
            bool bracketed = false;
            if (at < size && text[at] == '|')
            {
                bracketed = true;
                ++at;
            }
            bool widthRead = false;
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
                        return ComputeStates(item);
                }
                else
                {
                    if (n > MaxFormatWidth)
                        return Refusal("width", text, from, at, MaxFormatWidth);
                    widthRead = true;
                    item.width = n;
                }
            }
            // Flags come only after an argument number (a width read first
            // ends them), in any order.
            if (!widthRead)
            {
                for (; at < size && std::strchr("'-=_ +0#", text[at]) && text[at] != '\0'; ++at)
                {
                    item.left = item.left || text[at] == '-';
                    item.internal = item.internal || text[at] == '_';
                    item.spacePad = item.spacePad || text[at] == ' ';
                    item.zeroPad = item.zeroPad || text[at] == '0';
                    item.showpos = item.showpos || text[at] == '+';
                }
                if (at < size && text[at] == '*')
                    ++at;
                else if (at < size && IsDigit(text[at]))
                {
                    const std::size_t from = at;
                    item.width = ReadNumber(text, at);
                    if (item.width > MaxFormatWidth)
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
            if (at < size && !(bracketed && text[at] == '|'))
            {
                conversion = text[at];
                at += text[at] == 'T' ? 2 : 1;
            }
            if (bracketed && at < size && text[at] == '|')
                ++at;
            std::string refusal = ComputeStates(item);
            if (!refusal.empty())
                return refusal;
            // Internal padding pads in a second pass that puts the space
            // flag's space first and measures the text cut to its
            // precision: cut to nothing, the space is longer than the text
            // and Boost's string arithmetic underflows (std::length_error).
            if (item.spacePad && item.internal && item.width > 0 && zeroPrecision &&
                (conversion == 's' || conversion == 'S'))
                return "a text argument is cut to nothing (precision 0) with the space flag and internal padding";
            return std::string();
        }

        // Boost sizes its list of directives by a quick count first: a '%'
        // not followed by another starts one, and a number with a '%' after
        // it is one directive ("%1%"). A '%' that fills a tabulation counts
        // as a start too, or, followed by another '%', as an escape that
        // hides the directive that '%' starts: the list is then too short
        // for the directives Boost reads.
        uint32_t QuickCount(const std::string& text)
        {
            uint32_t count = 0;
            std::size_t at = 0;
            while ((at = text.find('%', at)) != std::string::npos)
            {
                if (at + 1 >= text.size())
                    return count + 1;
                if (text[at + 1] == '%')
                {
                    at += 2;
                    continue;
                }
                ++at;
                while (at < text.size() && IsDigit(text[at]))
                    ++at;
                if (at < text.size() && text[at] == '%')
                    ++at;
                ++count;
            }
            return count;
        }
    }

    std::string CheckFormatText(const std::string& text)
    {
        const uint32_t listed = QuickCount(text);
        std::size_t at = 0;
        uint32_t directives = 0;
        // Directives Boost keeps (all but "%n").
        uint32_t kept = 0;
        Item item;
        bool carried = false;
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
            if (kept > 0 && kept >= listed)
                return "a tabulation filled with '%' makes Boost count too few directives";
            if (!carried)
                item = Item();
            char conversion = '\0';
            std::string refusal = CheckDirective(text, at, item, conversion);
            if (!refusal.empty())
                return carried ? refusal + ", counting the flags and width of the \"%n\" before it" : refusal;
            carried = conversion == 'n';
            kept += !carried;
        }
        return std::string();
    }
}
