// Client-memory buffers: layout, locking rules, resizing, copying between
// buffers and the attribute lists made from vertex formats.
#include <gtest/gtest.h>

#include "ZRenderer/BufferAttribute.h"
#include "ZRenderer/MakeVertexAttributes.h"
#include "ZRenderer/SimpleBuffer.h"
#include "ZRenderer/VertexFormat.h"
#include "ZRenderer/VertexTypes.h"

#include <cstring>
#include <vector>

using namespace ZRenderer;

namespace
{
    // Builds attributes in list order and gives each one the index it gets in the list: the list's
    // size just before it is added.
    BufferAttributeList Attributes(std::initializer_list<std::pair<const char*, int32_t>> list)
    {
        BufferAttributeList attributes;
        for (const auto& [name, type] : list)
            attributes.push_back(
                std::make_unique<BufferAttribute>(name, static_cast<int32_t>(attributes.size()), type));
        return attributes;
    }

    // A vertex-data buffer of count elements, whose attributes follow the format bits.
    std::unique_ptr<SimpleBuffer> MakeBuffer(uint32_t format, uint32_t count)
    {
        BufferAttributeList attributes;
        MakeVertexAttributes(format, attributes);
        return std::make_unique<SimpleBuffer>(BufferFlags::VertexData, std::move(attributes), count);
    }
}

TEST(SimpleBuffer, LaysAttributesOutInListOrderWithoutGaps)
{
    SimpleBuffer buffer(0, Attributes({{"a", BufferAttributeType::Float2}, {"b", BufferAttributeType::Float2},
                                       {"c", BufferAttributeType::Colour}}),
                        3);
    // The sizes add up with no padding: Float2 8 + Float2 8 + Colour 4 = 20 bytes per element, and
    // each offset is the sum of the sizes before it.
    EXPECT_EQ(20u, buffer.GetStride());
    EXPECT_EQ(0u, buffer.GetAttributeOffset(0));
    EXPECT_EQ(8u, buffer.GetAttributeOffset(1));
    EXPECT_EQ(16u, buffer.GetAttributeOffset(2));

    // An attribute view covers every element but only that attribute's bytes: its element size is
    // the attribute's size and its stride is the whole element's size.
    const BufferWriteView c = buffer.LockAttributeWrite("c", BufferAccess::Write);
    EXPECT_EQ(3u, c.GetCount());
    EXPECT_EQ(4u, c.GetElementSize());
    EXPECT_EQ(20u, c.GetStride());
    buffer.Unlock();

    // An untyped attribute takes four bytes of the element, yet its view
    // reports one-byte elements.
    SimpleBuffer untyped(0, Attributes({{"u", BufferAttributeType::Untyped}, {"f", BufferAttributeType::Float}}), 2);
    // 4 bytes for the untyped attribute plus 4 for the Float, so f starts at offset 4.
    EXPECT_EQ(8u, untyped.GetStride());
    EXPECT_EQ(4u, untyped.GetAttributeOffset(1));
    EXPECT_EQ(1u, untyped.LockAttributeRead(0).GetElementSize());
}

TEST(SimpleBuffer, StartsZeroedAndWritesReachTheRightBytes)
{
    auto buffer = MakeBuffer(VertexPosUvsCol::Format, 2);
    const BufferReadView whole = buffer->LockRead();
    // A new buffer is all zero bytes; VertexPosUvsCol matches its layout, so two elements of that
    // size cover the whole buffer.
    for (uint32_t i = 0; i < 2 * sizeof(VertexPosUvsCol); ++i)
        EXPECT_EQ(0, static_cast<const uint8_t*>(whole.GetData())[i]);
    buffer->Unlock();

    const BufferWriteView colours = buffer->LockAttributeWrite(ColourAttributeName, BufferAccess::Write);
    const ZUtil::Colour<unsigned char> red(255, 0, 0, 255);
    // At(1) points at element 1's colour bytes, so only that colour changes and element 0 keeps
    // its zero colour.
    std::memcpy(colours.At(1), &red, sizeof red);
    buffer->Unlock();

    const auto* vertices = static_cast<const VertexPosUvsCol*>(buffer->LockRead().GetData());
    EXPECT_EQ(red, vertices[1].colour);
    EXPECT_EQ(ZUtil::Colour<unsigned char>(), vertices[0].colour);
    buffer->Unlock();
}

TEST(SimpleBuffer, RefusesLocksOfForeignAttributesAndOfEmptyBuffers)
{
    auto mine = MakeBuffer(VertexPos::Format, 4);
    auto other = MakeBuffer(VertexPos::Format, 4);
    // Same name and index, but another buffer's object.
    const IBufferAttribute* foreign = other->GetAttribute(0);
    // Locks by attribute object compare identity, not name or index, so another buffer's attribute
    // is refused.
    EXPECT_FALSE(mine->LockAttributeRead(foreign).IsValid());
    EXPECT_FALSE(mine->LockAttributeWrite(foreign, BufferAccess::ReadWrite).IsValid());
    EXPECT_TRUE(mine->IsResizable()) << "a refused lock does not lock";
    // A null attribute, an unknown name and index 5, past the single attribute, are refused as
    // well.
    EXPECT_FALSE(mine->LockAttributeRead(nullptr).IsValid());
    EXPECT_FALSE(mine->LockAttributeRead("TexCoords").IsValid());
    EXPECT_FALSE(mine->LockAttributeRead(5).IsValid());

    // With no elements every lock is refused, whole-buffer locks included, and the buffer stays
    // unlocked.
    auto empty = MakeBuffer(VertexPos::Format, 0);
    EXPECT_FALSE(empty->LockRead().IsValid());
    EXPECT_FALSE(empty->LockWrite(BufferAccess::Write).IsValid());
    EXPECT_FALSE(empty->LockAttributeRead(0).IsValid());
    EXPECT_FALSE(empty->LockAttributeWrite(0, BufferAccess::Write).IsValid());
    EXPECT_TRUE(empty->IsResizable());
}

TEST(SimpleBuffer, ResizesOnlyWhileUnlockedAndKeepsCapacityApartFromCount)
{
    auto buffer = MakeBuffer(VertexPos::Format, 2);
    // The view is discarded, but the buffer stays locked until Unlock, so the Resize below is
    // ignored.
    buffer->LockWrite(BufferAccess::Write);
    EXPECT_FALSE(buffer->IsResizable());
    buffer->Resize(10);
    EXPECT_EQ(2u, buffer->GetCount());
    buffer->Unlock();

    buffer->Resize(10);
    EXPECT_EQ(10u, buffer->GetCount());
    const BufferReadView view = buffer->LockRead();
    EXPECT_EQ(10u, view.GetCount());
    // VertexPos has one Float2 of 8 bytes, so ten elements span 80 bytes.
    for (uint32_t i = 0; i < 10 * 8; ++i)
        EXPECT_EQ(0, static_cast<const uint8_t*>(view.GetData())[i]) << "new elements are zero";
    buffer->Unlock();

    // Reserve grows the capacity without touching the count. A smaller request leaves the capacity
    // as it is, and ShrinkToFit brings it down to the count of 10.
    buffer->Reserve(100);
    EXPECT_GE(buffer->GetCapacity(), 100u);
    EXPECT_EQ(10u, buffer->GetCount());
    buffer->Reserve(5);
    EXPECT_GE(buffer->GetCapacity(), 100u) << "reserve never shrinks";
    buffer->ShrinkToFit();
    EXPECT_EQ(10u, buffer->GetCapacity());
}

// CopyFrom copies, element by element, each attribute whose name and type both match one in the
// source, and the target's other attributes keep their bytes. Here only Position matches, so the
// positions arrive while the texture coordinates and colours stay zero.
TEST(SimpleBuffer, CopiesAttributesThatMatchByNameAndType)
{
    auto target = MakeBuffer(VertexPosUvsCol::Format, 3);
    // Position matches, TexCoords has another type, Colour is missing.
    auto source = std::make_unique<SimpleBuffer>(
        0, Attributes({{"Colour2", BufferAttributeType::Colour}, {"Position", BufferAttributeType::Float2},
                       {"TexCoords", BufferAttributeType::Float3}}),
        3);
    // Two attribute views are held at once, and each writes through At(i) into its own attribute
    // of element i.
    const BufferWriteView positions = source->LockAttributeWrite("Position", BufferAccess::Write);
    const BufferWriteView uvs = source->LockAttributeWrite("TexCoords", BufferAccess::Write);
    for (uint32_t i = 0; i < 3; ++i)
    {
        // Element i gets the position (i + 1, i + 2), so element 0 gets (1, 2).
        const b2Vec2 p(float(i) + 1.0f, float(i) + 2.0f);
        std::memcpy(positions.At(i), &p, sizeof p);
        const float uvw[3] = {9.0f, 9.0f, 9.0f};
        std::memcpy(uvs.At(i), uvw, sizeof uvw);
    }
    source->Unlock();

    target->CopyFrom(source.get());
    EXPECT_TRUE(target->IsResizable()) << "the copy unlocks";
    EXPECT_TRUE(source->IsResizable());
    const auto* vertices = static_cast<const VertexPosUvsCol*>(target->LockRead().GetData());
    for (uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(float(i) + 1.0f, vertices[i].position.x);
        EXPECT_EQ(float(i) + 2.0f, vertices[i].position.y);
        EXPECT_EQ(0.0f, vertices[i].uv.x) << "another type is skipped";
        EXPECT_EQ(ZUtil::Colour<unsigned char>(), vertices[i].colour) << "a missing attribute is skipped";
    }
    target->Unlock();

    // A source with another element count changes nothing.
    auto longer = MakeBuffer(VertexPos::Format, 4);
    const BufferWriteView ones = longer->LockWrite(BufferAccess::Write);
    // Every byte is 0x7F, so any copy would show up in the target.
    std::memset(ones.GetData(), 0x7F, 4 * sizeof(VertexPos));
    longer->Unlock();
    // Four elements against three is refused, as is a null source, so element 0 keeps the position
    // x of 1 from the first copy.
    target->CopyFrom(longer.get());
    target->CopyFrom(nullptr);
    EXPECT_EQ(1.0f, static_cast<const VertexPosUvsCol*>(target->LockRead().GetData())[0].position.x);
    target->Unlock();
}

// MakeVertexAttributes adds one attribute per known bit in ascending bit order, each indexed by
// its place in the list. Format 0 gives none, and the unknown bit 128 adds nothing.
TEST(VertexAttributes, FollowTheFormatBitsInBitOrder)
{
    struct Case
    {
        uint32_t format;
        std::vector<std::pair<std::string, int32_t>> expected;
    };
    const Case cases[] = {
        {0, {}},
        {VertexPos::Format, {{"Position", BufferAttributeType::Float2}}},
        {VertexPosUvsCol::Format,
         {{"Position", BufferAttributeType::Float2}, {"TexCoords", BufferAttributeType::Float2},
          {"Colour", BufferAttributeType::Colour}}},
        {VertexPos3UvsCol::Format,
         {{"Position", BufferAttributeType::Float3}, {"TexCoords", BufferAttributeType::Float2},
          {"Colour", BufferAttributeType::Colour}}},
        {VertexPosUvs4::Format,
         {{"Position", BufferAttributeType::Float2}, {"TexCoords", BufferAttributeType::Float2},
          {"TexCoords2", BufferAttributeType::Float2}, {"TexCoords3", BufferAttributeType::Float2},
          {"TexCoords4", BufferAttributeType::Float2}}},
        // Both position bits: two attributes named "Position".
        {3, {{"Position", BufferAttributeType::Float2}, {"Position", BufferAttributeType::Float3}}},
        {128 | VertexFormat::Colour, {{"Colour", BufferAttributeType::Colour}}},
    };
    for (const Case& c : cases)
    {
        BufferAttributeList attributes;
        MakeVertexAttributes(c.format, attributes);
        // ASSERT stops the test before the loop below can index past a shorter list.
        ASSERT_EQ(c.expected.size(), attributes.size()) << "format " << c.format;
        for (size_t i = 0; i < attributes.size(); ++i)
        {
            EXPECT_EQ(c.expected[i].first, attributes[i]->GetName()) << "format " << c.format;
            EXPECT_EQ(c.expected[i].second, attributes[i]->GetType()) << "format " << c.format;
            EXPECT_EQ(static_cast<int32_t>(i), attributes[i]->GetIndex());
        }
    }

    // Buffers of every vertex structure have that structure's size as stride.
    EXPECT_EQ(sizeof(VertexPosCol), MakeBuffer(VertexPosCol::Format, 1)->GetStride());
    EXPECT_EQ(sizeof(VertexPosUvs4), MakeBuffer(VertexPosUvs4::Format, 1)->GetStride());
    EXPECT_EQ(sizeof(VertexPos3UvsCol), MakeBuffer(VertexPos3UvsCol::Format, 1)->GetStride());
}

// GetVertexAttributeName names a single known bit. In these cases any value with a position bit
// set is named Position, while 12 and 68, each two other bits together, get an empty name, as do 0
// and 128.
TEST(VertexAttributes, NameEachFormatBit)
{
    const std::pair<uint32_t, const char*> cases[] = {
        {1, "Position"},   {2, "Position"},   {3, "Position"},   {4, "TexCoords"}, {8, "TexCoords2"},
        {16, "TexCoords3"}, {32, "TexCoords4"}, {64, "Colour"}, {128, ""},        {0, ""},
        {5, "Position"},    {6, "Position"},    {65, "Position"}, {12, ""},        {68, ""},
    };
    for (const auto& [bit, name] : cases)
        EXPECT_STREQ(name, GetVertexAttributeName(bit)) << "bit " << bit;
}

// An index buffer knows its largest index from its last write (8-bit and
// 16-bit), also under a write lock still open and after a resize; a vertex
// buffer has none.
TEST(SimpleBuffer, KeepsTheLargestIndexOfItsLastWrite)
{
    // Both index widths run the same steps, and SCOPED_TRACE tags any failure with the type.
    for (const int32_t type : {int32_t(BufferAttributeType::UnsignedByte), int32_t(BufferAttributeType::UnsignedShort)})
    {
        SCOPED_TRACE(type);
        SimpleBuffer indices(0, Attributes({{"Index", type}}), 6);
        EXPECT_EQ(0u, indices.GetLargestIndex());
        // Each call takes a fresh write lock on the index attribute without unlocking and copies
        // element-size bytes from value, so 200 fits either width.
        const auto write = [&indices](uint32_t at, uint16_t value) {
            const BufferWriteView view = indices.LockAttributeWrite(indices.GetAttribute(0), BufferAccess::Write);
            std::memcpy(view.At(at), &value, view.GetElementSize());
        };
        write(3, 200);
        // The largest index already shows 200 while the write lock is still open.
        EXPECT_EQ(200u, indices.GetLargestIndex());
        write(4, 7);
        EXPECT_EQ(200u, indices.GetLargestIndex());
        write(3, 5);
        indices.Unlock();
        // Once 5 replaces 200 at element 3, the largest value left is the 7 at element 4.
        EXPECT_EQ(7u, indices.GetLargestIndex());

        // Shrinking to two elements and then growing back with zeroed elements leaves a largest
        // index of 0.
        indices.Resize(2);
        EXPECT_EQ(0u, indices.GetLargestIndex());
        indices.Resize(6);
        EXPECT_EQ(0u, indices.GetLargestIndex());
        const BufferWriteView whole = indices.LockWrite(BufferAccess::ReadWrite);
        // All bytes of element 5 are set, which gives the type's maximum: 255 for 8-bit indices
        // and 65535 for 16-bit ones.
        std::memset(whole.At(5), 0xff, whole.GetElementSize());
        indices.Unlock();
        EXPECT_EQ(type == BufferAttributeType::UnsignedByte ? 255u : 65535u, indices.GetLargestIndex());
    }
    auto vertices = MakeBuffer(VertexFormat::Position2, 4);
    // Four Float2 elements make 32 bytes, all set to 0xff, yet a buffer made from a vertex format
    // still reports 0.
    std::memset(vertices->LockWrite(BufferAccess::Write).GetData(), 0xff, 32);
    vertices->Unlock();
    EXPECT_EQ(0u, vertices->GetLargestIndex());
}
