// Input: the text itself.
#include "ZEngine/Text/LineBreaks.h"
#include "ZEngine/Text/MarkupWalk.h"
#include "ZEngine/Text/Utf8Walk.h"
#include "ZUtil/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace
{
    void Check(bool condition)
    {
        if (!condition)
            std::abort();
    }

    bool IsScalarValue(std::uint32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

    constexpr std::uint32_t EndOfText = 0xFFFF;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The fuzzer's buffer is exactly the input: a read past its end is
    // reported by the address sanitizer.
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // The walk covers every byte once, in characters of one to four bytes,
    // and yields only scalar values; each ill-formed sequence is U+FFFD.
    std::wstring walked;
    std::vector<bool> characterEnd(size, false);
    bool allWellFormed = true;
    for (std::size_t pos = 0; pos < size;)
    {
        const ZEngine::Utf8Char c = ZEngine::DecodeUtf8(text, pos);
        Check(c.length >= 1 && c.length <= 4 && c.length <= size - pos);
        Check(IsScalarValue(c.codepoint));
        Check(c.wellFormed || c.codepoint == ZEngine::ReplacementCharacter);
        allWellFormed = allWellFormed && c.wellFormed;
        walked += static_cast<wchar_t>(c.codepoint);
        pos += c.length;
        characterEnd[pos - 1] = true;
    }
    Check(ZEngine::DecodeUtf8(text, size).length == 0);
    Check(ZEngine::IsValidUtf8(text) == allWellFormed);

    // Text converted to wide characters reads as the same characters as text
    // that is laid out, and well-formed text encodes back to itself.
    Check(ZUtil::FromUtf8(std::string(text)) == walked);
    if (allWellFormed)
        Check(ZUtil::ToUtf8(walked) == text);

    // The reader handed to line breaking moves forward, stays inside the
    // text and hands the library only characters it can take.
    std::size_t pos = 0;
    for (;;)
    {
        const std::size_t before = pos;
        const std::uint32_t c = ZEngine::NextCharSkippingMarkup(data, size, &pos);
        if (c == EndOfText)
        {
            Check(pos == before);
            break;
        }
        Check(pos > before && pos <= size);
        Check(IsScalarValue(c) && !(c >= 0x1F1E6 && c <= 0x1F1FF));
    }

    // Breaks fall only after the last byte of a character.
    std::vector<char> breaks;
    ZEngine::ComputeLineBreaks(text, size > 0 && (data[0] & 1) ? "zh" : "", breaks);
    Check(breaks.size() == size);
    for (std::size_t i = 0; i < size; ++i)
        Check(breaks[i] == ZEngine::LineBreakInsideChar || characterEnd[i]);
    return 0;
}
