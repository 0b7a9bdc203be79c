#pragma once
#include <cstdint>
#include <string>

namespace ZUtil
{
    // Texts that become Boost formats come from data (translations): the
    // numbers in their directives decide how many arguments the formatter
    // holds and how wide it pads, and Boost reads them into an int without
    // a bound. These are the largest a text may give; a label needs far
    // less, and every number below them costs little.
    constexpr uint32_t MaxFormatArgument = 64;
    constexpr uint32_t MaxFormatWidth = 256;
    constexpr uint32_t MaxFormatPrecision = 256;

    // The reason the format text would be refused, or an empty string when
    // it is fine. Refused are an argument number, a width or a precision
    // beyond its limit, and two forms on which Boost itself fails and that
    // no label needs: a tabulation filled with '%' (its parser miscounts
    // and reads past its own list) and a text cut to nothing ("%.0s"; with
    // a width, the space flag and internal padding it throws). The
    // directives are read as Boost reads them ("%1%", "%1$s", "%-5d",
    // "%.3f", "%|2$5d|", "%%"); whether the text parses is left to Boost.
    // Safe on any text: numbers of any length are read without overflow, in
    // one pass.
    std::string CheckFormatText(const std::string& text);
}
