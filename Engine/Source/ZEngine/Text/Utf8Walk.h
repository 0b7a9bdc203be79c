#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ZEngine
{
    // One character of UTF-8 text as every loop over text in the engine reads
    // it. The walk is deliberately lenient: continuation bytes are not
    // validated, and a stray byte is a character of that byte's value, so any
    // byte sequence can be walked without failing.
    struct Utf8Char
    {
        std::uint32_t codepoint = 0;
        // Bytes the character occupies; 0 when the text ends inside it, which
        // ends the walk (nothing past the end is read).
        std::size_t length = 0;
    };

    Utf8Char DecodeUtf8(std::string_view text, std::size_t pos);

    // Length of the sequence that a first byte announces.
    std::size_t Utf8SequenceLength(unsigned char firstByte);
}
