// The format check from arbitrary text. What it lets through is built and
// fed as the interface's labels do it (a formatter that does not parse is
// the empty one; too few or too many arguments raise nothing): Boost must
// read and fill it without overflow, a stray read or an exception, and the
// label must stay within what the limits allow, whatever the text asks for.
#include "ZUtil/FormatCheck.h"

#include <boost/format.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string refusal = ZUtil::CheckFormatText(text);
    if (!refusal.empty())
        return 0;
    boost::format formatter;
    try
    {
        formatter = boost::format(text);
    }
    catch (const boost::io::format_error&)
    {
        return 0;
    }
    formatter.exceptions(boost::io::no_error_bits);
    const std::string label = "Label";
    formatter % label % 1920 % 1080.5;
    const std::string shown = formatter.str();
    // Every directive gives at most its width or its argument; a
    // tabulation pads up to its column.
    constexpr std::size_t PerDirective = ZUtil::MaxFormatWidth + ZUtil::MaxFormatPrecision + 64;
    if (shown.size() > size + (size + 1) * PerDirective)
        std::abort();
    return 0;
}
