#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ZEngine
{
    // What one text may cost, a single label or all the lines of a text block
    // together. Each line of a block is a label with its own buffers, material
    // and draw calls; each character is a quad, sixty-four more with the
    // stroke, and every glyph it brings is rasterised into the atlas. Real
    // texts (a button, a page of credits) have a few hundred lines and a few
    // thousand characters at most. In the sanitizer build the costliest text
    // at these limits (one stroked line of 16384 characters, whose sixteen
    // stroke copies dominate) was measured at about 160 MB and 3 s to lay out
    // and draw once, 1000 lines at about 55 MB and 1 s; texts as long as the
    // data allow (a string may hold a megabyte) took gigabytes and minutes.
    constexpr std::uint32_t MaxTextLines = 1000;
    constexpr std::uint32_t MaxTextCharacters = 16384;

    // The start of a text that fits the character limit. Characters are
    // counted as a label draws them: every codepoint outside markup spans, and
    // every span (a span can draw a picture). The text is cut only where the
    // line breaker could break: never inside a UTF-8 sequence, a markup span
    // or an emoji sequence (a flag, a base with its modifiers, a joined
    // sequence), so a sequence that would cross the limit is left out whole.
    struct TextPrefix
    {
        std::size_t bytes = 0;      // length of the start that is kept
        std::size_t characters = 0; // characters in it, as counted above
        bool whole = true;          // nothing was cut
    };

    TextPrefix FitTextToCharacterLimit(std::string_view text, std::size_t limit = MaxTextCharacters);

    // The start of a text of at most byteLimit bytes, cut as above: for texts
    // bounded by their size in memory rather than by what they draw.
    TextPrefix FitTextToByteLimit(std::string_view text, std::size_t byteLimit);

    // Both bounds at once: the longest start within both limits.
    TextPrefix FitTextToLimits(std::string_view text, std::size_t characterLimit, std::size_t byteLimit);
}
