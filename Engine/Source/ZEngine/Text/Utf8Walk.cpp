#include "ZEngine/Text/Utf8Walk.h"

namespace ZEngine
{
    std::size_t Utf8SequenceLength(unsigned char b)
    {
        if (b < 0x80)
            return 1;
        if ((b & 0xE0) == 0xC0)
            return 2;
        if ((b & 0xF0) == 0xE0)
            return 3;
        if ((b & 0xF8) == 0xF0)
            return 4;
        return 1;
    }

    Utf8Char DecodeUtf8(std::string_view text, std::size_t pos)
    {
        Utf8Char c;
        if (pos >= text.size())
            return c;
        const auto at = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(text[pos + i])); };
        const std::uint32_t b0 = at(0);
        const std::size_t len = Utf8SequenceLength(static_cast<unsigned char>(b0));
        if (len > text.size() - pos)
            return c;
        switch (len)
        {
        case 2:
            c.codepoint = ((b0 << 6) & 0x7FF) | (at(1) & 0x3F);
            break;
        case 3:
            c.codepoint = ((b0 << 12) & 0xFFFF) | ((at(1) << 6) & 0xFFF) | (at(2) & 0x3F);
            break;
        case 4:
            c.codepoint = ((b0 << 18) & 0x1FFFFF) | ((at(1) << 12) & 0x3FFFF) | ((at(2) << 6) & 0xFFF) | (at(3) & 0x3F);
            break;
        default:
            c.codepoint = b0;
            break;
        }
        c.length = len;
        return c;
    }
}
