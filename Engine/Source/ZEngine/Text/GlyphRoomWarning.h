#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace ZEngine
{
    // The one warning about a text whose glyphs do not all fit in the glyph
    // atlas: the text as DescribeText (TextCutWarning.h) names it, how many
    // of its characters are not drawn and the atlas's budget. tag is the log
    // tag.
    void WarnGlyphsWithoutRoom(const char* tag, const std::string& owner, std::string_view text, std::size_t missing,
                               std::size_t pageBudget);
}
