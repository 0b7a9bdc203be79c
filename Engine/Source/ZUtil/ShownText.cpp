/*
 * Renders untrusted text for logs. Show decodes the text one UTF-8 character at a time and turns
 * each into a piece: the character kept, a byte escape, a character escape, or a blank for line
 * breaks in messages. It appends pieces until the next one would pass the limit. The three public
 * functions differ only in form and limit.
 */
#include "ZUtil/ShownText.h"
#include "ZUtil/Utf8.h"

namespace ZUtil
{
    namespace
    {
        const char* const Hex = "0123456789abcdef";

        // A byte such as 0x1b becomes "\x1b", always two lower-case digits.
        void AppendByteEscape(std::string& shown, unsigned char byte)
        {
            shown += "\\x";
            shown += Hex[byte >> 4];
            shown += Hex[byte & 15];
        }

        void AppendCharacterEscape(std::string& shown, char32_t c)
        {
            std::string digits;
            for (; c != 0 || digits.size() < 4; c >>= 4)
                digits.insert(digits.begin(), Hex[c & 15]);
            shown += "\\u{" + digits + "}";
        }

        // Characters of more than one byte that a terminal does not show as
        // themselves: they end lines or reorder the text around them.
        bool IsWideControl(char32_t c)
        {
            return (c >= 0x80 && c <= 0x9f) || c == 0x2028 || c == 0x2029 || c == 0x061c || c == 0x200e ||
                   c == 0x200f || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
        }

        enum class Form
        {
            Name,
            QuotedName,
            Message
        };

        std::string Show(const std::string& text, Form form, std::size_t limit)
        {
            const bool quoted = form == Form::QuotedName;
            const char* const begin = text.data();
            const char* const end = begin + text.size();
            std::string shown;
            std::size_t at = 0;
            std::string piece;
            while (at < text.size())
            {
                char32_t c = 0;
                bool wellFormed = false;
                // For a well-formed character, length is its byte count; an ill-formed one is
                // reset to one byte below.
                std::size_t length = DecodeUtf8Char(begin + at, end, c, &wellFormed);
                piece.clear();
                if (form == Form::Message && (c == U'\n' || c == U'\r'))
                {
                    // A run of line breaks reads as one blank; at the end,
                    // as nothing.
                    while (at + length < text.size() && (text[at + length] == '\n' || text[at + length] == '\r'))
                        ++length;
                    // "a\r\n\nb" becomes "a b", while a trailing "a\n" becomes just "a".
                    if (at + length < text.size())
                        piece = " ";
                }
                else if (!wellFormed || c < 0x20 || c == 0x7f || (quoted && (c == U'"' || c == U'\\')))
                {
                    // Each byte of an ill-formed sequence on its own.
                    AppendByteEscape(piece, static_cast<unsigned char>(text[at]));
                    // Only the first byte is consumed, so the byte after it is decoded afresh and
                    // may start a valid character. Inside quotes, a double quote or a backslash is
                    // escaped as its byte.
                    length = 1;
                }
                else if (IsWideControl(c))
                    AppendCharacterEscape(piece, c);
                else
                    piece.assign(text, at, length);
                // What would cross the limit is left out whole.
                if (shown.size() + piece.size() > limit)
                    break;
                // at moves only past what was shown, so a break leaves at short of the end and
                // triggers the "..." below.
                shown += piece;
                at += length;
            }
            // The "..." and the quotes come after the cut, so the result may exceed the limit by
            // those few bytes.
            if (at < text.size())
                shown += "...";
            return quoted ? '"' + shown + '"' : shown;
        }
    }

    std::string ShowDataName(const std::string& text) { return Show(text, Form::Name, MaxShownDataName); }

    std::string QuoteDataName(const std::string& text) { return Show(text, Form::QuotedName, MaxShownDataName); }

    std::string ShowMessageInLine(const std::string& message)
    {
        return Show(message, Form::Message, MaxShownMessage);
    }
}
