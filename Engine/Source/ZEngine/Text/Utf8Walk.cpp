/*
 * Decodes one UTF-8 character at a byte offset through ZUtil::DecodeUtf8Char, giving its
 * codepoint, byte length and well-formedness.
 */
#include "ZEngine/Text/Utf8Walk.h"

#include "ZUtil/Utf8.h"

namespace ZEngine
{
    Utf8Char DecodeUtf8(std::string_view text, std::size_t pos)
    {
        Utf8Char c;
        // At or past the end the default is returned, with length 0.
        if (pos >= text.size())
            return c;
        char32_t codepoint = 0;
        c.length = ZUtil::DecodeUtf8Char(text.data() + pos, text.data() + text.size(), codepoint, &c.wellFormed);
        c.codepoint = static_cast<std::uint32_t>(codepoint);
        return c;
    }
}
