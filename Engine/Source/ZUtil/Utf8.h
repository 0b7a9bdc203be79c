#pragma once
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
}
