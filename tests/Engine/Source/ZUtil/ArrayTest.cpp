/*
 * Checks ZUtil::Array, a view of count elements described by a base pointer, an element size and a
 * stride. At is bounds-checked, Slice picks a run of elements, and SliceElements picks a byte
 * range inside each element. CopyArray copies element by element only when the two views fit, and
 * otherwise leaves the destination alone.
 */
#include "ZUtil/Array.h"
#include <gtest/gtest.h>
#include <cstring>

namespace
{
    // 12 bytes each: two floats, then a 32-bit colour at byte offset 8.
    struct Vertex
    {
        float x, y;
        uint32_t colour;
    };

    TEST(ArrayTest, ViewsAndSlicesStayInsideTheirElements)
    {
        Vertex vertices[4] = {{0, 1, 10}, {2, 3, 11}, {4, 5, 12}, {6, 7, 13}};
        // Four elements with element size and stride both 12.
        const ZUtil::Array<Vertex> view(vertices, 4, sizeof(Vertex), sizeof(Vertex));

        EXPECT_EQ(&vertices[2], view.At(2));
        // An index equal to the count is past the end, so null; an empty view has no element 0.
        EXPECT_EQ(nullptr, view.At(4));
        EXPECT_EQ(nullptr, ZUtil::Array<Vertex>().At(0));

        // 3 + 2 runs past the 4 elements; starting at 4 leaves nothing. Both give an invalid view.
        EXPECT_FALSE(view.Slice(3, 2).IsValid());
        EXPECT_FALSE(view.Slice(4).IsValid());
        const ZUtil::Array<Vertex> last = view.Slice(3);
        EXPECT_EQ(1u, last.GetCount());
        EXPECT_EQ(&vertices[3], last.At(0));
        const ZUtil::Array<Vertex> middle = view.Slice(1, 2);
        EXPECT_EQ(2u, middle.GetCount());
        EXPECT_EQ(&vertices[2], middle.At(1));

        // The colour attribute of each interleaved vertex.
        const ZUtil::Array<const Vertex> colours = ZUtil::Array<const Vertex>(view).SliceElements(8, 4);
        ASSERT_TRUE(colours.IsValid());
        EXPECT_EQ(4u, colours.GetCount());
        EXPECT_EQ(4u, colours.GetElementSize());
        EXPECT_EQ(12u, colours.GetStride());
        uint32_t colour;
        std::memcpy(&colour, colours.At(3), 4);
        EXPECT_EQ(13u, colour);
        // Each range must fit within the 12-byte element: 12 + 1 and 8 + 5 do not, and the huge
        // values must not wrap around into range.
        EXPECT_FALSE(view.SliceElements(12, 1).IsValid());
        EXPECT_FALSE(view.SliceElements(8, 5).IsValid());
        EXPECT_FALSE(view.SliceElements(0xFFFFFFFFu, 2).IsValid());
        EXPECT_FALSE(view.SliceElements(4, 0xFFFFFFFFu).IsValid());
    }

    // Three 8-byte source elements go into 12-byte vertices: only the first 8 bytes of each are
    // replaced, so the colours 7, 8 and 9 stay.
    TEST(ArrayTest, CopyIntoWiderElementsKeepsTheirTails)
    {
        const float source[6] = {1, 2, 3, 4, 5, 6};
        Vertex destination[3] = {{0, 0, 7}, {0, 0, 8}, {0, 0, 9}};
        const ZUtil::Array<const float> from(source, 3, 8, 8);
        const ZUtil::Array<Vertex> to(destination, 3, sizeof(Vertex), sizeof(Vertex));
        ASSERT_TRUE(ZUtil::CopyArray(to, from));
        EXPECT_EQ(5.0f, destination[2].x);
        EXPECT_EQ(6.0f, destination[2].y);
        EXPECT_EQ(9u, destination[2].colour);
        EXPECT_EQ(8u, destination[1].colour);

        // Contiguous views of equal element size copy as one block.
        float target[6] = {};
        // Both sides have 8-byte elements with a stride of 8, so the whole 24 bytes must match.
        ASSERT_TRUE(ZUtil::CopyArray(ZUtil::Array<float>(target, 3, 8, 8), from));
        EXPECT_EQ(0, std::memcmp(source, target, sizeof(source)));
    }

    TEST(ArrayTest, CopyRefusesMisfitViewsAndLeavesTheDestination)
    {
        float small[4] = {9, 9, 9, 9};
        const Vertex big[2] = {{1, 2, 3}, {4, 5, 6}};
        const ZUtil::Array<const Vertex> source(big, 2, sizeof(Vertex), sizeof(Vertex));
        // Four misfits, each refused: 8-byte destination elements are smaller than the 12-byte
        // source, 1 against 2 elements, and an empty view on either side.
        EXPECT_FALSE(ZUtil::CopyArray(ZUtil::Array<float>(small, 2, 8, 8), source));          // smaller elements
        EXPECT_FALSE(ZUtil::CopyArray(ZUtil::Array<float>(small, 1, 16, 16), source));        // counts differ
        EXPECT_FALSE(ZUtil::CopyArray(ZUtil::Array<float>(), source));                        // empty destination
        EXPECT_FALSE(ZUtil::CopyArray(ZUtil::Array<float>(small, 2, 8, 8), ZUtil::Array<const float>()));
        for (float f : small)
            EXPECT_EQ(9.0f, f);
    }
}
