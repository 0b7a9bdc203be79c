#include "ZEngine/Text/TextLimits.h"

#include "ZEngine/Text/LineBreaks.h"
#include "ZEngine/Text/MarkupWalk.h"

#include <limits>

namespace ZEngine
{
    TextPrefix FitTextToLimits(std::string_view text, std::size_t characterLimit, std::size_t byteLimit)
    {
        TextPrefix prefix;
        std::size_t pos = 0;
        while (pos < text.size())
        {
            // One step is what the line breaker reads as one character (with
            // any spans inside an emoji sequence), or one span before it. A
            // "|" byte is never part of a longer UTF-8 sequence, nor of an
            // ill-formed one.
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
                NextCharSkippingMarkup(text.data(), text.size(), &end);
                WalkMarkup(
                    text.substr(pos, end - pos), [&](std::uint32_t) { ++units; },
                    [&](std::string_view, bool) { ++units; });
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
