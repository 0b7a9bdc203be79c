#include "ZEngine/Text/LineBreaks.h"

#include <cwctype>
#include <mutex>

extern "C" {
// libunibreak 1.1's header declares C functions without its own guard.
#include <linebreak.h>
#include <linebreakdef.h>
}

namespace ZEngine
{
    std::uint32_t NextCharSkippingMarkup(const void* text, std::size_t length, std::size_t* pos)
    {
        const auto* s = static_cast<const utf8_t*>(text);
        const std::size_t remembered = *pos;
        utf32_t c = lb_get_next_char_utf8(s, length, pos);
        while (c == '|')
        {
            do
                c = lb_get_next_char_utf8(s, length, pos);
            while (c != '|' && c != EOS);
            if (c == EOS)
                break;
            c = lb_get_next_char_utf8(s, length, pos);
            if (c == EOS)
                break;
        }
        if (c == EOS)
            *pos = remembered;
        return c;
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
