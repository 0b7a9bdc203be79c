/*
 * Counts the codepoints of a span name and checks whole texts for ill-formed UTF-8, both by
 * stepping through DecodeUtf8 one sequence at a time.
 */
#include "ZEngine/Text/MarkupWalk.h"

namespace ZEngine
{
    std::size_t CountCodepoints(std::string_view name)
    {
        std::size_t n = 0;
        ForEachCodepoint(name, [&](std::uint32_t) { ++n; });
        return n;
    }

    bool IsValidUtf8(std::string_view text)
    {
        for (std::size_t pos = 0; pos < text.size();)
        {
            const Utf8Char c = DecodeUtf8(text, pos);
            if (!c.wellFormed)
                return false;
            pos += c.length;
        }
        return true;
    }
}
