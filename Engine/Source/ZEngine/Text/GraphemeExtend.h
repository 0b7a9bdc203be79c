#pragma once
#include <cstdint>

namespace ZEngine
{
    // Whether a character extends the one before it into one user-perceived
    // character (Unicode's Grapheme_Cluster_Break=Extend): combining marks,
    // the zero-width non-joiner, variation selectors, emoji modifiers, tag
    // characters and the like. A text is never cut between a base character
    // and these.
    bool IsGraphemeExtend(std::uint32_t c);
}
