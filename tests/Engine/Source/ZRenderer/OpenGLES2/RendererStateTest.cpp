// The renderer's own state: the draw window, the clip plane, projections,
// index validation and the batching switch.
#include "OwnProcess.h"
#include "RendererTestRig.h"

#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/OpenGLES2/DrawCallBatcher.h"
#include "ZRenderer/OpenGLES2/OpenGLES2DrawCall.h"
#include "ZRenderer/RenderState.h"
#include "ZUtil/MatrixMath.h"

#include <cstdlib>

using namespace ZRenderer;
using ZRenderer::OpenGLES2::Renderer;
using RendererTest::Quad;
using RendererTest::Rgba;
using RendererTest::Rig;

TEST(RendererState, TheDrawWindowLetsOnlyItsDrawsThrough)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto quad = rig.Vertices(Quad(0, 0, 8, 8));
    // By default the counter is 0 and the window starts at 0. A lastDraw of -1 means no end, as
    // the second case below shows.
    RenderState* state = rig.Renderer().GetRenderState();
    EXPECT_EQ(0, state->drawCounter);
    EXPECT_EQ(0, state->firstDraw);
    EXPECT_EQ(-1, state->lastDraw);
    EXPECT_EQ(1.0f, state->nodeScale);

    struct Case
    {
        int32_t first, last;
        std::vector<int> drawn; // which of six draws reach GL
    };
    // The window is first inclusive, last exclusive. For example, with 2 to 4, draws 2 and 3 pass
    // and draw 4 does not. A first of -1 passes from draw 0, and 3 to 3 passes nothing.
    const Case cases[] = {
        {2, 4, {2, 3}},
        {0, -1, {0, 1, 2, 3, 4, 5}},
        {-1, 2, {0, 1}},
        {4, -1, {4, 5}},
        {3, 3, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "window " << c.first << " to " << c.last);
        // The counter restarts for each case, so draw indexes begin at 0.
        state->drawCounter = 0;
        state->firstDraw = c.first;
        state->lastDraw = c.last;
        std::vector<int> drawn;
        for (int i = 0; i < 6; ++i)
        {
            FenmoorTest::GLCallCounter gl;
            rig.Draw(PrimitiveType::Quads, quad.get());
            // A draw counts as reaching GL if any draw call was recorded while it ran.
            if (!gl.Draws().empty())
                drawn.push_back(i);
        }
        EXPECT_EQ(c.drawn, drawn);
        // Every draw advances the counter, inside or outside the window.
        EXPECT_EQ(6, state->drawCounter);
    }

    // passNext lets one draw through outside the window without counting it.
    state->drawCounter = 0;
    // The window starts at 5, so the first draw passes only because of passNext. That flag is then
    // cleared, and the second draw is blocked. The counter ends at 1 because the blocked draw was
    // counted and the passed one was not.
    state->firstDraw = 5;
    state->lastDraw = -1;
    state->passNext = true;
    FenmoorTest::GLCallCounter gl;
    rig.Draw(PrimitiveType::Quads, quad.get());
    rig.Draw(PrimitiveType::Quads, quad.get());
    EXPECT_EQ(1u, gl.Draws().size());
    EXPECT_FALSE(state->passNext);
    EXPECT_EQ(1, state->drawCounter);
}

TEST(RendererState, TheClipPlaneIsKeptInEyeSpaceAndClipsWhatIsDrawn)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    Renderer& r = rig.Renderer();
    EXPECT_FALSE(r.IsClipEnabled(0));
    float plane[4];
    r.GetClipRect(0, plane[0], plane[1], plane[2], plane[3]);
    // The default plane is (0,0,0,1), which keeps every point since 0x+0y+0z+1 >= 0.
    EXPECT_EQ((std::vector<float>{0, 0, 0, 1}), std::vector<float>(plane, plane + 4));

    // Keep x >= 20 in a model space moved 12 to the right: x >= 32 on screen.
    r.GetModelStack().Push();
    r.GetModelStack().Translate(12, 0, 0);
    // The plane is carried into eye space with the model-view in force when it is set. In the
    // moved space x becomes x-12, so (1,0,0,-20) turns into (1,0,0,-32). Popping afterwards does
    // not change the stored plane.
    r.SetClipRect(0, 1, 0, 0, -20);
    r.GetModelStack().Pop();
    EXPECT_TRUE(r.IsClipEnabled(3)) << "one plane whatever the index";
    r.GetClipRect(0, plane[0], plane[1], plane[2], plane[3]);
    EXPECT_EQ((std::vector<float>{1, 0, 0, -32}), std::vector<float>(plane, plane + 4));

    // A second plane while one is enabled changes nothing.
    r.SetClipRect(0, 0, 1, 0, 0);
    r.GetClipRect(0, plane[0], plane[1], plane[2], plane[3]);
    EXPECT_EQ(-32.0f, plane[3]);

    auto quad = rig.Vertices(Quad(0, 0, 64, 64));
    rig.Clear();
    rig.Draw(PrimitiveType::Quads, quad.get());
    // Pixel 30 lies left of x = 32 and stays cleared. Pixel 34 lies right of it and is drawn.
    EXPECT_PIXEL(rig, 30, 10, Rgba(0, 0, 0, 0));
    EXPECT_PIXEL(rig, 34, 10, Rgba(255, 255, 255, 255));

    // Disabled, the stored plane stays; the next one replaces it.
    r.DisableClip(0);
    EXPECT_FALSE(r.IsClipEnabled(0));
    r.GetClipRect(0, plane[0], plane[1], plane[2], plane[3]);
    EXPECT_EQ(-32.0f, plane[3]);
    // (0,-1,0,16) keeps points with y <= 16, so y 10 is drawn and y 20 is not.
    r.SetClipRect(0, 0, -1, 0, 16);
    r.GetClipRect(0, plane[0], plane[1], plane[2], plane[3]);
    EXPECT_EQ((std::vector<float>{0, -1, 0, 16}), std::vector<float>(plane, plane + 4));
    rig.Clear();
    rig.Draw(PrimitiveType::Quads, quad.get());
    EXPECT_PIXEL(rig, 40, 10, Rgba(255, 255, 255, 255));
    EXPECT_PIXEL(rig, 40, 20, Rgba(0, 0, 0, 0));

    // A singular model-view matrix gives the zero plane.
    r.DisableClip(0);
    r.GetModelStack().Push();
    r.GetModelStack().Scale(0, 1, 1);
    r.SetClipRect(0, 1, 0, 0, 0);
    r.GetModelStack().Pop();
    r.GetClipRect(0, plane[0], plane[1], plane[2], plane[3]);
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), std::vector<float>(plane, plane + 4));
}

TEST(RendererState, OrthographicProjectionsMapTheBoxOntoClipSpace)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    Renderer& r = rig.Renderer();
    // Box x 10..30, y -5..15, z -100..100, stored column-major. m[0] = 2/(30-10) = 0.1, m[12] =
    // -(30+10)/20 = -2, and m[13] = -(15-5)/20 = -0.5. Depth uses -1/200 and 0.5, so z = -100
    // gives 0.5+0.5 = 1.
    r.SetOrthographic(10, 30, -5, 15, -100, 100);
    const b2Mat44& m = r.GetProjectionStack().GetMatrix();
    const float expected[16] = {0.1f, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, -0.005f, 0, -2, -0.5f, 0.5f, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(expected[i], m.m[i]) << "element " << i;
    // z = near maps to 1, z = far to 0.
    EXPECT_FLOAT_EQ(1.0f, ZUtil::Multiply(m, b2Vec4(0, 0, -100, 1)).z);
    EXPECT_FLOAT_EQ(0.0f, ZUtil::Multiply(m, b2Vec4(0, 0, 100, 1)).z);

    // The pushed 0..2 box gives m[0] = 2/2 = 1. PopProjection returns a reference to the restored
    // top of the stack.
    r.PushOrthographic(0, 2, 0, 2, -1, 1);
    EXPECT_FLOAT_EQ(1.0f, r.GetProjectionStack().GetMatrix().m[0]);
    const b2Mat44& restored = r.PopProjection();
    EXPECT_FLOAT_EQ(0.1f, restored.m[0]);
    EXPECT_EQ(&restored, &r.GetProjectionStack().GetMatrix());

    r.GetModelStack().Translate(1, 0, 0);
    r.GetViewStack().Scale(2, 2, 1);
    // The projection is applied after view and model: x 4 becomes 5 after the translation, 10
    // after the view scale, and 10*0.1-2 = -1 in clip space.
    const b2Vec4 p = ZUtil::Multiply(r.GetModelViewProjectionMatrix(), b2Vec4(4, 0, 0, 1));
    EXPECT_FLOAT_EQ((2.0f * 5.0f) * 0.1f - 2.0f, p.x);
    EXPECT_FLOAT_EQ(10.0f, ZUtil::Multiply(r.GetModelViewMatrix(), b2Vec4(4, 0, 0, 1)).x);
}

TEST(RendererState, ValidatesEveryIndexAgainstTheVertexCount)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto four = rig.Vertices(Quad(0, 0, 1, 1));
    // 260 default vertices, enough for index 259 to be valid.
    std::vector<VertexPos> many(260);
    auto twoHundredSixty = rig.Vertices(many);
    auto good = rig.Indices(std::vector<uint16_t>{0, 1, 2, 3});
    auto bad = rig.Indices(std::vector<uint16_t>{0, 1, 4, 3});
    auto high = rig.Indices(std::vector<uint16_t>{259, 3});
    auto bytes = rig.Indices(std::vector<uint8_t>{3, 2, 1, 0});
    IRenderer& r = rig.Renderer();

    // With no index buffer there is nothing to check.
    EXPECT_TRUE(r.ValidateIndices(BufferRange(four.get()), BufferRange()));
    EXPECT_TRUE(r.ValidateIndices(BufferRange(four.get()), BufferRange(good.get())));
    EXPECT_FALSE(r.ValidateIndices(BufferRange(four.get()), BufferRange(bad.get())));
    // Every index of the buffer counts, not only those of the range.
    EXPECT_FALSE(r.ValidateIndices(BufferRange(four.get()), BufferRange(bad.get(), 0, 2)));
    // 259 is compared as 259, not as its low byte 3.
    EXPECT_FALSE(r.ValidateIndices(BufferRange(four.get()), BufferRange(high.get())));
    EXPECT_TRUE(r.ValidateIndices(BufferRange(twoHundredSixty.get()), BufferRange(high.get())));
    EXPECT_TRUE(r.ValidateIndices(BufferRange(four.get()), BufferRange(bytes.get())));
    // The vertex count is that of the resolved range.
    EXPECT_FALSE(r.ValidateIndices(BufferRange(four.get(), 1), BufferRange(good.get())));
    EXPECT_TRUE(high->IsResizable()) << "the index buffer is unlocked afterwards";
}

namespace
{
    // Records what the renderer hands a batcher.
    class RecordingBatcher : public ZRenderer::OpenGLES2::DrawCallBatcher
    {
    public:
        // Records each call with the matrix it came with and counts flushes and recycles. It draws
        // nothing, so submitted calls never reach GL.
        void Submit(IDrawCall* call, const b2Mat44& mvp) override
        {
            submitted.push_back(call);
            matrices.push_back(mvp);
        }
        void Flush() override { ++flushes; }
        void Recycle() override { ++recycles; }

        std::vector<IDrawCall*> submitted;
        std::vector<b2Mat44> matrices;
        int flushes = 0;
        int recycles = 0;
    };
}

TEST(RendererState, BatchingHandsSubmittedCallsToTheBatcherAndFlushesOnStateChanges)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    Renderer& r = rig.Renderer();
    auto quad = rig.Vertices(Quad(0, 0, 8, 8));
    auto call = r.CreateDrawCall(PrimitiveType::Quads, BufferRange(quad.get()), BufferRange(), rig.Material());
    auto* glCall = dynamic_cast<ZRenderer::OpenGLES2::OpenGLES2DrawCall*>(call.get());
    ASSERT_NE(nullptr, glCall);
    // The quad has only a Position attribute, so the draw call finds no colour attribute.
    EXPECT_EQ(quad->FindAttribute("Position"), glCall->GetPositionAttribute());
    EXPECT_EQ(nullptr, glCall->GetColourAttribute());

    // Without a batcher, batching on or off, calls are drawn at once.
    r.SetBatching(true);
    {
        FenmoorTest::GLCallCounter gl;
        // With no batcher set, the call is drawn at once even though batching is on.
        r.Submit(call.get());
        EXPECT_EQ(1u, gl.Draws().size());
    }

    // The raw pointer is kept for inspection before ownership moves into the renderer.
    auto owned = std::make_unique<RecordingBatcher>();
    RecordingBatcher* batcher = owned.get();
    r.SetBatcher(std::move(owned));
    r.GetModelStack().Translate(3, 0, 0);
    {
        FenmoorTest::GLCallCounter gl;
        r.Submit(call.get());
        EXPECT_TRUE(gl.Draws().empty());
    }
    ASSERT_EQ(1u, batcher->submitted.size());
    // The batcher receives the model-view-projection matrix current at submit time. m[12] holds
    // the x translation of this column-major matrix.
    EXPECT_EQ(r.GetModelViewProjectionMatrix().m[12], batcher->matrices[0].m[12]);

    // Every change that affects queued draws flushes first; equal settings
    // and matrix changes do not.
    const int before = batcher->flushes;
    // Counting flushes: the first scissor, the enable, the viewport, the clip plane, the disable
    // and the explicit Flush make 6. The equal scissor and the translation add none.
    r.SetScissor(0, 0, 5, 5);
    r.SetScissor(0, 0, 5, 5);
    r.SetScissorEnabled(true);
    r.SetViewport(0, 0, 10, 10);
    r.SetClipRect(0, 1, 0, 0, 0);
    r.DisableClip(0);
    r.GetModelStack().Translate(1, 0, 0);
    r.Flush();
    EXPECT_EQ(before + 6, batcher->flushes);

    // EndFrame recycles the batcher.
    r.EndFrame(0);
    EXPECT_EQ(1, batcher->recycles);
    r.SetBatching(false);
    const int afterOff = batcher->flushes;
    r.Flush();
    r.SetScissorEnabled(false);
    // With batching off, neither Flush nor a state change reaches the batcher, yet EndFrame still
    // recycles it.
    EXPECT_EQ(afterOff, batcher->flushes) << "nothing is batched while batching is off";
    r.EndFrame(0);
    EXPECT_EQ(2, batcher->recycles);

    // A plain draw call draws at once, bypassing the batcher.
    r.SetBatching(true);
    FenmoorTest::GLCallCounter gl;
    DrawCall plain(PrimitiveType::Quads, BufferRange(quad.get()), BufferRange(), rig.Material());
    // DrawCall::Draw goes straight to GL and never reaches the batcher.
    plain.Draw(&r);
    EXPECT_EQ(1u, gl.Draws().size());
}

namespace
{
    // Mesa reads these once per process, when the first context is made:
    // each case runs in a process of its own and sets them first.
    bool FramebufferFetchWith(const char* version, bool hidden)
    {
        // The version override must be set before the Rig below creates the context.
        if (version != nullptr)
            setenv("MESA_GL_VERSION_OVERRIDE", version, 1);
        if (hidden)
            setenv("MESA_EXTENSION_OVERRIDE", "-GL_EXT_shader_framebuffer_fetch", 1);
        Rig rig;
        const bool supported = rig.Renderer().SupportsFramebufferFetch();
        if (version != nullptr)
        {
            // For example, "2.1" gives atoi 2 (stopping at the dot) * 10 + atoi("1") = 21, which
            // is compared with epoxy's major*10+minor.
            EXPECT_EQ(std::atoi(version) * 10 + std::atoi(version + 2), epoxy_gl_version());
        }
        // Both variables are cleared so that later code in this process does not see them.
        unsetenv("MESA_GL_VERSION_OVERRIDE");
        unsetenv("MESA_EXTENSION_OVERRIDE");
        return supported;
    }
}

// From 3.0 the extensions are listed one by one; a strict 2.1 context has
// only the one space-separated string.
TEST(RendererExtensionsOwnProcess, FramebufferFetchIsFoundInTheIndexedList)
{
    FENMOOR_REQUIRE_DISPLAY();
    FENMOOR_REQUIRE_OWN_PROCESS();
    // The default context uses the indexed list, and the extension is present there.
    EXPECT_TRUE(FramebufferFetchWith(nullptr, false));
}

TEST(RendererExtensionsOwnProcess, FramebufferFetchIsFoundInTheExtensionStringOfA21Context)
{
    FENMOOR_REQUIRE_DISPLAY();
    FENMOOR_REQUIRE_OWN_PROCESS();
    EXPECT_TRUE(FramebufferFetchWith("2.1", false));
}

TEST(RendererExtensionsOwnProcess, AHiddenFramebufferFetchIsNotFoundInTheIndexedList)
{
    FENMOOR_REQUIRE_DISPLAY();
    FENMOOR_REQUIRE_OWN_PROCESS();
    EXPECT_FALSE(FramebufferFetchWith(nullptr, true));
}

TEST(RendererExtensionsOwnProcess, AHiddenFramebufferFetchIsNotFoundInTheExtensionString)
{
    FENMOOR_REQUIRE_DISPLAY();
    FENMOOR_REQUIRE_OWN_PROCESS();
    EXPECT_FALSE(FramebufferFetchWith("2.1", true));
}
