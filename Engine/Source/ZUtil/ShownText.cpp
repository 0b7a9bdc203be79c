#include "ZUtil/ShownText.h"
#include "ZUtil/Utf8.h"

namespace ZUtil
{
    namespace
    {
        void AppendEscaped(std::string& shown, unsigned char byte)
        {
            static const char* const hex = "0123456789abcdef";
            shown += "\\x";
            shown += hex[byte >> 4];
            shown += hex[byte & 15];
        }

        std::string Show(const std::string& text, bool quoted)
        {
            std::string shown;
            if (quoted)
                shown += '"';
            const char* const begin = text.data();
            const char* const end = begin + text.size();
            std::size_t at = 0;
            while (at < text.size() && at < MaxShownDataName)
            {
                char32_t c = 0;
                bool wellFormed = false;
                const std::size_t length = DecodeUtf8Char(begin + at, end, c, &wellFormed);
                const bool escaped = !wellFormed || c < 0x20 || c == 0x7f ||
                                     (quoted && (c == U'"' || c == U'\\'));
                if (escaped)
                {
                    // Each byte of an ill-formed sequence on its own: the
                    // limit may fall inside it.
                    AppendEscaped(shown, static_cast<unsigned char>(text[at]));
                    ++at;
                    continue;
                }
                // A character that would cross the limit is left out whole.
                if (at + length > MaxShownDataName)
                    break;
                shown.append(text, at, length);
                at += length;
            }
            if (at < text.size())
                shown += "...";
            if (quoted)
                shown += '"';
            return shown;
        }
    }

    std::string ShowDataName(const std::string& text) { return Show(text, false); }

    std::string QuoteDataName(const std::string& text) { return Show(text, true); }
}
