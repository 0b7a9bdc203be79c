#pragma once
#include <istream>
#include <string>

namespace ZUtil
{
    // Reads exactly text's length in bytes (unformatted, no whitespace
    // skipping) and fails the stream when they differ from text.
    std::istream& ReadExpected(std::istream& stream, const std::string& text);
    // Extracts one character as operator>> does (skipping leading whitespace
    // when the stream skips it) and fails the stream when it differs.
    std::istream& ReadExpected(std::istream& stream, char expected);
    // Skips leading whitespace (std::ws).
    std::istream& SkipWhitespace(std::istream& stream);
}
