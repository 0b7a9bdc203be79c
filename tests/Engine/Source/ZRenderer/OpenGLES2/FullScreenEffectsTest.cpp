// Full-screen captures and blits on the real GL back end, with the
// committed "Blit.shader": what a blit puts on the screen, how captures
// move to the pool, the state a full-screen draw leaves, the ten passes of a
// frame, and what happens without the copy script or render textures.
#include "BatcherTestRig.h"

#include "ZLog/LogLevel.h"
#include "ZRenderer/FullScreenEffects.h"
#include "ZRenderer/IMaterialScript.h"
#include "ZRenderer/IRenderTexture.h"
#include "ZRenderer/RenderState.h"
#include "ZRenderer/RenderTexturePool.h"
#include "ZUtil/IMatrixStack.h"

using namespace ZRenderer;
using BatcherTest::LogCapture;
using BatcherTest::Mesh;
using BatcherTest::NoRenderTextures;
using BatcherTest::Rgba;
using BatcherTest::Rig;

namespace
{
    // Factory whose SupportsRenderTextures answers false. FullScreenEffects built on it starts
    // disabled, as the last case of SkipsWhatItCannotDoWithOneLogLine checks; everything else
    // comes from the OpenGLES2 factory.
    class NoRenderTextureSupport : public OpenGLES2::RendererFactory
    {
    public:
        using RendererFactory::RendererFactory;
        bool SupportsRenderTextures() const override { return false; }
    };

    // Four quadrants of different colours and a marker pixel near the
    // bottom-left corner, so that a flipped or shifted copy shows.
    void DrawPattern(Rig& rig, IStandardMaterial* material)
    {
        // Coordinates are window pixels, so on the 48 by 32 rig each quadrant is 24 by 16. The two
        // one-pixel markers sit near opposite corners and are submitted after the quadrants, so
        // they land on top of them.
        const float w = float(rig.GL().Width()), h = float(rig.GL().Height());
        const struct
        {
            float x0, y0, x1, y1;
            Rgba colour;
        } parts[] = {
            {0, 0, w / 2, h / 2, Rgba(255, 0, 0, 255)},     {w / 2, 0, w, h / 2, Rgba(0, 255, 0, 255)},
            {0, h / 2, w / 2, h, Rgba(0, 0, 255, 255)},     {w / 2, h / 2, w, h, Rgba(255, 255, 0, 255)},
            {1, 2, 2, 3, Rgba(255, 255, 255, 255)},         {w - 3, h - 2, w - 2, h - 1, Rgba(0, 0, 0, 255)},
        };
        // Each part becomes its own Mesh and is submitted on its own. The caller's material
        // decides whether later parts blend with earlier ones.
        for (const auto& p : parts)
        {
            Mesh mesh(rig, PrimitiveType::Quads, BatcherTest::Sprite(p.x0, p.y0, p.x1, p.y1, p.colour), material);
            rig.GetRenderer()->Submit(mesh.Call());
        }
    }

    // RGB of every window pixel (captures have no alpha).
    std::vector<uint8_t> Rgb(Rig& rig)
    {
        // Window gives four bytes per pixel and only the first three of each group are kept. A 48
        // by 32 window gives 6144 bytes in and 4608 out.
        const std::vector<uint8_t> rgba = rig.Window();
        std::vector<uint8_t> rgb;
        for (size_t i = 0; i < rgba.size(); i += 4)
            rgb.insert(rgb.end(), rgba.begin() + long(i), rgba.begin() + long(i) + 3);
        return rgb;
    }

    // Members are built in declaration order, so the pool exists before effects takes it by
    // reference and outlives it on destruction.
    struct Effects
    {
        explicit Effects(Rig& rig) : pool(*rig.GetRenderer()), effects(rig, pool) {}
        RenderTexturePool pool;
        FullScreenEffects effects;
    };
}

TEST(FullScreenEffects, BlitCopiesTheCaptureOverTheWholeTarget)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig(48, 32);
    IRenderer& renderer = *rig.GetRenderer();
    auto material = rig.Material(false);
    material->DisableBlending();
    // This test depends on the effects starting enabled; with them disabled, nothing below could
    // capture or blit.
    Effects fx(rig);
    ASSERT_FALSE(fx.effects.IsDisabled());

    rig.Clear();
    DrawPattern(rig, material.get());
    // The reference image is the pattern drawn straight onto the screen, with no capture in
    // between.
    const std::vector<uint8_t> expected = Rgb(rig);

    // The capture is blitted once with nearest and once with linear filtering. At one texel per
    // pixel, both must give the reference exactly, which also shows the copy is neither flipped
    // nor shifted.
    for (bool nearest : {true, false})
    {
        fx.effects.BeginPooledCapture();
        // The pattern covers the whole target, so the grey clear inside the capture must not show
        // in the blit.
        rig.Clear(0.5f, 0.5f, 0.5f, 1);
        DrawPattern(rig, material.get());
        fx.effects.EndCapture();
        IRenderTexture* captured = fx.effects.GetCapturedTexture();
        ASSERT_NE(nullptr, captured);
        EXPECT_EQ(48u, captured->GetWidth());

        rig.Clear();
        FenmoorTest::GLCallCounter counter;
        fx.effects.BlitCapture(nearest);
        // One blit is one GL draw call.
        EXPECT_EQ(1u, counter.Draws().size());
        EXPECT_EQ(expected, Rgb(rig)) << (nearest ? "nearest" : "linear");
        // The blit sets both filters of the captured texture to the mode it was asked for.
        const int32_t filter = nearest ? TextureFilter::Nearest : TextureFilter::Linear;
        EXPECT_EQ(filter, captured->GetMinFilter());
        EXPECT_EQ(filter, captured->GetMagFilter());
        EXPECT_EQ(captured, fx.effects.GetCapturedTexture());
        // Passes are counted per frame (ten at most, see TenBlitsAFrame), so the count is reset
        // before the next blit.
        fx.effects.ResetPasses();
    }
    (void)renderer;
}

TEST(FullScreenEffects, CapturesGoBackToThePoolInTurn)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    Effects fx(rig);
    FullScreenEffects& effects = fx.effects;
    RenderTexturePool& pool = fx.pool;

    // A pooled capture redirects drawing away from the default target, and EndCapture puts the
    // default back.
    effects.BeginPooledCapture();
    EXPECT_NE(rig.GetRenderer()->GetDefaultRenderTarget()->GetColourBuffer(),
              rig.GetRenderer()->GetCurrentRenderTarget()->GetColourBuffer());
    effects.EndCapture();
    EXPECT_EQ(rig.GetRenderer()->GetDefaultRenderTarget()->GetColourBuffer(),
              rig.GetRenderer()->GetCurrentRenderTarget()->GetColourBuffer());
    IRenderTexture* first = effects.GetCapturedTexture();
    ASSERT_NE(nullptr, first);

    // The second capture gets the first texture back from the pool: the
    // first was returned when the second began.
    effects.BeginPooledCapture();
    // Between begin and end there is no captured texture to read.
    EXPECT_EQ(nullptr, effects.GetCapturedTexture());
    effects.EndCapture();
    EXPECT_EQ(first, effects.GetCapturedTexture());
    // One texture serves both captures, and it is not free because it is held as the last capture.
    EXPECT_EQ(1u, pool.GetTextureCount());
    EXPECT_EQ(0u, pool.GetFreeCount());

    // A capture running while another is the last one needs a second texture.
    effects.BeginPooledCapture();
    // Beginning again without ending, while the first texture is still the last capture, forces
    // the pool to make a second texture.
    effects.BeginPooledCapture();
    EXPECT_EQ(2u, pool.GetTextureCount());
    // Releasing returns both textures and restores the default target, even though the second
    // capture was never ended.
    effects.ReleaseCaptures();
    EXPECT_EQ(nullptr, effects.GetCapturedTexture());
    EXPECT_EQ(2u, pool.GetFreeCount());
    EXPECT_EQ(rig.GetRenderer()->GetDefaultRenderTarget()->GetColourBuffer(),
              rig.GetRenderer()->GetCurrentRenderTarget()->GetColourBuffer());
}

TEST(FullScreenEffects, ACallersTextureNeverGoesToThePool)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    Effects fx(rig);
    // The texture belongs to the test, not to the pool.
    auto own = rig.Factory().CreateRenderTexture(64, 64, 0, 0, 1, 1, 1, 1);
    fx.effects.BeginCapture(own.get());
    EXPECT_EQ(own->GetColourBuffer(), rig.GetRenderer()->GetCurrentRenderTarget()->GetColourBuffer());
    fx.effects.EndCapture();
    EXPECT_EQ(own.get(), fx.effects.GetCapturedTexture());
    // After release, a pooled capture still makes only one pool texture, and the caller's texture
    // is never added to the pool's count.
    fx.effects.ReleaseCaptures();
    fx.effects.BeginPooledCapture();
    fx.effects.EndCapture();
    fx.effects.ReleaseCaptures();
    EXPECT_EQ(1u, fx.pool.GetTextureCount());
    EXPECT_EQ(1u, fx.pool.GetFreeCount());
}

TEST(FullScreenEffects, FullScreenDrawsLeaveTheRendererAsTheyFoundIt)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    IRenderer& renderer = *rig.GetRenderer();
    Effects fx(rig);
    auto material = rig.Material(false);
    material->DisableBlending();
    material->SetColour(ZUtil::Colour<float>(0, 1, 0, 1));
    // The quad draw call is built once and reused through DrawFullScreen.
    std::unique_ptr<IDrawCall> quad = fx.effects.CreateQuadDrawCall(material.get());
    ASSERT_NE(nullptr, quad);

    // Scissor, matrices and draw counter are set to values a full-screen draw must not leave
    // changed: a 4 by 4 scissor, a translated model matrix, a scaled view matrix and a counter of
    // 7.
    renderer.SetScissor(0, 0, 4, 4);
    renderer.SetScissorEnabled(true);
    renderer.GetModelStack().Translate(3, 4, 0);
    renderer.GetViewStack().Scale(2, 2, 1);
    const b2Mat44 model = renderer.GetModelStack().GetMatrix();
    const b2Mat44 view = renderer.GetViewStack().GetMatrix();
    const b2Mat44 projection = renderer.GetProjectionStack().GetMatrix();
    RenderState& state = *renderer.GetRenderState();
    state.drawCounter = 7;

    renderer.Clear(ClearFlags::Colour, ZUtil::Colour<float>(0, 0, 0, 0), 1);
    fx.effects.DrawFullScreen(quad.get());

    // The quad covers the target, scissor or not.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{63, 63}, std::pair{40, 10}})
        EXPECT_EQ(BatcherTest::ToText(Rgba(0, 255, 0, 255)), BatcherTest::ToText(rig.Pixel(x, y)));
    // Everything set above reads back as it was: the scissor is still on and still 4 wide, all
    // three matrices are unchanged, passNext is clear and drawCounter is still 7.
    EXPECT_TRUE(renderer.IsScissorEnabled());
    int32_t box[4];
    renderer.GetScissor(box[0], box[1], box[2], box[3]);
    EXPECT_EQ(4, box[2]);
    EXPECT_TRUE(std::equal(model.m, model.m + 16, renderer.GetModelStack().GetMatrix().m));
    EXPECT_TRUE(std::equal(view.m, view.m + 16, renderer.GetViewStack().GetMatrix().m));
    EXPECT_TRUE(std::equal(projection.m, projection.m + 16, renderer.GetProjectionStack().GetMatrix().m));
    EXPECT_FALSE(state.passNext);
    EXPECT_EQ(7, state.drawCounter);
}

// The draw window of the render state does not count a full-screen draw,
// even when calls queued in the batcher are drawn just before it.
TEST(FullScreenEffects, FullScreenDrawsPassTheDrawWindow)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    IRenderer& renderer = *rig.GetRenderer();
    Effects fx(rig);
    auto red = rig.Material(true);
    red->SetColour(ZUtil::Colour<float>(1, 0, 0, 1));
    auto green = rig.Material(true);
    green->SetColour(ZUtil::Colour<float>(0, 1, 0, 1));
    std::unique_ptr<IDrawCall> quad = fx.effects.CreateQuadDrawCall(green.get());
    Mesh sprite(rig, PrimitiveType::Quads, BatcherTest::Sprite(0, 0, 64, 64), red.get());

    rig.Clear();
    renderer.SetBatching(true);
    RenderState& state = *renderer.GetRenderState();
    state.drawCounter = 0;
    // With drawCounter at 0 and lastDraw at 0, the draw window skips the red sprite queued in the
    // batcher.
    state.lastDraw = 0; // every counted draw is skipped
    renderer.Submit(sprite.Call());
    fx.effects.DrawFullScreen(quad.get());
    // EndFrame flushes the batch, and lastDraw is set back to -1 afterwards.
    renderer.EndFrame(0);
    state.lastDraw = -1;

    // Only the sprite was counted, and the green centre pixel shows the full-screen quad still
    // reached the screen.
    EXPECT_EQ(1, state.drawCounter);
    EXPECT_EQ(BatcherTest::ToText(Rgba(0, 255, 0, 255)), BatcherTest::ToText(rig.Pixel(32, 32)));
}

TEST(FullScreenEffects, TenBlitsAFrame)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    Effects fx(rig);
    // One empty capture gives BlitCapture a texture to draw.
    fx.effects.BeginPooledCapture();
    fx.effects.EndCapture();

    LogCapture log;
    FenmoorTest::GLCallCounter counter;
    // Each blit advances the pass index by one, and ResetPasses puts it back to 0.
    for (int i = 0; i < 3; ++i)
        fx.effects.BlitCapture(false);
    EXPECT_EQ(3, fx.effects.GetPassIndex());
    fx.effects.ResetPasses();
    EXPECT_EQ(0, fx.effects.GetPassIndex());
    counter.Reset();
    // Of twelve blits, only ten draw, and the two over the limit produce a single error line
    // between them.
    for (int i = 0; i < 12; ++i)
        fx.effects.BlitCapture(false);
    EXPECT_EQ(10u, counter.Draws().size());
    EXPECT_EQ(1, log.Count(ZLog::LOG_ERROR));

    // The next frame has ten again.
    fx.effects.ResetPasses();
    counter.Reset();
    fx.effects.BlitCapture(false);
    EXPECT_EQ(1u, counter.Draws().size());
}

TEST(FullScreenEffects, SkipsWhatItCannotDoWithOneLogLine)
{
    FENMOOR_REQUIRE_DISPLAY();
    {
        SCOPED_TRACE("no Blit.shader");
        Rig rig;
        // An empty resource directory leaves Blit.shader unfound, and constructing the effects
        // logs the one error.
        rig.SetResourceDirectory(FenmoorTest::MakeTempDir());
        LogCapture log;
        Effects fx(rig);
        EXPECT_EQ(1, log.Count(ZLog::LOG_ERROR));
        fx.effects.BeginPooledCapture();
        fx.effects.EndCapture();
        // Capturing works without the copy script; only the blit draws nothing.
        EXPECT_NE(nullptr, fx.effects.GetCapturedTexture());
        FenmoorTest::GLCallCounter counter;
        fx.effects.BlitCapture(false);
        EXPECT_EQ(0u, counter.Draws().size());
        IMaterialScript* script = nullptr;
        std::unique_ptr<IStandardMaterial> material;
        // A later failed load adds no log line: the count stays at 1.
        EXPECT_FALSE(fx.effects.LoadMaterial("Blit.shader", script, material));
        EXPECT_EQ(nullptr, material);
        EXPECT_EQ(1, log.Count(ZLog::LOG_ERROR));
    }
    {
        SCOPED_TRACE("no render texture");
        // With the rig's NoRenderTextures renderer, drawing stays on the screen during a capture,
        // and no captured texture appears. Neither blit draws, and the two captures log one error
        // between them.
        Rig rig(64, 64, [](IRenderHost* host) { return std::make_unique<NoRenderTextures>(host); });
        LogCapture log;
        Effects fx(rig);
        fx.effects.BeginPooledCapture();
        // Drawing goes on into the screen.
        EXPECT_EQ(rig.GetRenderer()->GetDefaultRenderTarget()->GetColourBuffer(),
                  rig.GetRenderer()->GetCurrentRenderTarget()->GetColourBuffer());
        fx.effects.EndCapture();
        EXPECT_EQ(nullptr, fx.effects.GetCapturedTexture());
        FenmoorTest::GLCallCounter counter;
        fx.effects.BlitCapture(false);
        fx.effects.BeginPooledCapture();
        fx.effects.EndCapture();
        fx.effects.BlitCapture(true);
        EXPECT_EQ(0u, counter.Draws().size());
        EXPECT_EQ(1, log.Count(ZLog::LOG_ERROR));
    }
    {
        SCOPED_TRACE("no render textures at all");
        // When the factory reports no render-texture support, the effects are disabled from the
        // start. In that state nothing is created, no quad draw call is made, and no error is
        // logged.
        Rig rig(64, 64, [](IRenderHost* host) { return std::make_unique<NoRenderTextureSupport>(host); });
        LogCapture log;
        Effects fx(rig);
        EXPECT_TRUE(fx.effects.IsDisabled());
        fx.effects.BeginPooledCapture();
        fx.effects.EndCapture();
        fx.effects.BlitCapture(false);
        EXPECT_EQ(nullptr, fx.effects.GetCapturedTexture());
        EXPECT_EQ(nullptr, fx.effects.CreateQuadDrawCall(nullptr));
        EXPECT_EQ(0u, fx.pool.GetTextureCount());
        EXPECT_EQ(0, log.Count(ZLog::LOG_ERROR));
    }
}

TEST(FullScreenEffects, LoadsMaterialsOfShaderScripts)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    Effects fx(rig);
    IMaterialScript* script = nullptr;
    std::unique_ptr<IStandardMaterial> material;
    ASSERT_TRUE(fx.effects.LoadMaterial("Blit.shader", script, material));
    ASSERT_NE(nullptr, material);
    // The script handed back is the one the material uses, and the committed Blit.shader turns
    // blending off.
    EXPECT_EQ(script, material->GetScript());
    EXPECT_FALSE(material->IsBlendingEnabled());
    // A rooted name still looks in the shader folder.
    IMaterialScript* same = nullptr;
    // The leading slash is accepted and still resolves inside the shader folder.
    EXPECT_TRUE(fx.effects.LoadMaterialScript("/Blit.shader", same));
    // The call before had set `same`, so the null here shows that a failed load clears its out
    // parameter.
    EXPECT_FALSE(fx.effects.LoadMaterialScript("Missing.shader", same));
    EXPECT_EQ(nullptr, same);
}

// Shader names come from data: one that would leave the shader folder is
// refused with a line in the log, even when the file it names exists.
TEST(FullScreenEffects, RefusesShaderNamesThatLeaveTheShaderFolder)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    Effects fx(rig);
    // These cover a parent step, a rooted parent step, a step out from inside a subfolder,
    // backslash separators, an embedded NUL (13 characters in all), and the empty name.
    const std::string names[] = {"../Shaders/Blit.shader", "/../Shaders/Blit.shader", "a/../../Shaders/Blit.shader",
                                 "..\\Shaders\\Blit.shader", std::string("Blit.shader\0x", 13), std::string()};
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        // A fresh capture for each name checks that every refusal logs its own line.
        LogCapture log;
        IMaterialScript* script = nullptr;
        std::unique_ptr<IStandardMaterial> material;
        EXPECT_FALSE(fx.effects.LoadMaterial(name, script, material));
        EXPECT_EQ(nullptr, script);
        EXPECT_EQ(nullptr, material);
        EXPECT_TRUE(log.Contains(ZLog::LOG_ERROR, "Refused data name"));
    }
}
