// The marks a text is never cut before, at the edges of their ranges and
// among their look-alikes.
#include "ZEngine/Text/GraphemeExtend.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace ZEngine;

TEST(GraphemeExtendTest, MarksAndTheirNeighbours)
{
    struct Case
    {
        std::uint32_t c;
        bool extend;
    };
    const Case cases[] = {
        // Combining diacritical marks and what lies around them.
        {'a', false}, {0x2FF, false}, {0x300, true}, {0x36F, true}, {0x370, false},
        // A spacing mark (cut before, as before) and one Unicode counts as extending.
        {0x0903, false}, {0x09BE, true},
        // Zero-width space, non-joiner and joiner.
        {0x200B, false}, {0x200C, true}, {0x200D, false},
        // Enclosing marks, variation selectors, a halfwidth sound mark.
        {0x20DD, true}, {0x20E3, true}, {0xFE00, true}, {0xFE0F, true}, {0xFF9E, true},
        // Skin tones.
        {0x1F3FA, false}, {0x1F3FB, true}, {0x1F3FF, true}, {0x1F400, false},
        // Tags and the last ranges.
        {0xE001F, false}, {0xE0020, true}, {0xE007F, true}, {0xE0100, true}, {0xE01EF, true}, {0xE01F0, false},
        {0x10FFFF, false}, {0xFFFD, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsGraphemeExtend(c.c), c.extend) << std::hex << c.c;
}
