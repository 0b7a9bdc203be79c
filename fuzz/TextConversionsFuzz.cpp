#include "ZUtil/Colour.h"
#include "ZUtil/FromString.h"
#include "ZUtil/ToString.h"
#include "ZUtil/TryParse.h"
#include "ZUtil/Utf8.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>

namespace
{
    void Check(bool condition)
    {
        if (!condition)
            std::abort();
    }

    // A value that parses must write out as text that parses back to it.
    template <typename T>
    void IntegerRoundTrip(const std::string& text)
    {
        T value{};
        if (!ZUtil::TryParse(text, value))
            return;
        std::string written;
        Check(ZUtil::ToString(value, written));
        T back{};
        Check(ZUtil::TryParse(written, back) && back == value);
    }

    template <typename T>
    void RealRoundTrip(const std::string& text)
    {
        T value{};
        if (!ZUtil::TryParse(text, value))
            return;
        std::string written;
        Check(ZUtil::ToString(value, written));
        // Rounding to four significant digits can carry a value near the
        // largest one past it, which then no longer reads.
        if (std::fabs(value) > std::numeric_limits<T>::max() / 2 && !std::isinf(value))
            return;
        T back{};
        Check(ZUtil::TryParse(written, back));
        Check(std::isnan(value) == std::isnan(back));
    }

    // A decimal number reads as the C library reads it, within Boost's
    // rounding: one beyond the type's range does not read, one below it is
    // 0 or nearly, and no exponent is left unread whatever its size.
    template <typename T>
    void RealAgreesWithTheCLibrary(const std::string& text, T (*reference)(const char*, char**))
    {
        const std::size_t at = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
        const auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
        if (!digit(at) && !(at < text.size() && text[at] == '.' && digit(at + 1)))
            return;
        // Hexadecimal numbers are the C library's alone.
        if (text[at] == '0' && at + 1 < text.size() && (text[at + 1] == 'x' || text[at + 1] == 'X'))
            return;
        const T expected = reference(text.c_str(), nullptr);
        T value{};
        // Boost may round a value near the largest past it.
        const T large = std::numeric_limits<T>::max() / 2;
        if (!ZUtil::TryParse(text, value))
        {
            Check(std::fabs(expected) >= large);
            return;
        }
        Check(std::isfinite(value));
        Check(std::signbit(value) == std::signbit(expected));
        if (std::isinf(expected))
        {
            Check(std::fabs(value) >= large);
            return;
        }
        const T relative = std::numeric_limits<T>::epsilon() * 8;
        Check(std::fabs(value - expected) <= std::fabs(expected) * relative + 4 * std::numeric_limits<T>::denorm_min());
    }

    bool IsScalarValue(uint32_t c)
    {
        return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    IntegerRoundTrip<signed char>(text);
    IntegerRoundTrip<unsigned char>(text);
    IntegerRoundTrip<short>(text);
    IntegerRoundTrip<unsigned short>(text);
    IntegerRoundTrip<int>(text);
    IntegerRoundTrip<unsigned int>(text);
    IntegerRoundTrip<long>(text);
    IntegerRoundTrip<unsigned long>(text);
    IntegerRoundTrip<long long>(text);
    IntegerRoundTrip<unsigned long long>(text);
    IntegerRoundTrip<bool>(text);
    RealRoundTrip<float>(text);
    RealRoundTrip<double>(text);
    RealAgreesWithTheCLibrary<float>(text, std::strtof);
    RealAgreesWithTheCLibrary<double>(text, std::strtod);

    long value = 0;
    if (ZUtil::TryParse(text, value))
        Check(value >= INT32_MIN && value <= INT32_MAX);

    ZUtil::FromStringOrDefault(text, ZUtil::Colour<unsigned char>());
    ZUtil::FromStringOrDefault(text, ZUtil::Colour<float>());
    b2Vec2 vector(0.0f, 0.0f);
    ZUtil::TryParse(text, vector);

    std::istringstream in(text);
    ZUtil::Colour<unsigned char> colour;
    in >> colour;

    // Decoding gives only Unicode scalar values, and re-encoding them is a
    // fixed point of the conversions.
    const std::wstring wide = ZUtil::FromUtf8(text.data(), text.data() + text.size());
    for (wchar_t c : wide)
        Check(IsScalarValue(static_cast<uint32_t>(c)));
    const std::string utf8 = ZUtil::ToUtf8(wide);
    Check(ZUtil::FromUtf8(utf8) == wide);
    Check(wide.size() <= text.size());

    // Arbitrary 32-bit units, surrogates and out-of-range values included.
    std::wstring units(size / 4, L'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<wchar_t>(uint32_t(data[4 * i]) | uint32_t(data[4 * i + 1]) << 8 |
                                        uint32_t(data[4 * i + 2]) << 16 | uint32_t(data[4 * i + 3]) << 24);
    const std::wstring decoded = ZUtil::FromUtf8(ZUtil::ToUtf8(units));
    for (wchar_t c : decoded)
        Check(IsScalarValue(static_cast<uint32_t>(c)));
    return 0;
}
