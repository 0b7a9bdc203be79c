#pragma once
#include "ZEngine/Text/Utf8Walk.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ZEngine
{
    // How a walk over marked-up text ended.
    enum class MarkupWalkEnd
    {
        Complete,
        UnclosedSpan, // a span opened with "|" was never closed
    };

    // Walks UTF-8 text in which a name between two "|" is a markup span, never
    // a character. onChar(codepoint) is called for each character outside the
    // spans, onSpan(name bytes, closed) for each span; a span that is not
    // closed runs to the end of the text and is reported with closed false.
    template <class OnChar, class OnSpan>
    MarkupWalkEnd WalkMarkup(std::string_view text, OnChar&& onChar, OnSpan&& onSpan)
    {
        std::size_t pos = 0;
        while (pos < text.size())
        {
            const Utf8Char c = DecodeUtf8(text, pos);
            pos += c.length;
            if (c.codepoint != '|')
            {
                onChar(c.codepoint);
                continue;
            }
            const std::size_t start = pos;
            for (;;)
            {
                const Utf8Char n = DecodeUtf8(text, pos);
                if (n.length == 0)
                {
                    onSpan(text.substr(start, pos - start), false);
                    return MarkupWalkEnd::UnclosedSpan;
                }
                if (n.codepoint == '|')
                {
                    onSpan(text.substr(start, pos - start), true);
                    pos += n.length;
                    break;
                }
                pos += n.length;
            }
        }
        return MarkupWalkEnd::Complete;
    }

    // Calls f(codepoint) for every character of a span name.
    template <class F>
    void ForEachCodepoint(std::string_view name, F&& f)
    {
        std::size_t pos = 0;
        while (pos < name.size())
        {
            const Utf8Char c = DecodeUtf8(name, pos);
            f(c.codepoint);
            pos += c.length;
        }
    }

    std::size_t CountCodepoints(std::string_view name);

    // True when no sequence of the text is ill-formed, so that the walk reads
    // no U+FFFD the text does not hold; used to warn about text that is not
    // UTF-8.
    bool IsValidUtf8(std::string_view text);
}
