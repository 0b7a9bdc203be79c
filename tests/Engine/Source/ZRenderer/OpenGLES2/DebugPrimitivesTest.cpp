// The renderer's debug primitive batcher: the GL draws each kind of call
// turns into, batching and nesting, an unmatched EndBatch, and what lands
// on the screen.
#include "BatcherTestRig.h"

#include "ZLog/LogLevel.h"
#include "ZRenderer/DebugPrimitiveBatcher.h"

using namespace ZRenderer;
using BatcherTest::LogCapture;
using BatcherTest::Rgba;
using BatcherTest::Rig;

namespace
{
    // Fully opaque colours, so the screen checks can compare exact bytes.
    const ZUtil::Colour<float> Red(1, 0, 0, 1);
    const ZUtil::Colour<float> Green(0, 1, 0, 1);

    // One GL draw reduced to its primitive mode and vertex count, which are the only parts the
    // tables compare.
    struct Draw
    {
        uint32_t mode;
        int count;
        bool operator==(const Draw& o) const { return mode == o.mode && count == o.count; }
    };

    // Gives gtest a readable form, so that a mismatched table prints as lines or triangles with
    // their counts.
    std::ostream& operator<<(std::ostream& out, const Draw& d)
    {
        return out << (d.mode == GL_LINES ? "lines " : d.mode == GL_TRIANGLES ? "triangles " : "mode ") << d.count;
    }

    std::vector<Draw> Draws(const FenmoorTest::GLCallCounter& counter)
    {
        std::vector<Draw> draws;
        for (const auto& d : counter.Draws())
            draws.push_back({d.mode, d.count});
        return draws;
    }

    // Zigzag points, for example (0,0), (5,3), (10,0), (15,3), (20,0) for n = 5. No three in a row
    // are collinear, so the polygons have area.
    std::vector<b2Vec2> Points(int n)
    {
        std::vector<b2Vec2> points;
        for (int i = 0; i < n; ++i)
            points.emplace_back(float(5 * i), float(3 * (i % 2)));
        return points;
    }
}

TEST(DebugPrimitives, EachCallBecomesItsDraws)
{
    FENMOOR_REQUIRE_DISPLAY();
    const b2Vec2 a(1, 1), b(20, 1), c(20, 20), d(1, 20);
    struct Case
    {
        const char* what;
        std::function<void(DebugPrimitiveBatcher&, Rig&)> draw;
        std::vector<Draw> draws;
    };
    // Each row gives what it draws and the GL draws expected, as (mode, vertex count) in call
    // order. An empty list means no draw.
    std::vector<Case> cases = {
        {"one line outside a batch", [&](DebugPrimitiveBatcher& dd, Rig&) { dd.DrawLine(a, b, Red); },
         {{GL_LINES, 2}}},
        {"1500 lines in a batch",
         [&](DebugPrimitiveBatcher& dd, Rig&) {
             dd.BeginBatch();
             for (int i = 0; i < 1500; ++i)
                 dd.DrawLine(a, b, Red);
             // 1500 lines are 3000 vertices, which arrive as a draw of 2000 and then one of 1000,
             // so a single batch draw here carries at most 2000 line vertices.
             dd.EndBatch();
         },
         {{GL_LINES, 2000}, {GL_LINES, 1000}}},
        {"runs of lines and triangles, in order",
         [&](DebugPrimitiveBatcher& dd, Rig&) {
             dd.BeginBatch();
             dd.DrawLine(a, b, Red);
             dd.DrawLine(b, c, Red);
             dd.DrawTriangle(a, b, c, Green);
             dd.DrawLine(c, d, Red);
             // Switching between lines and triangles ends a run: 2 lines give 4 vertices, then 3
             // triangle vertices, then 2 more line vertices, in submission order.
             dd.EndBatch();
         },
         {{GL_LINES, 4}, {GL_TRIANGLES, 3}, {GL_LINES, 2}}},
        {"nested batches draw when the outermost ends",
         [&](DebugPrimitiveBatcher& dd, Rig&) {
             dd.BeginBatch();
             dd.BeginBatch();
             dd.DrawTriangle(a, b, c, Green);
             // Closing the inner batch draws nothing. Both triangles, 6 vertices, go out when the
             // outer one ends.
             dd.EndBatch();
             dd.DrawTriangle(a, c, d, Green);
             dd.EndBatch();
         },
         {{GL_TRIANGLES, 6}}},
        {"a polyline of two points goes there and back", [&](DebugPrimitiveBatcher& dd, Rig&) { dd.DrawPolyline(Points(2), Red); },
         {{GL_LINES, 4}}},
        {"a polyline of five points closes", [&](DebugPrimitiveBatcher& dd, Rig&) { dd.DrawPolyline(Points(5), Red); },
         {{GL_LINES, 10}}},
        {"a polyline of one point and a polygon of two draw nothing",
         [&](DebugPrimitiveBatcher& dd, Rig&) {
             dd.DrawPolyline(Points(1), Red);
             // Too few points to make a segment or a triangle, so the table expects no draw.
             dd.DrawPolygon(Points(2), Red);
         },
         {}},
        {"a polygon of five points is a fan of three", [&](DebugPrimitiveBatcher& dd, Rig&) { dd.DrawPolygon(Points(5), Red); },
         {{GL_TRIANGLES, 9}}},
        {"a circle of 16 segments", [&](DebugPrimitiveBatcher& dd, Rig&) { dd.DrawCircle(16, c, 5, Red); },
         {{GL_TRIANGLES, 48}}},
        {"quad and quad outline",
         [&](DebugPrimitiveBatcher& dd, Rig&) {
             // The outline is 4 lines, or 8 vertices, and the filled quad is 2 triangles, or 6
             // vertices.
             dd.DrawQuadOutline(a, b, c, d, Red);
             dd.DrawQuad(a, b, c, d, Green);
         },
         {{GL_LINES, 8}, {GL_TRIANGLES, 6}}},
        {"rectangles are drawn at once",
         [&](DebugPrimitiveBatcher& dd, Rig&) {
             const float rect[4] = {2, 2, 10, 10};
             dd.BeginBatch();
             // Even inside one batch, the filled rectangle and its outline come out as two draws,
             // triangles then lines.
             dd.DrawRect(rect, Red);
             dd.DrawRectOutline(rect, Green);
             dd.EndBatch();
         },
         {{GL_TRIANGLES, 6}, {GL_LINES, 8}}},
        {"outlines of a caller's quads and triangles",
         [&](DebugPrimitiveBatcher& dd, Rig& rig) {
             // Static keeps the vertex array alive for the buffer, which is read from it.
             static std::vector<VertexPos> vertices = BatcherTest::Quad(0, 0, 5, 5);
             auto buffer = rig.Factory().CreateVertexBuffer(
                 BufferFlags::ClientMemory, VertexPos::Format,
                 BufferReadView(vertices.data(), 4, sizeof(VertexPos), sizeof(VertexPos)), 1);
             // Four vertices make one quad, whose outline is 4 lines, or 8 vertices.
             dd.DrawQuadOutlines(BufferRange(buffer.get()), Red);
             // The first three vertices make one triangle, whose outline is 3 lines, or 6
             // vertices.
             dd.DrawTriangleOutlines(BufferRange(buffer.get(), 0, 3), Red);
         },
         {{GL_LINES, 8}, {GL_LINES, 6}}},
    };
    // One renderer for every row: each row ends with nothing batched.
    Rig rig;
    // One batcher serves every row, so each row must leave it unbatched, as checked below.
    DebugPrimitiveBatcher& dd = *rig.GetRenderer()->GetDebugDraw();
    for (const Case& c : cases)
    {
        // The counter is created per row, so each row sees only its own draws.
        FenmoorTest::GLCallCounter counter;
        c.draw(dd, rig);
        EXPECT_EQ(c.draws, Draws(counter)) << c.what;
        EXPECT_FALSE(dd.IsBatchEnabled()) << c.what;
    }
}

// An EndBatch without its BeginBatch is reported and ignored: single calls
// still draw, and explicit batches still collect.
TEST(DebugPrimitives, AnUnmatchedEndBatchChangesNothing)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    DebugPrimitiveBatcher& dd = *rig.GetRenderer()->GetDebugDraw();
    LogCapture log;
    dd.EndBatch();
    // The stray EndBatch is reported exactly once, at error level.
    EXPECT_EQ(1, log.Count(ZLog::LOG_ERROR));

    FenmoorTest::GLCallCounter counter;
    dd.DrawLine(b2Vec2(0, 0), b2Vec2(5, 5), Red);
    // Outside a batch, a single line is drawn at once as 2 vertices.
    EXPECT_EQ((std::vector<Draw>{{GL_LINES, 2}}), Draws(counter));
    dd.BeginBatch();
    EXPECT_TRUE(dd.IsBatchEnabled());
    dd.DrawLine(b2Vec2(0, 0), b2Vec2(5, 5), Red);
    dd.DrawLine(b2Vec2(0, 0), b2Vec2(5, 5), Red);
    dd.EndBatch();
    // The counter still holds the first line. The batch adds one draw of both lines, 4 vertices,
    // only at EndBatch.
    EXPECT_EQ((std::vector<Draw>{{GL_LINES, 2}, {GL_LINES, 4}}), Draws(counter));
    // The matched EndBatch adds no further error.
    EXPECT_EQ(1, log.Count(ZLog::LOG_ERROR));
}

TEST(DebugPrimitives, DrawOnTopOfWhatWasSubmittedBefore)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    IRenderer& renderer = *rig.GetRenderer();
    DebugPrimitiveBatcher& dd = *renderer.GetDebugDraw();
    // With batching on, the submitted quads wait in the renderer instead of drawing at once.
    renderer.SetBatching(true);
    auto material = rig.Material(true);
    // Opaque blue with blending off, so covered pixels read exactly (0, 0, 255, 255).
    material->DisableBlending();
    material->SetColour(ZUtil::Colour<float>(0, 0, 1, 1));
    // Clears to transparent black, which is the value expected wherever nothing was drawn.
    rig.Clear();

    // Two sprites wait in the renderer's batcher when the overlay draws.
    BatcherTest::Mesh first(rig, PrimitiveType::Quads, BatcherTest::Quad(0, 0, 40, 40), material.get());
    BatcherTest::Mesh second(rig, PrimitiveType::Quads, BatcherTest::Quad(20, 20, 60, 60), material.get());
    renderer.Submit(first.Call());
    renderer.Submit(second.Call());
    const float rect[4] = {10, 10, 30, 30};
    // The red rectangle is drawn while both quads are still queued.
    dd.DrawRect(rect, Red);
    // At y = 50.5 the line runs through the centre of pixel row 50.
    dd.DrawLine(b2Vec2(0, 50.5f), b2Vec2(64, 50.5f), Green);
    // This is the overload with a centre colour: white at the centre, shading to a green rim.
    dd.DrawCircle(12, b2Vec2(50, 10), ZUtil::Colour<float>(1, 1, 1, 1), 6, Green);
    renderer.EndFrame(0);

    const auto at = [&rig](int x, int y) { return BatcherTest::ToText(rig.Pixel(x, y)); };
    // (20, 20) lies inside both quads and the rectangle, yet must read red, so the queued quads
    // must not land on top of the overlay.
    EXPECT_EQ(BatcherTest::ToText(Rgba(255, 0, 0, 255)), at(20, 20));
    // (35, 35) is inside the quads but outside the rectangle, so it stays blue.
    EXPECT_EQ(BatcherTest::ToText(Rgba(0, 0, 255, 255)), at(35, 35));
    EXPECT_EQ(BatcherTest::ToText(Rgba(0, 255, 0, 255)), at(30, 50));
    // Pixel (10, 52) lies above the line and outside both quads, so it still holds the clear
    // colour.
    EXPECT_EQ(BatcherTest::ToText(Rgba(0, 0, 0, 0)), at(10, 52));
    // Near its centre the circle takes the centre colour; its rim is green.
    EXPECT_GT(rig.Pixel(50, 10).r, 200);
    // Green stays at 255 across the circle, since both white and green carry full green.
    EXPECT_EQ(255, rig.Pixel(50, 10).g);
    EXPECT_LT(rig.Pixel(55, 10).r, 60);
    // Seven pixels from the centre, which is past the rim, nothing was drawn.
    EXPECT_EQ(BatcherTest::ToText(Rgba(0, 0, 0, 0)), at(57, 10));
}
