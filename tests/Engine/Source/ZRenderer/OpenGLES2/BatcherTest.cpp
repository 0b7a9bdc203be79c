// How the batcher groups submitted calls into GL draws, the indices it
// writes, how it reuses its batches, and that large quad draws are split
// rather than letting their 16-bit indices wrap.
#include "BatcherTestRig.h"

#include "ZRenderer/OpenGLES2/DynamicBatcher.h"

using namespace ZRenderer;
using BatcherTest::Mesh;
using BatcherTest::Rgba;
using BatcherTest::Rig;
using BatcherTest::Sprite;

namespace
{
    // Meshes submitted in one frame, kept alive until it is drawn.
    class Frame
    {
    public:
        // Three 1-by-1 textures per frame: solid red, solid blue and a premultiplied one.
        explicit Frame(Rig& rig) : rig(rig)
        {
            red = rig.Texture(1, 1, [](uint32_t, uint32_t) { return Rgba(255, 0, 0, 255); });
            blue = rig.Texture(1, 1, [](uint32_t, uint32_t) { return Rgba(0, 0, 255, 255); });
            premultiplied = rig.PremultipliedTexture(1, 1, {100, 50, 0, 128});
        }

        // Each call makes a new material owned by the frame; batchable false gives the
        // plain-script material.
        IStandardMaterial* Material(const ITexture2D* texture, bool batchable = true)
        {
            materials.push_back(rig.Material(batchable));
            materials.back()->SetTexture(texture);
            return materials.back().get();
        }

        template <class V, class Index = uint16_t>
        void Submit(int32_t type, const std::vector<V>& vertices, IMaterial* material,
                    const std::vector<Index>& indices = {})
        {
            // The mesh is stored before Submit so it lives until the frame draws it. Empty indices
            // give an unindexed call.
            meshes.push_back(std::make_unique<Mesh>(rig, type, vertices, material, indices));
            rig.GetRenderer()->Submit(meshes.back()->Call());
        }

        // A call of n quads.
        void Quads(IMaterial* material, int n = 1)
        {
            std::vector<VertexPosUvsCol> vertices;
            for (int i = 0; i < n; ++i)
            {
                // Quads of 3 by 3 in rows of 16, placed 4 apart. For example, 75 quads fill rows 0
                // to 4 and give 300 vertices.
                const auto quad = Sprite(float(i % 16) * 4, float(i / 16) * 4, float(i % 16) * 4 + 3,
                                         float(i / 16) * 4 + 3);
                vertices.insert(vertices.end(), quad.begin(), quad.end());
            }
            Submit(PrimitiveType::Quads, vertices, material);
        }

        Rig& rig;
        ITexture2D* red;
        ITexture2D* blue;
        ITexture2D* premultiplied;
        std::vector<std::unique_ptr<IStandardMaterial>> materials;
        std::vector<std::unique_ptr<Mesh>> meshes;
    };

    // n position-only vertices in rows of 30. Only their counts and indices matter to these tests.
    std::vector<VertexPos> Points(int n)
    {
        std::vector<VertexPos> points;
        for (int i = 0; i < n; ++i)
            points.push_back({b2Vec2(float(i % 30), float(i / 30))});
        return points;
    }

    // The indices the batch drawn last holds.
    std::vector<int> DrawnIndices(const OpenGLES2::DynamicBatcher& batcher)
    {
        // When no batch has been drawn yet, the list is empty.
        if (batcher.GetDrawnBatches().empty())
            return {};
        const OpenGLES2::DynamicBatcher::Batch& batch = *batcher.GetDrawnBatches().back();
        IBuffer* buffer = batch.GetIndexBuffer();
        const BufferReadView view = buffer->LockRead();
        std::vector<int> indices;
        // Only the first GetIndexCount indices are read, each as 16 bits, between the lock and the
        // Unlock.
        for (uint32_t i = 0; i < batch.GetIndexCount(); ++i)
            indices.push_back(*static_cast<const uint16_t*>(view.At(i)));
        buffer->Unlock();
        return indices;
    }

    OpenGLES2::DynamicBatcher& Batcher(Rig& rig)
    {
        // A reference dynamic_cast throws std::bad_cast if the renderer's batcher is of some other
        // type.
        return dynamic_cast<OpenGLES2::DynamicBatcher&>(*rig.Renderer().GetBatcher());
    }
}

TEST(Batcher, GroupsCallsIntoDraws)
{
    FENMOOR_REQUIRE_DISPLAY();
    struct Case
    {
        const char* what;
        std::function<void(Frame&)> submit;
        std::vector<int> draws; // index or vertex count of each GL draw, in order
    };
    // Each case runs in a fresh Frame on the one renderer. Its expected list gives the GL draw
    // counts in order: a merged quad adds 6, and a lone quad draw counts 6.
    const Case cases[] = {
        {"two quads of one material become one draw",
         [](Frame& f) {
             IStandardMaterial* m = f.Material(f.red);
             f.Quads(m);
             f.Quads(m);
         },
         {12}},
        {"materials with equal texture and blending merge",
         [](Frame& f) {
             // Three materials, but equal texture and blending let all three merge: 3 quads times
             // 6 is 18.
             f.Quads(f.Material(f.red));
             f.Quads(f.Material(f.red));
             f.Quads(f.Material(f.red));
         },
         {18}},
        {"a texture change starts a new group",
         [](Frame& f) {
             IStandardMaterial* a = f.Material(f.red);
             IStandardMaterial* b = f.Material(f.blue);
             f.Quads(a);
             f.Quads(a);
             f.Quads(b);
             f.Quads(b);
         },
         {12, 12}},
        {"a blend change starts a new group; blending off shares the key of (One, Zero)",
         [](Frame& f) {
             // Blending off and mode 0 fall into one group (12), and the two additive quads make
             // the second group (12).
             IStandardMaterial* off = f.Material(f.red);
             off->DisableBlending();
             IStandardMaterial* oneZero = f.Material(f.red);
             oneZero->SetBlendMode(0);
             IStandardMaterial* additive = f.Material(f.red);
             additive->SetBlendMode(3);
             f.Quads(off);
             f.Quads(oneZero);
             f.Quads(additive);
             f.Quads(additive);
         },
         {12, 12}},
        {"a premultiplied texture blends differently with and without the switch",
         [](Frame& f) {
             // The same texture with the switch on, then off, gives two groups of two.
             IStandardMaterial* on = f.Material(f.premultiplied);
             IStandardMaterial* off = f.Material(f.premultiplied);
             off->SetAutoPremultipliedAlpha(false);
             f.Quads(on);
             f.Quads(on);
             f.Quads(off);
             f.Quads(off);
         },
         {12, 12}},
        {"different depth state starts a new group",
         [](Frame& f) {
             IStandardMaterial* plain = f.Material(f.red);
             IStandardMaterial* depth = f.Material(f.red);
             depth->SetDepthTestEnabled(true);
             f.Quads(plain);
             f.Quads(plain);
             f.Quads(depth);
             f.Quads(depth);
         },
         {12, 12}},
        {"a lone call is drawn unmerged",
         [](Frame& f) { f.Quads(f.Material(f.red)); },
         {6}},
        {"301 vertices are drawn at once after the queue",
         [](Frame& f) {
             // The queued pair is drawn first (12). Then the Points(301) call is drawn alone with
             // 300, the 100 whole triangles in 301 vertices, and the last quad is drawn alone (6).
             IStandardMaterial* m = f.Material(f.red);
             f.Quads(m);
             f.Quads(m);
             f.Submit(PrimitiveType::Triangles, Points(301), m);
             f.Quads(m);
         },
         {12, 300, 6}},
        {"1200 vertices fit one batch, 1204 do not",
         [](Frame& f) {
             IStandardMaterial* m = f.Material(f.red);
             // Four calls of 75 quads give 1200 vertices and 1800 indices in one draw. The next
             // two quads would pass that, so they start a second batch of 12.
             for (int i = 0; i < 4; ++i)
                 f.Quads(m, 75);
             f.Quads(m);
             f.Quads(m);
         },
         {1800, 12}},
        {"1800 indices fit one batch, 2400 do not",
         [](Frame& f) {
             IStandardMaterial* m = f.Material(f.red);
             std::vector<uint16_t> many;
             // 200 triangles, all on vertices 0 to 2, make 600 indices per call. Three calls merge
             // into 1800, and the fourth is drawn as 600.
             for (int i = 0; i < 200; ++i)
                 many.insert(many.end(), {0, 1, 2});
             for (int i = 0; i < 4; ++i)
                 f.Submit(PrimitiveType::Triangles, Points(4), m, many);
         },
         {1800, 600}},
        {"calls under a clip plane are drawn one by one",
         [](Frame& f) {
             IStandardMaterial* m = f.Material(f.red);
             f.Quads(m);
             f.Quads(m);
             // While the clip is on, each call is its own draw of 6. After DisableClip the last
             // two merge again.
             f.rig.GetRenderer()->SetClipRect(0, 1, 0, 0, 0);
             f.Quads(m);
             f.Quads(m);
             f.rig.GetRenderer()->DisableClip(0);
             f.Quads(m);
             f.Quads(m);
         },
         {12, 6, 6, 12}},
        {"the plain script is never merged and keeps its place",
         [](Frame& f) {
             IStandardMaterial* m = f.Material(f.red);
             // The plain-script material: its two quads are drawn one by one between the merged
             // pairs.
             IStandardMaterial* plain = f.Material(f.red, false);
             f.Quads(m);
             f.Quads(m);
             f.Quads(plain);
             f.Quads(plain);
             f.Quads(m);
             f.Quads(m);
         },
         {12, 6, 6, 12}},
        {"lines are drawn directly",
         [](Frame& f) {
             IStandardMaterial* m = f.Material(f.red);
             f.Quads(m);
             f.Quads(m);
             // Lines are not merged: the queued quads are drawn first, then the 4 line vertices
             // directly.
             f.Submit(PrimitiveType::Lines, Points(4), m);
         },
         {12, 4}},
        {"indexed quads, which the renderer does not draw, are not merged either",
         [](Frame& f) {
             IStandardMaterial* m = f.Material(f.red);
             // The indexed quad call yields no draw at all, and the two unindexed quads after it
             // still merge into one draw of 12.
             f.Submit(PrimitiveType::Quads, Points(4), m, std::vector<uint16_t>{0, 1, 2, 3});
             f.Quads(m);
             f.Quads(m);
         },
         {12}},
    };

    // One renderer for every row: each frame ends with everything drawn.
    Rig rig;
    // Batching is set once. Each case ends with EndFrame, and the check below confirms that
    // nothing stays queued into the next case.
    rig.GetRenderer()->SetBatching(true);
    for (const Case& c : cases)
    {
        Frame frame(rig);
        // The counter sees only this case's GL draws.
        FenmoorTest::GLCallCounter counter;
        c.submit(frame);
        rig.GetRenderer()->EndFrame(0);
        std::vector<int> draws;
        for (const auto& draw : counter.Draws())
            draws.push_back(draw.count);
        EXPECT_EQ(c.draws, draws) << c.what;
        EXPECT_EQ(0u, Batcher(rig).GetQueuedCount()) << c.what;
    }
}

TEST(Batcher, WritesTheTrianglesOfEachPrimitiveType)
{
    FENMOOR_REQUIRE_DISPLAY();
    // Five points for the strip and the fan. The expected indices are offsets into the merged
    // vertex list.
    const std::vector<VertexPos> five = Points(5);
    struct Case
    {
        const char* what;
        std::function<void(Frame&, IMaterial*)> submit;
        std::vector<int> indices;
    };
    const Case cases[] = {
        {"quads",
         [](Frame& f, IMaterial* m) {
             // Each quad of four vertices becomes the triangles (v0, v1, v2) and (v3, v2, v1). The
             // second quad starts at vertex 4.
             f.Quads(m);
             f.Quads(m);
         },
         {0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5}},
        {"a strip keeps its winding",
         [&five](Frame& f, IMaterial* m) {
             f.Quads(m);
             // The strip follows the quad at offset 4 and gives (4,5,6), (5,6,7) and (6,7,8): one
             // triangle for each vertex after the second.
             f.Submit(PrimitiveType::TriangleStrip, five, m);
         },
         {0, 1, 2, 3, 2, 1, 4, 5, 6, 5, 6, 7, 6, 7, 8}},
        {"a fan, then triangles",
         [&five](Frame& f, IMaterial* m) {
             f.Submit(PrimitiveType::TriangleFan, five, m);
             // The fan's five vertices give (0,1,2), (0,2,3) and (0,3,4). The four triangle-list
             // points start at 5, and only the first three of them make a whole triangle.
             f.Submit(PrimitiveType::Triangles, Points(4), m);
         },
         {0, 1, 2, 0, 2, 3, 0, 3, 4, 5, 6, 7}},
        {"8-bit indices of a strip, offset by the vertices before",
         [](Frame& f, IMaterial* m) {
             f.Quads(m);
             // The 8-bit indices 3,2,1,0 get the offset 4 of the quad's vertices before them, so
             // the strip 7,6,5,4 gives (7,6,5) and (6,5,4).
             f.Submit(PrimitiveType::TriangleStrip, Points(4), m, std::vector<uint8_t>{3, 2, 1, 0});
         },
         {0, 1, 2, 3, 2, 1, 7, 6, 5, 6, 5, 4}},
        {"a triangle with an index past its vertices collapses",
         [](Frame& f, IMaterial* m) {
             f.Quads(m);
             // Index 9 is past the call's four vertices, so its whole triangle becomes (4,4,4),
             // three copies of the call's first vertex. The next triangle, 3,2,1, becomes (7,6,5).
             f.Submit(PrimitiveType::Triangles, Points(4), m, std::vector<uint16_t>{0, 1, 9, 3, 2, 1});
         },
         {0, 1, 2, 3, 2, 1, 4, 4, 4, 7, 6, 5}},
    };
    Rig rig;
    rig.GetRenderer()->SetBatching(true);
    for (const Case& c : cases)
    {
        Frame frame(rig);
        FenmoorTest::GLCallCounter counter;
        c.submit(frame, frame.Material(frame.red));
        // Flush draws the queued calls as one batch, which DrawnIndices reads before EndFrame
        // closes the frame.
        rig.GetRenderer()->Flush();
        // The ASSERT ends the test if the case was not merged into exactly one draw.
        ASSERT_EQ(1u, counter.Draws().size()) << c.what;
        EXPECT_EQ(int(c.indices.size()), counter.Draws()[0].count) << c.what;
        EXPECT_EQ(c.indices, DrawnIndices(Batcher(rig))) << c.what;
        rig.GetRenderer()->EndFrame(0);
    }
}

TEST(Batcher, ReusesItsBatchesFromFrameToFrame)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    IRenderer& renderer = *rig.GetRenderer();
    renderer.SetBatching(true);
    Frame frame(rig);
    IStandardMaterial* a = frame.Material(frame.red);
    IStandardMaterial* b = frame.Material(frame.blue);
    // Three groups, a then b then a, so the two a groups cannot merge.
    const auto submitThreeGroups = [&] {
        for (IStandardMaterial* m : {a, b, a})
        {
            frame.Quads(m);
            frame.Quads(m);
        }
    };

    for (int i = 0; i < 3; ++i)
    {
        submitThreeGroups();
        renderer.EndFrame(0);
        // The count stays at 3 each frame: batches from the last frame are reused, not added.
        EXPECT_EQ(3u, Batcher(rig).GetBatchObjectCount()) << "frame " << i;
    }
    // Within a frame a batch is drawn once: two flushes need six batches.
    submitThreeGroups();
    renderer.Flush();
    submitThreeGroups();
    renderer.Flush();
    EXPECT_EQ(6u, Batcher(rig).GetBatchObjectCount());
    renderer.EndFrame(0);
}

TEST(Batcher, SwitchingBatchingOffDrawsTheQueueFirst)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    IRenderer& renderer = *rig.GetRenderer();
    Frame frame(rig);
    IStandardMaterial* red = frame.Material(frame.red);
    // Blending is off, so a later quad fully covers what lies under it.
    red->DisableBlending();
    IStandardMaterial* blue = frame.Material(frame.blue);
    blue->DisableBlending();
    rig.Clear();

    renderer.SetBatching(true);
    // Two queued red quads, spanning 0 to 20 and 10 to 30 in x.
    frame.Submit(PrimitiveType::Quads, Sprite(0, 0, 20, 20), red);
    frame.Submit(PrimitiveType::Quads, Sprite(10, 0, 30, 20), red);
    renderer.SetBatching(false);
    // Drawn at once, over the two queued quads.
    frame.Submit(PrimitiveType::Quads, Sprite(15, 0, 40, 20), blue);
    // At (5,5) only the first red quad lies.
    EXPECT_EQ(BatcherTest::ToText(Rgba(255, 0, 0, 255)), BatcherTest::ToText(rig.Pixel(5, 5)));
    // At (20,5) the second red quad and the blue one overlap; blue shows only if the queue was
    // drawn before the blue call.
    EXPECT_EQ(BatcherTest::ToText(Rgba(0, 0, 255, 255)), BatcherTest::ToText(rig.Pixel(20, 5)));
}

// 20000 quads in one call reach past what 16-bit generated indices address:
// the draw is split into pieces of whole quads and every quad lands where
// it belongs.
TEST(Batcher, QuadDrawsBeyondSixteenBitIndicesAreSplit)
{
    FENMOOR_REQUIRE_DISPLAY();
    // 160 quads per row, so 20000 quads fill 125 rows of the 128-high window.
    constexpr int Width = 160;
    constexpr int Count = 20000;
    Rig rig(Width, 128);
    IRenderer& renderer = *rig.GetRenderer();
    renderer.SetBatching(true);
    auto material = rig.Material(true);
    material->DisableBlending();

    std::vector<VertexPosCol> vertices;
    for (int i = 0; i < Count; ++i)
    {
        const float x = float(i % Width), y = float(i / Width);
        // The colour encodes i as red i % 251 and green i / 251. For example, quad 16384 gets red
        // 69 and green 65.
        const Rgba colour(uint8_t(i % 251), uint8_t(i / 251), 255, 255);
        // Four vertices per 1-by-1 quad, covering pixel (i % 160, i / 160).
        for (const b2Vec2& p : {b2Vec2(x, y), b2Vec2(x + 1, y), b2Vec2(x, y + 1), b2Vec2(x + 1, y + 1)})
            vertices.push_back({p, colour});
    }
    rig.Clear();
    FenmoorTest::GLCallCounter counter;
    Mesh mesh(rig, PrimitiveType::Quads, vertices, material.get());
    renderer.Submit(mesh.Call());
    renderer.EndFrame(0);

    std::vector<int> draws;
    for (const auto& draw : counter.Draws())
        draws.push_back(draw.count);
    // 16384 quads have 65536 vertices, the most that the 16-bit indices 0 to 65535 can address.
    // The first draw holds 16384 times 6 = 98304 indices, and the remaining 3616 quads give 21696.
    EXPECT_EQ((std::vector<int>{16384 * 6, (Count - 16384) * 6}), draws);

    const std::vector<uint8_t> window = rig.Window();
    int wrong = 0;
    for (int i = 0; i < Count; ++i)
    {
        // Four bytes per pixel in rows of 160, so quad i's pixel starts at byte 4i.
        const uint8_t* p = &window[size_t(i) * 4];
        if (p[0] != i % 251 || p[1] != i / 251 || p[2] != 255)
            ++wrong;
    }
    EXPECT_EQ(0, wrong);
}
