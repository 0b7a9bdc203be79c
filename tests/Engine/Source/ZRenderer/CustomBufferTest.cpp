// Buffers over caller memory and the typed wrappers over other buffers.
#include <gtest/gtest.h>

#include "ZRenderer/CustomBuffer.h"
#include "ZRenderer/FlatVertexBuffer.h"
#include "ZRenderer/MakeVertexAttributes.h"
#include "ZRenderer/SimpleBuffer.h"

using namespace ZRenderer;

namespace
{
    // The caller memory that every buffer in these tests reads: three positions and three
    // default-constructed colours. Any buffer built over it must not outlive it.
    struct Geometry
    {
        b2Vec2 positions[3] = {{0, 0}, {1, 0}, {0, 1}};
        ZUtil::Colour<unsigned char> colours[3];
    };

    // Builds a static vertex buffer whose two attributes come from the Position2 and Colour format
    // bits, with one view per attribute pointing straight into g's arrays. The result keeps
    // reading g after Over returns.
    CustomBuffer Over(const Geometry& g)
    {
        BufferAttributeList attributes;
        MakeVertexAttributes(VertexFormat::Position2 | VertexFormat::Colour, attributes);
        std::vector<BufferReadView> views = {BufferReadView(g.positions, 3, 8, 8),
                                             BufferReadView(g.colours, 3, 4, 4)};
        return CustomBuffer(BufferFlags::Static | BufferFlags::VertexData, std::move(attributes), std::move(views));
    }
}

TEST(CustomBuffer, ReadsCallerMemoryAndRefusesEveryChange)
{
    Geometry g;
    CustomBuffer buffer = Over(g);
    EXPECT_EQ(3u, buffer.GetCount());
    EXPECT_EQ(BufferAccess::Read, buffer.GetAccess());
    EXPECT_FALSE(buffer.IsResizable());
    // Resize is accepted but ignored on a buffer that is not resizable, so the count stays at the
    // three elements of the views.
    buffer.Resize(10);
    EXPECT_EQ(3u, buffer.GetCount());

    const BufferReadView positions = buffer.LockAttributeRead("Position");
    // The lock hands back g's own array, so reads see the caller's memory and not a copy of it.
    EXPECT_EQ(static_cast<const void*>(g.positions), positions.GetData());
    EXPECT_TRUE(buffer.IsLocked());
    buffer.Unlock();
    EXPECT_FALSE(buffer.IsLocked());

    // Write locks and a whole-buffer read all come back invalid. A refused lock leaves the buffer
    // unlocked, so no Unlock is owed.
    EXPECT_FALSE(buffer.LockWrite(BufferAccess::Write).IsValid());
    EXPECT_FALSE(buffer.LockAttributeWrite("Position", BufferAccess::ReadWrite).IsValid());
    EXPECT_FALSE(buffer.LockRead().IsValid());
    EXPECT_FALSE(buffer.IsLocked());
}

TEST(CustomBuffer, RefusesAnotherBuffersAttributeOfTheSameNameAndIndex)
{
    Geometry g;
    CustomBuffer buffer = Over(g);
    CustomBuffer twin = Over(g);
    // Attributes are matched by identity: the twin's attribute has the same name and index, yet it
    // is refused.
    EXPECT_FALSE(buffer.LockAttributeRead(twin.GetAttribute(0)).IsValid());
    EXPECT_FALSE(buffer.IsLocked());
}

TEST(FlatVertexBuffer, FindsOnlyTheBitsOfItsVertexFormat)
{
    BufferAttributeList attributes;
    MakeVertexAttributes(VertexPos::Format, attributes);
    // A plain buffer of four VertexPos elements. The flat wrapper below shares it through the
    // handle.
    auto shared = std::make_shared<SimpleBuffer>(0, std::move(attributes), 4);
    // The handle holds the buffer strongly and leaves its weak part empty.
    FlatVertexBuffer<VertexPos> flat(BufferHandle{shared, {}});

    EXPECT_EQ(shared.get(), flat.GetImplementation());
    // FindAttribute maps a format bit to the wrapped buffer's attribute. Bits outside
    // VertexPos::Format give null, and a write lock on such a bit is invalid.
    EXPECT_EQ(shared->GetAttribute(0), flat.FindAttribute(VertexFormat::Position2));
    EXPECT_EQ(nullptr, flat.FindAttribute(VertexFormat::TexCoords));
    EXPECT_EQ(nullptr, flat.FindAttribute(VertexFormat::Colour));
    EXPECT_FALSE(flat.LockAttributeWrite(VertexFormat::TexCoords, BufferAccess::Write).IsValid());

    const BufferWriteView positions = flat.LockAttributeWrite(VertexFormat::Position2, BufferAccess::Write);
    ASSERT_EQ(4u, positions.GetCount());
    // Element 2 is written through the attribute view and the whole shared buffer is read back as
    // VertexPos, which shows that both see the same interleaved memory.
    static_cast<b2Vec2*>(positions.At(2))->Set(7.0f, 8.0f);
    flat.Unlock();
    EXPECT_EQ(7.0f, static_cast<const VertexPos*>(shared->LockRead().GetData())[2].position.x);
    shared->Unlock();
}

TEST(FlatVertexBuffer, WithAnExpiredWeakHandleActsAsAnEmptyBuffer)
{
    BufferAttributeList attributes;
    MakeVertexAttributes(VertexPos::Format, attributes);
    auto owner = std::make_shared<SimpleBuffer>(0, std::move(attributes), 4);
    // Only the weak part is set, so the wrapper reaches the buffer only while owner lives; until
    // then the count is 4.
    FlatVertexBuffer<VertexPos> flat(BufferHandle{nullptr, owner});
    EXPECT_EQ(4u, flat.GetCount());

    owner.reset();
    EXPECT_EQ(0u, flat.GetCount());
    EXPECT_EQ(nullptr, flat.FindAttribute(VertexFormat::Position2));
    EXPECT_FALSE(flat.LockWrite(BufferAccess::Write).IsValid());
    // Resize and Unlock are called on the expired handle to show that they go through with nothing
    // to act on.
    flat.Resize(3);
    flat.Unlock();
}

// Views of different lengths: the buffer counts only the elements every view
// has, and no lock hands out more (the last view was once taken for all).
TEST(CustomBuffer, CountsTheElementsOfItsShortestView)
{
    const b2Vec2 positions[2] = {{0, 0}, {1, 0}};
    const ZUtil::Colour<unsigned char> colours[5];
    // Both orders are tried, so the count is the shortest view's wherever that view sits: 2
    // positions against 5 colours gives 2 either way.
    for (const bool shortFirst : {true, false})
    {
        const BufferReadView shortView(positions, 2, 8, 8), longView(colours, 5, 4, 4);
        BufferAttributeList attributes;
        // Each attribute's type follows the view it is paired with in that order.
        attributes.push_back(std::make_unique<BufferAttribute>("a", 0, shortFirst ? BufferAttributeType::Float2
                                                                                  : BufferAttributeType::Colour));
        attributes.push_back(std::make_unique<BufferAttribute>("b", 1, shortFirst ? BufferAttributeType::Colour
                                                                                  : BufferAttributeType::Float2));
        std::vector<BufferReadView> views = {shortFirst ? shortView : longView, shortFirst ? longView : shortView};
        CustomBuffer buffer(BufferFlags::VertexData, std::move(attributes), std::move(views));
        EXPECT_EQ(2u, buffer.GetCount()) << shortFirst;
        for (uint32_t i = 0; i < buffer.GetAttributeCount(); ++i)
        {
            // Even the lock of the five-colour view reports two elements.
            EXPECT_EQ(2u, buffer.LockAttributeRead(buffer.GetAttribute(i)).GetCount()) << shortFirst;
            buffer.Unlock();
        }
    }
}

// Its memory is fixed, so an index buffer's largest index is found once.
TEST(CustomBuffer, KnowsTheLargestIndexOfCallerMemory)
{
    const uint8_t bytes[4] = {3, 9, 250, 1};
    BufferAttributeList attributes;
    attributes.push_back(std::make_unique<BufferAttribute>("Index", 0, BufferAttributeType::UnsignedByte));
    CustomBuffer indices(0, std::move(attributes), {BufferReadView(bytes, 4, 1, 1)});
    // The largest of 3, 9, 250 and 1 is 250.
    EXPECT_EQ(250u, indices.GetLargestIndex());
    Geometry g;
    // A buffer made by Over, which has no index attribute, answers 0.
    EXPECT_EQ(0u, Over(g).GetLargestIndex());
}
