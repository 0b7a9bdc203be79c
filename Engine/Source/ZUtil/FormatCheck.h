#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace ZUtil
{
    // Texts that become Boost formats come from data (translations): the
    // numbers in their directives decide how many arguments the formatter
    // holds and how wide it pads, and Boost reads them into an int without
    // a bound; the number of directives decides how much it makes. These
    // are the largest a text may give; a label needs far less (two or three
    // directives, a few dozen characters), and every number below them
    // costs little.
    constexpr uint32_t MaxFormatArgument = 64;
    constexpr uint32_t MaxFormatWidth = 256;
    constexpr uint32_t MaxFormatPrecision = 256;
    constexpr uint32_t MaxFormatDirectives = 64;
    // What a formatted label may hold, in bytes: an argument is not bounded
    // by the format (a long translated text fed to several directives), so
    // the result is cut there (as the text limit cuts, where the label is
    // made).
    constexpr std::size_t MaxFormattedLength = 4096;

    // The reason the format text would be refused, or an empty string when
    // it is fine. Refused are more directives than MaxFormatDirectives, an
    // argument number, a width or a precision beyond its limit, and the
    // forms on which Boost itself fails: a tabulation's '%' fill followed
    // by another '%' (its first count takes the pair for an escape, and its
    // parser then writes past its own list), the flags '-', '_' and '0'
    // together (an assertion of its parser), and a text argument cut to
    // nothing with a width, the space flag and internal padding ("% _8.0s":
    // it throws std::length_error). "%.0s" alone, which leaves an argument
    // out, is fine. A "%n" prints nothing but hands its flags and width to
    // the directive after it, as Boost does ("% n%_8.0s" fails as "% _8.0s"
    // does). The directives are read as Boost reads them ("%1%", "%1$s",
    // "%-5d", "%.3f", "%|2$5d|", "%%"); whether the text parses is left to
    // Boost. Safe on any text: numbers of any length are read without
    // overflow, in linear time.
    std::string CheckFormatText(const std::string& text);
}
