#include "ZEngine/Text/LineBreaks.h"

#include "ZEngine/Text/Utf8Walk.h"

#include <cwctype>
#include <mutex>

extern "C" {
// libunibreak 1.1's header declares C functions without its own guard.
#include <linebreak.h>
#include <linebreakdef.h>
}

namespace ZEngine
{
    namespace
    {
        constexpr std::uint32_t ZeroWidthJoiner = 0x200D;

        // libunibreak 1.1 has the regional-indicator class but its pair table
        // ends before it: a regional indicator next to any other character
        // fails an assertion in set_linebreaks and aborts the process. It
        // takes every other class it has. A flag (two regional indicators) or
        // a lone indicator is handed to it as this pictograph, which it breaks
        // around as it breaks around other emoji.
        constexpr std::uint32_t FlagStandIn = 0x1F6A9;

        bool IsRegionalIndicator(std::uint32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

        // Parts of an emoji sequence that belong to the character before
        // them: skin-tone modifiers, the text and emoji variation selectors,
        // the keycap mark, tag characters and the zero-width joiner.
        bool IsEmojiExtender(std::uint32_t c)
        {
            return (c >= 0x1F3FB && c <= 0x1F3FF) || c == 0xFE0E || c == 0xFE0F || c == 0x20E3 ||
                   (c >= 0xE0020 && c <= 0xE007F) || c == ZeroWidthJoiner;
        }

        // Whether a character may be part of a sequence: controls, line and
        // paragraph ends and spaces (the zero-width one too) never are, since
        // breaks are decided at them.
        bool CanJoin(std::uint32_t c)
        {
            return c > 0x20 && !(c >= 0x7F && c <= 0xA0) && c != 0x1680 && !(c >= 0x2000 && c <= 0x200B) &&
                   c != 0x2028 && c != 0x2029 && c != 0x202F && c != 0x205F && c != 0x3000;
        }

        // The next character outside markup spans, strictly decoded, or EOS
        // (pos then unchanged) when only spans, or nothing, remain.
        std::uint32_t NextPlainChar(std::string_view text, std::size_t& pos)
        {
            const std::size_t remembered = pos;
            const auto next = [&]() -> std::uint32_t {
                const Utf8Char c = DecodeUtf8(text, pos);
                if (c.length == 0)
                    return EOS;
                pos += c.length;
                // The noncharacter U+FFFF is the library's end marker: in the
                // text it would end line breaking there.
                return c.codepoint == EOS ? ReplacementCharacter : c.codepoint;
            };
            std::uint32_t c = next();
            while (c == '|')
            {
                do
                    c = next();
                while (c != '|' && c != EOS);
                if (c == EOS)
                    break;
                c = next();
            }
            if (c == EOS)
                pos = remembered;
            return c;
        }
    }

    std::uint32_t NextCharSkippingMarkup(const void* text, std::size_t length, std::size_t* pos)
    {
        const std::string_view s(static_cast<const char*>(text), length);
        const std::uint32_t c = NextPlainChar(s, *pos);
        if (c == EOS || !CanJoin(c))
            return c;

        // An emoji sequence is read as one character, so that no break falls
        // inside it: libunibreak 1.1 predates these sequences and would allow
        // breaks before a skin tone, after a joiner and between the two
        // halves of a flag. The sequence breaks as its first character does.
        std::uint32_t last = c;
        for (;;)
        {
            std::size_t ahead = *pos;
            const std::uint32_t n = NextPlainChar(s, ahead);
            const bool pairsFlag = IsRegionalIndicator(last) && IsRegionalIndicator(n);
            if (n == EOS || !(pairsFlag || IsEmojiExtender(n) || (last == ZeroWidthJoiner && CanJoin(n))))
                break;
            *pos = ahead;
            // The second half of a flag pairs with nothing more.
            last = pairsFlag ? 0 : n;
        }
        return IsRegionalIndicator(c) ? FlagStandIn : c;
    }

    void ComputeLineBreaks(std::string_view text, const std::string& language, std::vector<char>& breaks)
    {
        breaks.assign(text.size(), LineBreakInsideChar);
        if (text.empty())
            return;
        breaks.back() = LineBreakMust;
        static std::once_flag initialised;
        std::call_once(initialised, [] { init_linebreak(); });
        set_linebreaks(text.data(), text.size(), language.empty() ? nullptr : language.c_str(), breaks.data(),
                       &NextCharSkippingMarkup);
    }

    bool IsWhiteSpaceByte(unsigned char b)
    {
        return b < 0x80 && std::iswspace(static_cast<wint_t>(b)) != 0;
    }
}
