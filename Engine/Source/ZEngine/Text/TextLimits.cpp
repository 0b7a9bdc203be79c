#include "ZEngine/Text/TextLimits.h"

#include "ZEngine/Text/GraphemeExtend.h"
#include "ZEngine/Text/LineBreaks.h"
#include "ZEngine/Text/MarkupWalk.h"

#include <limits>

namespace ZEngine
{
    namespace
    {
        // Line and paragraph ends and other controls: a mark after one does
        // not join it (it starts the next line, or stands alone).
        bool IsControl(std::uint32_t c)
        {
            return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
        }

        // Characters as a label counts them: codepoints and spans.
        std::size_t CountCharacters(std::string_view text)
        {
            std::size_t n = 0;
            WalkMarkup(
                text, [&](std::uint32_t) { ++n; }, [&](std::string_view, bool) { ++n; });
            return n;
        }

        // What cannot be cut, starting at pos (not a span): one character as
        // the line breaker reads it, then every character after it that the
        // breaker reads as starting with a mark, each with any spans before
        // it. Every end is thus one of the breaker's character ends. Marks
        // are taken only until the whole is past both budgets: it is then
        // left out anyway, and a base with a megabyte of marks costs no more
        // than a text at the limit.
        struct Uncuttable
        {
            std::size_t end;
            std::size_t characters;
        };

        Uncuttable UncuttableAt(std::string_view text, std::size_t pos, std::size_t characterBudget,
                                std::size_t byteLimit)
        {
            std::size_t end = pos;
            const std::uint32_t base = NextCharSkippingMarkup(text.data(), text.size(), &end);
            Uncuttable whole{end, CountCharacters(text.substr(pos, end - pos))};
            if (IsControl(base))
                return whole;
            while (whole.characters <= characterBudget && whole.end <= byteLimit)
            {
                std::size_t ahead = whole.end;
                const std::uint32_t next = NextCharSkippingMarkup(text.data(), text.size(), &ahead);
                if (!IsGraphemeExtend(next))
                    break;
                whole.characters += CountCharacters(text.substr(whole.end, ahead - whole.end));
                whole.end = ahead;
            }
            return whole;
        }
    }

    TextPrefix FitTextToLimits(std::string_view text, std::size_t characterLimit, std::size_t byteLimit)
    {
        TextPrefix prefix;
        std::size_t pos = 0;
        while (pos < text.size())
        {
            // One step is what cannot be cut (with any spans inside it), or
            // one span before it. A "|" byte is never part of a longer UTF-8
            // sequence, nor of an ill-formed one.
            std::size_t end = pos;
            std::size_t units = 0;
            if (text[pos] == '|')
            {
                const std::size_t close = text.find('|', pos + 1);
                end = close == std::string_view::npos ? text.size() : close + 1;
                units = 1;
            }
            else
            {
                const Uncuttable whole = UncuttableAt(text, pos, characterLimit - prefix.characters, byteLimit);
                end = whole.end;
                units = whole.characters;
            }
            if (prefix.characters + units > characterLimit || end > byteLimit)
            {
                prefix.whole = false;
                break;
            }
            prefix.characters += units;
            pos = end;
        }
        prefix.bytes = pos;
        return prefix;
    }

    TextPrefix FitTextToCharacterLimit(std::string_view text, std::size_t limit)
    {
        return FitTextToLimits(text, limit, std::numeric_limits<std::size_t>::max());
    }

    TextPrefix FitTextToByteLimit(std::string_view text, std::size_t byteLimit)
    {
        return FitTextToLimits(text, std::numeric_limits<std::size_t>::max(), byteLimit);
    }
}
