#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ZEngine
{
    // What an ill-formed UTF-8 sequence reads as.
    constexpr std::uint32_t ReplacementCharacter = 0xFFFD;

    // One character of UTF-8 text as every loop over text in the engine reads
    // it. Decoding is strict, so any byte sequence can be walked and yields
    // only Unicode scalar values: an ill-formed sequence (a stray or missing
    // continuation byte, an overlong form, a surrogate, a value past
    // U+10FFFF, a sequence cut short by the end of the text) reads as one
    // U+FFFD covering its maximal subpart, the longest start of a well-formed
    // sequence there, or else its one byte. Offsets thus still index the
    // original text, and the same bytes always read as the same characters.
    struct Utf8Char
    {
        std::uint32_t codepoint = 0;
        // Bytes the character occupies; 0 only at or past the end of the text.
        std::size_t length = 0;
        // False for the U+FFFD that stands for an ill-formed sequence.
        bool wellFormed = false;
    };

    Utf8Char DecodeUtf8(std::string_view text, std::size_t pos);
}
