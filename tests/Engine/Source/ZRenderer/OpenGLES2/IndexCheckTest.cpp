// Indexed draws are checked against their vertices before GL reads them: an
// index past the drawn vertices would make the driver read beyond the vertex
// memory (level geometry comes from files), so such a draw is refused with
// one line in the log, whatever kind of index buffer it comes from.
#include "RendererTestRig.h"

#include "LogCapture.h"
#include "ZLog/LogLevel.h"
#include "ZRenderer/BufferAttribute.h"
#include "ZRenderer/BufferFlags.h"
#include "ZRenderer/CustomBuffer.h"
#include "ZRenderer/RenderState.h"

#include <cstring>

using namespace ZRenderer;
using RendererTest::Rgba;
using RendererTest::Rig;

namespace
{
    const Rgba White(255, 255, 255, 255);
    const Rgba Black(0, 0, 0, 0);

    // Two squares: vertices 0-3 low on the left, 4-7 high on the right.
    const std::vector<VertexPos> TwoSquares = {{{4, 4}},   {{20, 4}},  {{4, 20}},  {{20, 20}},
                                               {{40, 40}}, {{60, 40}}, {{40, 60}}, {{60, 60}}};

    void SetIndex(IBuffer& buffer, uint32_t at, uint16_t value)
    {
        const BufferWriteView view = buffer.LockWrite(BufferAccess::Write);
        if (view.GetElementSize() == 1)
        {
            const auto byte = static_cast<uint8_t>(value);
            std::memcpy(view.At(at), &byte, 1);
        }
        else
            std::memcpy(view.At(at), &value, sizeof value);
        buffer.Unlock();
    }
}

// One good triangle pair and one index past the vertices in the same draw:
// nothing of it reaches GL, and the refusal is logged once per draw.
TEST(IndexCheck, ADrawWithAnIndexPastItsVerticesIsRefused)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto vertices = rig.Vertices(TwoSquares);
    const std::vector<uint16_t> shorts = {0, 1, 2, 3, 2, 8};
    const std::vector<uint8_t> bytes(shorts.begin(), shorts.end());
    struct Case
    {
        const char* name;
        std::unique_ptr<IBuffer> indices;
        BufferRange drawnVertices;
    };
    Case cases[] = {
        {"16-bit in a GL buffer", rig.Indices(shorts), BufferRange(vertices.get())},
        {"16-bit in client memory", rig.Indices(shorts, BufferFlags::ClientMemory), BufferRange(vertices.get())},
        {"8-bit in a GL buffer", rig.Indices(bytes), BufferRange(vertices.get())},
        {"8-bit in client memory", rig.Indices(bytes, BufferFlags::ClientMemory), BufferRange(vertices.get())},
        // Index 5 is in the buffer but past the four vertices drawn.
        {"past a vertex range", rig.Indices(std::vector<uint16_t>{0, 1, 2, 3, 2, 5}),
         BufferRange(vertices.get(), 0, 4)},
        // Vertices from the fifth on: index 4 would be the ninth vertex.
        {"past the end from a later first vertex", rig.Indices(std::vector<uint16_t>{0, 1, 2, 3, 2, 4}),
         BufferRange(vertices.get(), 4, BufferRange::AllElements)},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FenmoorTest::LogCapture log;
        rig.Clear();
        rig.Renderer().GetRenderState()->drawCounter = 0;
        rig.Renderer().Draw(PrimitiveType::Triangles, c.drawnVertices, BufferRange(c.indices.get()), rig.Material());
        EXPECT_PIXEL(rig, 6, 6, Black);
        EXPECT_PIXEL(rig, 45, 45, Black);
        EXPECT_EQ(1, log.Count(ZLog::LOG_ERROR));
        EXPECT_TRUE(log.Contains(ZLog::LOG_ERROR, "Draw refused"));
    }
}

// The largest index is kept from the last write: a buffer that was good and
// is then written with a bad index is refused, and one mended is drawn again.
TEST(IndexCheck, FollowsEveryWriteOfTheIndexBuffer)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto vertices = rig.Vertices(TwoSquares);
    for (const uint32_t flags : {0u, uint32_t(BufferFlags::ClientMemory)})
    {
        SCOPED_TRACE(flags);
        auto indices = rig.Indices(std::vector<uint16_t>{0, 1, 2, 3, 2, 1}, flags);
        const auto draw = [&] {
            rig.Clear();
            rig.Renderer().Draw(PrimitiveType::Triangles, BufferRange(vertices.get()), BufferRange(indices.get()),
                                rig.Material());
        };
        FenmoorTest::LogCapture log;
        draw();
        EXPECT_PIXEL(rig, 6, 6, White);
        EXPECT_EQ(0, log.Count(ZLog::LOG_ERROR));

        SetIndex(*indices, 5, 60000);
        draw();
        EXPECT_PIXEL(rig, 6, 6, Black);
        EXPECT_EQ(1, log.Count(ZLog::LOG_ERROR));

        SetIndex(*indices, 5, 1);
        draw();
        EXPECT_PIXEL(rig, 6, 6, White);
        EXPECT_EQ(1, log.Count(ZLog::LOG_ERROR));

        // Growing the buffer keeps what it holds and adds zeros.
        indices->Resize(12);
        draw();
        EXPECT_PIXEL(rig, 6, 6, White);
        EXPECT_EQ(1, log.Count(ZLog::LOG_ERROR));
    }
}

// Only the drawn range counts: one buffer may hold the indices of several
// meshes, some of them reaching further than the vertices of this draw.
TEST(IndexCheck, IndicesOutsideTheDrawnRangeDoNotCount)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto vertices = rig.Vertices(TwoSquares);
    auto indices = rig.Indices(std::vector<uint16_t>{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5});
    FenmoorTest::LogCapture log;
    rig.Clear();
    rig.Renderer().Draw(PrimitiveType::Triangles, BufferRange(vertices.get(), 0, 4), BufferRange(indices.get(), 0, 6),
                        rig.Material());
    EXPECT_PIXEL(rig, 6, 6, White);
    EXPECT_EQ(0, log.Count(ZLog::LOG_ERROR));
}

// Caller memory is checked as well, and a buffer over views of different
// lengths counts only the elements every view has.
TEST(IndexCheck, CallerMemoryIsCheckedToo)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto vertices = rig.Vertices(TwoSquares);
    const uint16_t good[] = {0, 1, 2, 3, 2, 1};
    const uint16_t bad[] = {0, 1, 2, 3, 2, 9};
    for (const uint16_t* data : {good, bad})
    {
        BufferAttributeList attributes;
        attributes.push_back(std::make_unique<BufferAttribute>("Index", 0, BufferAttributeType::UnsignedShort));
        CustomBuffer indices(0, std::move(attributes), {BufferReadView(data, 6, 2, 2)});
        FenmoorTest::LogCapture log;
        rig.Clear();
        rig.Renderer().Draw(PrimitiveType::Triangles, BufferRange(vertices.get()), BufferRange(&indices),
                            rig.Material());
        EXPECT_PIXEL(rig, 6, 6, data == good ? White : Black);
        EXPECT_EQ(data == good ? 0 : 1, log.Count(ZLog::LOG_ERROR));
    }
}
