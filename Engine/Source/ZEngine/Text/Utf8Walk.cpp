#include "ZEngine/Text/Utf8Walk.h"

namespace ZEngine
{
    Utf8Char DecodeUtf8(std::string_view text, std::size_t pos)
    {
        Utf8Char c;
        if (pos >= text.size())
            return c;
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
        const unsigned char lead = byte(0);
        if (lead < 0x80)
        {
            c.codepoint = lead;
            c.length = 1;
            c.wellFormed = true;
            return c;
        }

        // The length of the sequence and the range its second byte must lie
        // in, which is where overlong forms, surrogates and values past
        // U+10FFFF are refused; later bytes are any continuation byte.
        std::size_t length;
        unsigned char low = 0x80, high = 0xBF;
        std::uint32_t value;
        if (lead >= 0xC2 && lead <= 0xDF)
        {
            length = 2;
            value = lead & 0x1F;
        }
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            length = 3;
            value = lead & 0x0F;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            length = 4;
            value = lead & 0x07;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        }
        else
        {
            // A continuation byte, C0, C1 or F5 to FF: no sequence starts here.
            c.codepoint = ReplacementCharacter;
            c.length = 1;
            return c;
        }

        const std::size_t available = text.size() - pos;
        for (std::size_t i = 1; i < length; ++i)
        {
            const unsigned char b = i < available ? byte(i) : 0;
            if (i >= available || b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF))
            {
                // The bytes read so far are the maximal subpart; the byte that
                // did not fit starts afresh.
                c.codepoint = ReplacementCharacter;
                c.length = i;
                return c;
            }
            value = (value << 6) | (b & 0x3F);
        }
        c.codepoint = value;
        c.length = length;
        c.wellFormed = true;
        return c;
    }
}
