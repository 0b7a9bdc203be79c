/*
 * Converts between UTF-8 bytes and wide strings of code points without locale state. ToUtf8 joins
 * surrogate pairs and replaces lone surrogates and out-of-range values, then encodes through
 * AppendUtf8. FromUtf8 walks the bytes with DecodeUtf8Char, which decides each character's length
 * and validity, and appends each result as one wchar_t.
 */
#include "ZUtil/Utf8.h"

#include <cstdint>

namespace ZUtil
{
    namespace
    {
        const char32_t Replacement = 0xFFFD;

        bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
        bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

        // Emits the shortest form for c, chosen by its range. Callers pass at most U+10FFFF, so
        // the lead byte stays within F0 to F4. For U+00E9 this gives 0xC0 | 0x03 = 0xC3, then 0x80
        // | 0x29 = 0xA9.
        void AppendUtf8(std::string& out, char32_t c)
        {
            if (c < 0x80)
            {
                out += static_cast<char>(c);
            }
            else if (c < 0x800)
            {
                out += static_cast<char>(0xC0 | (c >> 6));
                out += static_cast<char>(0x80 | (c & 0x3F));
            }
            else if (c < 0x10000)
            {
                out += static_cast<char>(0xE0 | (c >> 12));
                out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (c & 0x3F));
            }
            else
            {
                out += static_cast<char>(0xF0 | (c >> 18));
                out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
                out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
    }

    std::string ToUtf8(const std::wstring& text)
    {
        return ToUtf8(text.data(), text.data() + text.size());
    }

    std::string ToUtf8(const wchar_t* first, const wchar_t* last)
    {
        std::string out;
        if (first == nullptr || last <= first)
            return out;
        // Each wide character yields at least one byte, so the input length is a lower bound on
        // the output.
        out.reserve(static_cast<std::size_t>(last - first));
        for (const wchar_t* p = first; p != last; ++p)
        {
            // Going through uint32_t turns a negative wchar_t into a large value, which the range
            // test below replaces with U+FFFD.
            char32_t c = static_cast<char32_t>(static_cast<uint32_t>(*p));
            if (IsHighSurrogate(c) && p + 1 != last && IsLowSurrogate(static_cast<uint32_t>(p[1])))
            {
                // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600, and p is
                // stepped past the low half.
                c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<uint32_t>(p[1]) - 0xDC00);
                ++p;
            }
            else if (IsHighSurrogate(c) || IsLowSurrogate(c) || c > 0x10FFFF)
            {
                c = Replacement;
            }
            AppendUtf8(out, c);
        }
        return out;
    }

    std::wstring FromUtf8(const std::string& text)
    {
        return FromUtf8(text.data(), text.data() + text.size());
    }

    std::size_t DecodeUtf8Char(const char* first, const char* last, char32_t& out, bool* wellFormed)
    {
        // Because these are set first, every early return below reports U+FFFD and an ill-formed
        // read.
        out = Replacement;
        if (wellFormed)
            *wellFormed = false;
        if (first == nullptr || last <= first)
            return 0;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(first);
        const std::size_t available = static_cast<std::size_t>(last - first);
        const unsigned char lead = p[0];
        std::size_t length;
        // The range of the second byte of each valid lead byte, which is
        // where overlong forms, surrogates and values past U+10FFFF are
        // refused; later bytes are any continuation byte.
        unsigned char low = 0x80, high = 0xBF;
        char32_t c;
        if (lead < 0x80)
        {
            length = 1;
            c = lead;
        }
        else if (lead >= 0xC2 && lead <= 0xDF)
        {
            length = 2;
            c = lead & 0x1F;
        }
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            length = 3;
            c = lead & 0x0F;
            if (lead == 0xE0)
                low = 0xA0; // no overlong forms
            else if (lead == 0xED)
                high = 0x9F; // no surrogates
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            length = 4;
            c = lead & 0x07;
            if (lead == 0xF0)
                low = 0x90; // no overlong forms
            else if (lead == 0xF4)
                high = 0x8F; // nothing beyond U+10FFFF
        }
        else
        {
            // A stray continuation byte, C0, C1 or F5 to FF: no sequence
            // starts here.
            return 1;
        }

        // E2 82 AC builds 0x02, then 0x82, then 0x20AC, and returns length 3. With E0 80 the
        // second byte is below 0xA0, so 1 is returned; with only E2 82 available, 2 is returned.
        for (std::size_t i = 1; i < length; ++i)
        {
            // The bytes read so far are the maximal subpart; the byte that
            // does not fit (or the end) starts afresh.
            if (i >= available || p[i] < (i == 1 ? low : 0x80) || p[i] > (i == 1 ? high : 0xBF))
                return i;
            c = (c << 6) | (p[i] & 0x3F);
        }
        out = c;
        if (wellFormed)
            *wellFormed = true;
        return length;
    }

    std::wstring FromUtf8(const char* first, const char* last)
    {
        std::wstring out;
        if (first == nullptr || last <= first)
            return out;
        out.reserve(static_cast<std::size_t>(last - first));
        // DecodeUtf8Char returns at least 1 while bytes remain, so first always advances and the
        // loop ends exactly at last.
        while (first != last)
        {
            char32_t c;
            first += DecodeUtf8Char(first, last, c);
            out += static_cast<wchar_t>(c);
        }
        return out;
    }
}
