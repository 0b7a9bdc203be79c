#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ZEngine
{
    // Break classes, one per byte of the text (libunibreak's values).
    enum LineBreakClass : char
    {
        LineBreakMust = 0,       // mandatory break after this byte
        LineBreakAllowed = 1,    // a break may follow this byte
        LineBreakNone = 2,       // no break after this byte
        LineBreakInsideChar = 3, // not the last byte of its character
    };

    // The next-character reader handed to libunibreak. Markup spans are
    // skipped, so line breaking never sees markup: a span belongs to the
    // character after it. Text is decoded strictly (an ill-formed sequence is
    // U+FFFD, as DecodeUtf8 reads it). An emoji sequence (a flag's two
    // regional indicators, a base with skin tones, variation selectors, a
    // keycap mark or tags, characters joined by zero-width joiners) is read
    // as one character, so no break falls inside it; regional indicators,
    // which the library cannot take, are never handed to it. Returns the
    // codepoint, or 0xFFFF at the end of the text (also when only a span, or
    // an unfinished one, remains; *pos is then left where it was).
    std::uint32_t NextCharSkippingMarkup(const void* text, std::size_t length, std::size_t* pos);

    // Fills `breaks` with one class per byte of `text` for the language code
    // `language` (empty for none): all bytes start as inside a character and
    // the last as a mandatory break; libunibreak then marks the characters it
    // reaches.
    void ComputeLineBreaks(std::string_view text, const std::string& language, std::vector<char>& breaks);

    // White space as the line breaker counts it: only ASCII bytes can be.
    bool IsWhiteSpaceByte(unsigned char b);
}
