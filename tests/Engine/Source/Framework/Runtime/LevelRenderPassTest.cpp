// The level's render pass on a real window: which layers draw and in what
// order, the clear, captures for layers that read the screen, the scissor
// through the camera, custom strategies, the render-state fields and the
// batching switch of each level. Every layer here is seen through a camera
// at (32, 32), so world units are the 64 x 64 window's pixels.
#include "LevelRenderRig.h"
#include "Framework/Entities/ILevelLayerCustomRenderStrategy.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "ZRenderer/RenderState.h"
#include "ZRenderer/RenderTexturePool.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

using FenmoorTest::Box;
using FenmoorTest::LevelSketch;
using FenmoorTest::Rgba;
using FenmoorTest::SolidQuad;

namespace
{
    const Rgba Black(0, 0, 0, 255);
    const Rgba Red(255, 0, 0, 255);
    const Rgba Green(0, 255, 0, 255);
    const Rgba Blue(0, 0, 255, 255);

    // A main layout of the window's size with the camera on its first layer.
    LevelSketch ScreenLevel(Fenmoor::DataBuilder::Properties layout = {})
    {
        LevelSketch sketch;
        // The size goes after the caller's properties, so with an empty argument the width is
        // element 0, which the wide-layout test overwrites by index.
        layout.push_back({"width", "64"});
        layout.push_back({"height", "64"});
        // Camera 50 is the camera that AddScreenCamera adds under the same id, so a level built
        // from ScreenLevel without that call names a camera that does not exist; the cameraless
        // case below relies on this.
        layout.push_back({"mainCamera", "50"});
        sketch.AddLayout(10, std::move(layout));
        return sketch;
    }

    // Placing the camera at (32, 32) centres it on the 64 x 64 layout, so a Box given in world
    // units lands on the same window pixels.
    void AddScreenCamera(LevelSketch& sketch, uint64_t layerId) { FenmoorTest::AddCamera(sketch, 50, layerId, 32, 32); }

    // Records each layer handed to the strategy, in call order, together with whether the scissor
    // was on at that moment. This lets a test check both the order of the layers and the scissor
    // state that the layer before left behind.
    class StrategyCalls : public App::ILevelLayerCustomRenderStrategy
    {
    public:
        void RenderLayer(ZRenderer::IRenderer& renderer, App::LevelLayerEntity& layer) override
        {
            layers.push_back(&layer);
            scissorOn.push_back(renderer.IsScissorEnabled());
        }
        std::vector<App::LevelLayerEntity*> layers;
        std::vector<bool> scissorOn;
    };

    class LevelRenderPassTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The display check comes before the rig starts, since every test here draws to a real
            // window.
            FENMOOR_REQUIRE_DISPLAY();
            m_Rig.Start();
        }

        App::LevelLayerEntity* Layer(App::LevelRuntime& level, uint64_t id)
        {
            // Layers are named "<layout id>/<layer id>", so this finds layers of layout 10 only; a
            // layer of another layout is looked up by its full name.
            return level.FindLayerByName("10/" + std::to_string(id));
        }

        void ExpectPixel(int x, int y, const Rgba& expected)
        {
            // Both colours are compared as text, so a failure prints them in a readable form
            // together with the pixel's position.
            const Rgba pixel = m_Rig.Pixel(x, y);
            EXPECT_EQ(FenmoorTest::ToText(pixel), FenmoorTest::ToText(expected)) << "at " << x << ", " << y;
        }

        // Fills the window so that an area nobody draws shows it.
        void FillWindow(const Rgba& colour)
        {
            // A null target points the clear at the window rather than at any texture left bound.
            // Alpha is always written as 1, whatever the colour's own alpha is.
            m_Rig.Renderer().SetRenderTarget(nullptr);
            m_Rig.Renderer().Clear(ZRenderer::ClearFlags::Colour,
                                   ZUtil::Colour<float>(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f),
                                   1.0f);
        }

        // Members are built in this order and torn down in reverse, so the rig is destroyed before
        // the registry reset.
        FenmoorTest::RegistryReset m_Registry;
        FenmoorTest::LevelRenderRig m_Rig;
    };
}

TEST_F(LevelRenderPassTest, LayersDrawByZAndAgainAfterAChangeOfZ)
{
    LevelSketch sketch = ScreenLevel();
    sketch.AddLayer(100, 10, {{"z", "3"}});
    sketch.AddLayer(101, 10, {{"z", "1"}});
    sketch.AddLayer(102, 10, {{"z", "2"}});
    AddScreenCamera(sketch, 101);
    App::LevelRuntime& level = m_Rig.Load(sketch);
    ZEngine::Application& app = m_Rig.App();
    // z 1 covers the window, z 2 its left half, z 3 its left quarter.
    SolidQuad bottom(app, Layer(level, 101), Box(0, 0, 64, 64), Red);
    SolidQuad middle(app, Layer(level, 102), Box(0, 0, 32, 64), Green);
    SolidQuad top(app, Layer(level, 100), Box(0, 0, 16, 64), Blue);

    // At x 4 all three quads overlap and the z 3 layer's blue wins; at x 20 only z 1 and z 2 are
    // present, so green shows; at x 50 only the full-window red remains.
    m_Rig.Draw(level);
    ExpectPixel(4, 30, Blue);
    ExpectPixel(20, 30, Green);
    ExpectPixel(50, 30, Red);

    // At z 0 the blue quad sits under the red one that covers the whole window, so blue can no
    // longer show anywhere; the second draw proves the order is sorted again.
    Layer(level, 100)->SetZ(0); // now below everything
    m_Rig.Draw(level);
    ExpectPixel(4, 30, Green);
    ExpectPixel(50, 30, Red);
}

TEST_F(LevelRenderPassTest, HiddenTransparentMergedAndCameralessLayersDoNotDrawByThemselves)
{
    LevelSketch sketch = ScreenLevel();
    // Layout 11 has its own size but is hidden, so every layer it holds stays undrawn even though
    // that layer is visible itself.
    sketch.AddLayout(11, {{"visible", "0"}, {"width", "64"}, {"height", "64"}});
    sketch.AddLayer(100, 10, {{"z", "1"}});
    sketch.AddLayer(101, 10, {{"z", "2"}, {"visible", "0"}});
    sketch.AddLayer(102, 10, {{"z", "3"}, {"alpha", "0"}});
    sketch.AddLayer(103, 11, {{"z", "4"}});                        // of a hidden layout
    sketch.AddLayer(104, 10, {{"z", "5"}, {"mergeInto", "100"}}); // drawn with 100
    AddScreenCamera(sketch, 100);
    App::LevelRuntime& level = m_Rig.Load(sketch);
    ZEngine::Application& app = m_Rig.App();
    SolidQuad shown(app, Layer(level, 100), Box(0, 0, 8, 8), Red);
    SolidQuad hidden(app, Layer(level, 101), Box(0, 0, 64, 64), Green);
    SolidQuad transparent(app, Layer(level, 102), Box(0, 0, 64, 64), Green);
    SolidQuad hiddenLayout(app, level.FindLayerByName("11/103"), Box(0, 0, 64, 64), Green);
    // The merged quad spans 16..24, so (20, 20) shows its blue drawn through layer 100, while (40,
    // 40) lies outside every quad and keeps the clear's black.
    SolidQuad merged(app, Layer(level, 104), Box(16, 16, 24, 24), Blue);

    m_Rig.Draw(level);
    EXPECT_EQ(shown.Draws(), 1);
    EXPECT_EQ(merged.Draws(), 1) << "once, through the tree it merges into";
    EXPECT_EQ(hidden.Draws() + transparent.Draws() + hiddenLayout.Draws(), 0);
    ExpectPixel(4, 4, Red);
    ExpectPixel(20, 20, Blue);
    ExpectPixel(40, 40, Black);

    // A level without any camera draws none of its layers.
    LevelSketch bare = ScreenLevel();
    // This level names camera 50 but never adds it.
    bare.AddLayer(100, 10);
    App::LevelRuntime& cameraless = m_Rig.Load(bare);
    SolidQuad unseen(app, Layer(cameraless, 100), Box(0, 0, 64, 64), Green);
    m_Rig.Draw(cameraless);
    EXPECT_EQ(unseen.Draws(), 0);
}

TEST_F(LevelRenderPassTest, TheFirstDrawnLayerClearsToOpaqueBlackAndNothingIsCaptured)
{
    LevelSketch sketch = ScreenLevel();
    // With layer 100 hidden, layer 101 is the first drawn layer and does the clear, even though it
    // holds no quad.
    sketch.AddLayer(100, 10, {{"z", "1"}, {"visible", "0"}}); // not the first drawn
    sketch.AddLayer(101, 10, {{"z", "2"}});
    sketch.AddLayer(102, 10, {{"z", "3"}});
    AddScreenCamera(sketch, 101);
    App::LevelRuntime& level = m_Rig.Load(sketch);
    SolidQuad quad(m_Rig.App(), Layer(level, 102), Box(0, 0, 8, 8), Red);

    // The window is filled white first, so black at (40, 40) proves the clear overwrote it; the
    // empty pool shows that no capture was made without a screen-reading layer.
    FillWindow(Rgba(255, 255, 255, 255));
    m_Rig.Draw(level);
    ExpectPixel(4, 4, Red);
    ExpectPixel(40, 40, Black);
    EXPECT_EQ(m_Rig.App().GetRenderTexturePool()->GetTextureCount(), 0u);
}

TEST_F(LevelRenderPassTest, AScreenReadingLayerFindsWhatIsBelowItCopiedUnderIt)
{
    LevelSketch sketch = ScreenLevel();
    sketch.AddLayer(100, 10, {{"z", "1"}});
    sketch.AddLayer(101, 10, {{"z", "2"}});
    sketch.AddLayer(102, 10, {{"z", "3"}});
    AddScreenCamera(sketch, 100);
    App::LevelRuntime& level = m_Rig.Load(sketch);
    ZEngine::Application& app = m_Rig.App();
    SolidQuad below(app, Layer(level, 100), Box(0, 0, 64, 64), Red);
    SolidQuad above(app, Layer(level, 102), Box(0, 0, 16, 64), Blue);

    // The reader looks at the screen while it draws: the copy of what is
    // below it, and nothing of the layer above.
    Rgba seen;
    bool hadCapture = false;
    ZRenderer::RenderNode reader(Layer(level, 101)->GetRenderNodeTree(), Box(0, 0, 64, 64), 0);
    // The first flag is what makes layer 101 screen-reading in this test: it brings the capture
    // that the callback checks for.
    reader.SetScreenFlags(true, false);
    reader.SetCallback([&](ZRenderer::IRenderer&) {
        hadCapture = level.GetScreenCapture() != nullptr;
        uint8_t pixel[4] = {};
        // The pixel is read from the bound framebuffer in the middle of the pass. Layer 102's blue
        // over x 0..16 has not been drawn yet, so (4, 30) still shows layer 100's red.
        glReadPixels(4, 30, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        seen = Rgba(pixel[0], pixel[1], pixel[2], pixel[3]);
    });

    FillWindow(Rgba(255, 255, 255, 255));
    m_Rig.Draw(level);
    EXPECT_TRUE(hadCapture);
    EXPECT_EQ(FenmoorTest::ToText(seen), FenmoorTest::ToText(Red));
    ExpectPixel(4, 30, Blue);
    ExpectPixel(50, 30, Red);
    // Exactly one texture was made for the capture and it is free again, and the level no longer
    // hands out a capture once the pass is over.
    const ZRenderer::RenderTexturePool& pool = *app.GetRenderTexturePool();
    EXPECT_EQ(pool.GetTextureCount(), 1u);
    EXPECT_EQ(pool.GetFreeCount(), 1u) << "the capture went back to the pool";
    EXPECT_EQ(level.GetScreenCapture(), nullptr);
}

TEST_F(LevelRenderPassTest, TheScissorFollowsTheCameraAndHidesLayersOffTheScreen)
{
    // A layout wider than the window: its scissor is clipped at the right
    // edge.
    LevelSketch sketch = ScreenLevel();
    // This replaces the width of 64 that ScreenLevel put at index 0.
    sketch.layouts[0].properties[0] = {"width", "100"};
    sketch.AddLayer(100, 10, {{"z", "1"}});
    sketch.AddLayer(101, 10, {{"z", "2"}});
    // With its scissor switched off, layer 102's node records an empty entry instead of a
    // rectangle.
    sketch.AddLayer(102, 10, {{"z", "3"}, {"scissor", "0"}});
    AddScreenCamera(sketch, 100);
    App::LevelRuntime& level = m_Rig.Load(sketch);
    ZEngine::Application& app = m_Rig.App();

    std::vector<std::vector<int32_t>> scissors;
    const auto recordScissor = [&](ZRenderer::IRenderer& renderer) {
        int32_t x, y, w, h;
        renderer.GetScissor(x, y, w, h);
        scissors.push_back(renderer.IsScissorEnabled() ? std::vector<int32_t>{x, y, w, h} : std::vector<int32_t>{});
    };
    ZRenderer::RenderNode clipped(Layer(level, 100)->GetRenderNodeTree(), Box(0, 0, 64, 64), 0);
    clipped.SetCallback(recordScissor);
    ZRenderer::RenderNode unclipped(Layer(level, 102)->GetRenderNodeTree(), Box(0, 0, 64, 64), 0);
    unclipped.SetCallback(recordScissor);
    SolidQuad offScreen(app, Layer(level, 101), Box(0, 0, 64, 64), Green);
    // Box takes the lower corner, then the upper one; x from -100 to -50 lies wholly left of the
    // screen, which starts at 0.
    Layer(level, 101)->SetScissorRect(Box(-100, 0, -50, 64));

    m_Rig.Draw(level);
    // The first entry is layer 100's: the layout's width of 100 is clipped to the window's 64. The
    // second entry is layer 102's, which draws without a scissor; afterwards the scissor is left
    // off.
    EXPECT_EQ(scissors, (std::vector<std::vector<int32_t>>{{0, 0, 64, 64}, {}}));
    EXPECT_EQ(offScreen.Draws(), 0) << "a rectangle left of the screen hides the layer";
    EXPECT_FALSE(m_Rig.Renderer().IsScissorEnabled());

    // A rectangle half inside shows only that half.
    Layer(level, 101)->SetScissorRect(Box(-32, 0, 16, 64));
    m_Rig.Draw(level);
    EXPECT_EQ(offScreen.Draws(), 1);
    ExpectPixel(8, 30, Green);
    ExpectPixel(24, 30, Black);
}

// Corners are clamped into the screen before they become integers: an
// infinite one reaches the screen's edge, and one that is not a number
// bounds nothing, so the layer is not drawn.
TEST_F(LevelRenderPassTest, AScissorCornerThatIsNotANumberHidesTheLayerAndInfiniteOnesReachTheEdges)
{
    constexpr float Inf = std::numeric_limits<float>::infinity();
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* what;
        b2AABB rect;
        std::vector<int32_t> scissor; // empty: the layer is not drawn
    } cases[] = {
        {"infinite both ways", Box(-Inf, -Inf, Inf, Inf), {0, 0, 64, 64}},
        {"at the float range's ends", Box(-3e38f, -3e38f, 3e38f, 16), {0, 0, 64, 16}},
        {"a lower corner that is not a number", Box(NaN, 0, 64, 64), {}},
        {"an upper corner that is not a number", Box(0, 0, 64, NaN), {}},
        {"reversed through infinity", Box(Inf, 0, -Inf, 64), {}},
    };
    LevelSketch sketch = ScreenLevel();
    sketch.AddLayer(100, 10);
    AddScreenCamera(sketch, 100);
    App::LevelRuntime& level = m_Rig.Load(sketch);
    std::vector<int32_t> scissor;
    ZRenderer::RenderNode node(Layer(level, 100)->GetRenderNodeTree(), Box(0, 0, 64, 64), 0);
    node.SetCallback([&](ZRenderer::IRenderer& renderer) {
        // Resizing first gives GetScissor four existing elements to write into.
        scissor.assign(4, 0);
        renderer.GetScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    });
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Layer(level, 100)->SetScissorRect(c.rect);
        // Clearing before each draw means a case whose layer is skipped leaves the vector empty,
        // which is the expected result for that case.
        scissor.clear();
        m_Rig.Draw(level);
        EXPECT_EQ(scissor, c.scissor);
    }
}

TEST_F(LevelRenderPassTest, ALayoutWithoutSizeDrawsNothing)
{
    LevelSketch sketch;
    // The layout has a camera but no width or height, so nothing is drawn and the window keeps its
    // black.
    sketch.AddLayout(10, {{"mainCamera", "50"}});
    sketch.AddLayer(100, 10);
    AddScreenCamera(sketch, 100);
    App::LevelRuntime& level = m_Rig.Load(sketch);
    SolidQuad quad(m_Rig.App(), Layer(level, 100), Box(0, 0, 64, 64), Red);
    m_Rig.Draw(level);
    EXPECT_EQ(quad.Draws(), 0);
    ExpectPixel(30, 30, Black);
}

TEST_F(LevelRenderPassTest, ACustomStrategyDrawsItsLayerAndLeavesTheScissorAlone)
{
    LevelSketch sketch = ScreenLevel();
    sketch.AddLayer(100, 10, {{"z", "1"}});
    sketch.AddLayer(101, 10, {{"z", "2"}});
    // Layer 101 follows layer 100, which has its scissor on, while layer 103 follows layer 102,
    // which has it off; this gives the expected true, false.
    sketch.AddLayer(102, 10, {{"z", "3"}, {"scissor", "0"}});
    sketch.AddLayer(103, 10, {{"z", "4"}});
    AddScreenCamera(sketch, 100);
    App::LevelRuntime& level = m_Rig.Load(sketch);
    SolidQuad replaced(m_Rig.App(), Layer(level, 101), Box(0, 0, 64, 64), Green);
    StrategyCalls strategy;
    Layer(level, 101)->SetCustomRenderStrategy(&strategy);
    Layer(level, 103)->SetCustomRenderStrategy(&strategy);

    m_Rig.Draw(level);
    // Layer 101's quad is never drawn, because the strategy takes the place of the layer's own
    // drawing.
    EXPECT_EQ(replaced.Draws(), 0);
    EXPECT_EQ(strategy.layers, (std::vector<App::LevelLayerEntity*>{Layer(level, 101), Layer(level, 103)}));
    // Each finds the scissor as the layer before it left it.
    EXPECT_EQ(strategy.scissorOn, (std::vector<bool>{true, false}));
}

TEST_F(LevelRenderPassTest, TheRenderStateIsResetAroundThePass)
{
    LevelSketch sketch = ScreenLevel();
    sketch.AddLayer(100, 10);
    AddScreenCamera(sketch, 100);
    App::LevelRuntime& level = m_Rig.Load(sketch);
    ZRenderer::RenderState& state = *m_Rig.Renderer().GetRenderState();
    ZRenderer::RenderState during;
    ZRenderer::RenderNode probe(Layer(level, 100)->GetRenderNodeTree(), Box(0, 0, 64, 64), 0);
    probe.SetCallback([&](ZRenderer::IRenderer&) { during = state; });

    // These are values the pass must not keep; the probe copies the state as it stands while the
    // layer draws.
    state.drawCounter = 7;
    state.firstDraw = 3;
    state.lastDraw = 9;
    state.nodeScale = 2.0f;
    m_Rig.Draw(level);
    EXPECT_EQ(during.drawCounter, 0);
    EXPECT_EQ(during.firstDraw, 0);
    EXPECT_EQ(during.lastDraw, -1);
    EXPECT_EQ(during.nodeScale, 1.0f);

    // The second round checks the fields once the pass has finished, which shows they are also
    // restored after drawing and not only before it.
    state.firstDraw = 3;
    state.lastDraw = 9;
    state.nodeScale = 2.0f;
    m_Rig.Draw(level);
    EXPECT_EQ(state.firstDraw, 0);
    EXPECT_EQ(state.lastDraw, -1);
    EXPECT_EQ(state.nodeScale, 1.0f);
}

TEST_F(LevelRenderPassTest, EachLevelSetsTheRenderersBatching)
{
    // Each Load sets batching from its own layout, so turning it on for one level does not carry
    // over to the next level that lacks the property.
    LevelSketch batched = ScreenLevel({{"batchDrawCalls", "1"}});
    m_Rig.Load(batched);
    EXPECT_TRUE(m_Rig.Renderer().IsBatching());
    m_Rig.Load(ScreenLevel());
    EXPECT_FALSE(m_Rig.Renderer().IsBatching());
}
