// Which part of a buffer a draw actually uses.
#include <gtest/gtest.h>

#include "ZRenderer/BufferAttribute.h"
#include "ZRenderer/BufferRange.h"
#include "ZRenderer/DrawCall.h"
#include "ZRenderer/MakeVertexAttributes.h"
#include "ZRenderer/SimpleBuffer.h"
#include "ZRenderer/VertexFormat.h"

using namespace ZRenderer;

namespace
{
    // Ten elements with two attributes, Position2 at index 0 and Colour at index 1, so masks 1 and
    // 2 each pick one of them.
    SimpleBuffer TenElements()
    {
        BufferAttributeList attributes;
        MakeVertexAttributes(VertexFormat::Position2 | VertexFormat::Colour, attributes);
        return SimpleBuffer(0, std::move(attributes), 10);
    }
}

// Resolve clamps the count to the elements left after first, where AllElements means all of them,
// and keeps the mask. A first at or past the end, or a null buffer, gives first, count and mask of
// 0. For example, first 9 with count 5 leaves 10 - 9 = 1.
TEST(BufferRange, ResolvesAgainstTheBufferItNames)
{
    SimpleBuffer buffer = TenElements();
    struct Case
    {
        uint32_t first, count, mask;
        BufferRange expected;
    };
    const Case cases[] = {
        {0, BufferRange::AllElements, 3, {&buffer, 0, 10, 3}},
        {8, BufferRange::AllElements, 3, {&buffer, 8, 2, 3}},
        {2, 5, BufferRange::AllAttributes, {&buffer, 2, 5, BufferRange::AllAttributes}},
        {9, 5, 1, {&buffer, 9, 1, 1}},
        {10, 5, 3, {&buffer, 0, 0, 0}},
        {200, 0, 3, {&buffer, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, BufferRange(&buffer, c.first, c.count, c.mask).Resolve())
            << "first " << c.first << " count " << c.count;

    EXPECT_EQ(BufferRange(nullptr, 0, 0, 0), BufferRange(nullptr, 3, 4, 5).Resolve());
    EXPECT_TRUE(BufferRange().IsEmpty());
    EXPECT_FALSE(BufferRange(&buffer).IsEmpty());
}

TEST(BufferRange, LeavesOutOneAttribute)
{
    SimpleBuffer buffer = TenElements();
    const BufferRange all(&buffer);
    // WithoutAttribute clears the bit of the attribute's index, here bit 1 for Colour, which has
    // the value 2.
    const BufferRange noColour = all.WithoutAttribute(*buffer.FindAttribute("Colour"));
    EXPECT_TRUE(noColour.HasAttribute(0));
    EXPECT_FALSE(noColour.HasAttribute(1));
    EXPECT_EQ(BufferRange::AllAttributes & ~2u, noColour.attributeMask);
}

TEST(DrawCall, RangeSettersKeepBufferAndMask)
{
    SimpleBuffer buffer = TenElements();
    DrawCall call(3, BufferRange(&buffer, 0, BufferRange::AllElements, 3), BufferRange(), nullptr);
    call.SetVertexRange(5, 10);
    EXPECT_EQ(BufferRange(&buffer, 5, 10, 3), call.GetVertices());

    call.SetIndexRange(2, 4);
    // The index range was made without a buffer, so it keeps nullptr and the AllAttributes mask.
    EXPECT_EQ(BufferRange(nullptr, 2, 4, BufferRange::AllAttributes), call.GetIndices());
}
