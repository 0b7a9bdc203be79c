#pragma once
#include <cstddef>
#include <string>

namespace ZUtil
{
    // Conversions between UTF-8 text and wide strings of 32-bit characters,
    // independent of the process locale. Nothing is rejected: a character that
    // cannot be encoded (a lone surrogate, a value beyond U+10FFFF) and every
    // malformed UTF-8 sequence become U+FFFD. A high surrogate directly
    // followed by a low one is taken as the pair it stands for, as wide text
    // from UTF-16 sources holds it.
    std::string ToUtf8(const std::wstring& text);
    std::string ToUtf8(const wchar_t* first, const wchar_t* last);
    std::wstring FromUtf8(const char* first, const char* last);
    std::wstring FromUtf8(const std::string& text);

    // The one character at the start of [first, last), decoded strictly, as
    // FromUtf8 and every walk over text read it: into out, with the number of
    // bytes it occupies (0 only for no bytes at all). An ill-formed sequence
    // (a stray or missing continuation byte, an overlong form, a surrogate, a
    // value past U+10FFFF, a sequence cut short) reads as U+FFFD covering its
    // maximal subpart, the longest start of a well-formed sequence there, or
    // else its one byte; wellFormed, when given, tells which.
    std::size_t DecodeUtf8Char(const char* first, const char* last, char32_t& out, bool* wellFormed = nullptr);
}
