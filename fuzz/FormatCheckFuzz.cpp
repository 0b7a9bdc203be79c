// The format check from arbitrary text. What it lets through is built and
// fed as the interface's labels do it (a formatter that does not parse is
// the empty one; too few or too many arguments raise nothing): Boost must
// read and fill it without overflow, a stray read, an exception or one of
// its own assertions (live in this program), and the label must stay within
// what the limits allow, whatever the text asks for, and be cut as a
// label's text is cut. The labels feed texts (which a precision of 0 cuts
// to nothing) and numbers, each in every place.
#include "ZEngine/Text/TextLimits.h"
#include "ZUtil/FormatCheck.h"

#include <boost/format.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#ifdef NDEBUG
#error "Boost's assertions must be live in this program"
#endif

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
    boost::format numbers = formatter;
    numbers % 1920 % 1080.5 % 7;
    numbers.str();
    const std::string label = "Label";
    formatter % label % std::string("on") % "|009ddc|";
    const std::string shown = formatter.str();
    // Every directive gives at most its width or its argument; a
    // tabulation pads up to its column.
    constexpr std::size_t PerDirective = ZUtil::MaxFormatWidth + ZUtil::MaxFormatPrecision + 64;
    if (shown.size() > size + (ZUtil::MaxFormatDirectives + 1) * PerDirective)
        std::abort();
    // What a label shows is cut as a label's text is cut, within its limit:
    // a start of what was made, cut no further when cut again.
    const ZEngine::TextPrefix kept = ZEngine::FitTextToByteLimit(shown, ZUtil::MaxFormattedLength);
    if (kept.bytes > ZUtil::MaxFormattedLength || kept.whole != (kept.bytes == shown.size()) ||
        (shown.size() <= ZUtil::MaxFormattedLength && !kept.whole))
        std::abort();
    const std::string cut = shown.substr(0, kept.bytes);
    if (!ZEngine::FitTextToByteLimit(cut, ZUtil::MaxFormattedLength).whole)
        std::abort();
    return 0;
}
