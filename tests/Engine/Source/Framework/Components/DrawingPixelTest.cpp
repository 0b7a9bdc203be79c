// What sprites, tiled sprites, actlet grids, texts and the parallax layer
// put on the screen, through the level's render pass and camera on a real
// 64 x 64 window at UI scale 1 (a world unit is a pixel; the camera's
// position is the window's centre).
#include "ComponentsTestSupport.h"
#include "Framework/Behaviours/DeviceRotationParallaxEffect.h"
#include "Framework/Components/ActletMatrixComponent.h"
#include "Framework/Components/AnimationInstance.h"
#include "Framework/Components/CameraComponent.h"
#include "Framework/Components/SpriteComponent.h"
#include "Framework/Components/TextComponent.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "LevelRenderRig.h"
#include "ZEngine/Text/Font.h"
#include "ZRenderer/RenderState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using FenmoorTest::LevelSketch;
using FenmoorTest::Rgba;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    const Rgba White(255, 255, 255, 255);
    const Rgba Red(255, 0, 0, 255);
    const Rgba Green(0, 255, 0, 255);

    // 2 x 1 texels: red on the left, green on the right.
    DB::TextureRecord RedGreen()
    {
        DB::TextureRecord texture = DB::SolidTexture(2, 1, 0, 0, 0, 255);
        const char pixels[] = {char(255), 0, 0, char(255), 0, char(255), 0, char(255)};
        texture.levels[0].assign(pixels, pixels + sizeof pixels);
        return texture;
    }

    class DrawingPixelTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            m_Rig.Start();
            const auto anims = m_Rig.ProgramDir() / "Media" / "Anims";
            std::filesystem::create_directories(anims);
            // "Hero" as the other tests know it; "Duo" (id 1 over the whole
            // box) of the red-and-green texture.
            DB::AnimationSetRecord hero = ComponentsTest::WhiteBoxSet();
            DB::AnimationRecord middle = ComponentsTest::Frames(5, "middle", 1, 10);
            middle.frames[0].rectangle = {0.25f, 0.0f, 0.75f, 1.0f};
            hero.animations.push_back(middle);
            DB::WriteAnimationSetFile(anims / "Hero", hero);
            DB::AnimationSetRecord duo;
            duo.group = DB::InlineGroup({RedGreen()});
            DB::AnimationRecord whole = ComponentsTest::Frames(1, "whole", 1, 10);
            whole.frames[0].rectangle = {0.0f, 0.0f, 1.0f, 1.0f};
            duo.animations = {whole};
            DB::WriteAnimationSetFile(anims / "Duo", duo);
        }

        // A 1000 x 1000 main layout, layer 20 (further layers as asked),
        // the camera at (cx, cy) on layer 20.
        static LevelSketch Level(float cx, float cy, DB::Properties layer = {})
        {
            LevelSketch sketch;
            sketch.AddLayout(10, {{"width", "1000"}, {"height", "1000"}, {"mainCamera", "50"}});
            sketch.AddLayer(20, 10, std::move(layer));
            FenmoorTest::AddCamera(sketch, 50, 20, cx, cy);
            return sketch;
        }

        static void AddObject(LevelSketch& sketch, uint64_t id, uint64_t typeId, const std::string& set,
                              uint64_t animation, DB::Properties properties, uint64_t layer = 20)
        {
            properties.push_back({"defaultAnimation", std::to_string(animation)});
            sketch.AddInstance(id, layer, std::move(properties), typeId);
            sketch.instances.back().object.animationSet = set;
        }

        App::InstanceEntity* Object(App::LevelRuntime& level, uint64_t id)
        {
            return level.FindEntity<App::InstanceEntity>(App::EntityId::FromValue(id));
        }

        Rgba Draw(App::LevelRuntime& level, int x, int y)
        {
            m_Rig.Draw(level);
            return m_Rig.Pixel(x, y);
        }

        void ExpectPixels(App::LevelRuntime& level, std::initializer_list<std::tuple<int, int, bool>> cases,
                          const Rgba& colour = White)
        {
            m_Rig.Draw(level);
            for (const auto& [x, y, lit] : cases)
            {
                const Rgba pixel = m_Rig.Pixel(x, y);
                if (lit)
                    EXPECT_EQ(FenmoorTest::ToText(pixel), FenmoorTest::ToText(colour)) << "at " << x << ", " << y;
                else
                    EXPECT_NE(FenmoorTest::ToText(pixel), FenmoorTest::ToText(colour)) << "at " << x << ", " << y;
            }
        }

        FenmoorTest::RegistryReset m_Registry;
        FenmoorTest::LevelRenderRig m_Rig;
    };
}

TEST_F(DrawingPixelTest, ASpriteCoversItsBoxAroundItsPosition)
{
    // Half size (16, 8) at (100, 50) covers x 84 to 116 and y 42 to 58:
    // window pixels 16 to 47 and 24 to 39 with the camera on it.
    LevelSketch sketch = Level(100, 50);
    AddObject(sketch, 60, 1, "Hero", 4, {{"x", "100"}, {"y", "50"}, {"width", "32"}, {"height", "16"}});
    App::LevelRuntime& level = m_Rig.Load(sketch);
    ExpectPixels(level, {{16, 24, true}, {47, 39, true}, {31, 31, true}, {15, 30, false}, {48, 30, false},
                         {30, 23, false}, {30, 40, false}});

    // The frame's rectangle (0.25, 0, 0.75, 1): x 92 to 108.
    Object(level, 60)->GetSpriteComponent()->GetAnimationInstance()->SetAnimation(
        Object(level, 60)->FindAnimationByName("middle"));
    ExpectPixels(level, {{24, 30, true}, {39, 30, true}, {23, 30, false}, {40, 30, false}});

    // Alpha 0 draws nothing.
    Object(level, 60)->SetAlpha(0.0f);
    ExpectPixels(level, {{31, 31, false}});
}

TEST_F(DrawingPixelTest, ASpriteFadedEveryFrameUnderAGreyLayerKeepsItsShade)
{
    LevelSketch sketch = Level(32, 32, {{"tint", "rgba(128, 128, 128, 1)"}});
    AddObject(sketch, 60, 1, "Hero", 4, {{"x", "32"}, {"y", "32"}, {"width", "32"}, {"height", "32"}});
    App::LevelRuntime& level = m_Rig.Load(sketch);
    App::SpriteComponent* sprite = Object(level, 60)->GetSpriteComponent();
    for (int frame = 0; frame < 3; ++frame)
    {
        sprite->SetAlpha(1.0f);
        EXPECT_EQ(FenmoorTest::ToText(Draw(level, 32, 32)), FenmoorTest::ToText(Rgba(128, 128, 128, 255)))
            << "frame " << frame;
    }
}

TEST_F(DrawingPixelTest, ANegativeScaleMirrorsTheSprite)
{
    LevelSketch sketch = Level(32, 32);
    AddObject(sketch, 60, 1, "Duo", 1, {{"x", "32"}, {"y", "32"}, {"width", "32"}, {"height", "16"}});
    App::LevelRuntime& level = m_Rig.Load(sketch);
    m_Rig.Draw(level);
    EXPECT_EQ(FenmoorTest::ToText(m_Rig.Pixel(20, 32)), FenmoorTest::ToText(Red));
    EXPECT_EQ(FenmoorTest::ToText(m_Rig.Pixel(44, 32)), FenmoorTest::ToText(Green));
    Object(level, 60)->SetScale(-1.0f, 1.0f);
    m_Rig.Draw(level);
    EXPECT_EQ(FenmoorTest::ToText(m_Rig.Pixel(20, 32)), FenmoorTest::ToText(Green));
    EXPECT_EQ(FenmoorTest::ToText(m_Rig.Pixel(44, 32)), FenmoorTest::ToText(Red));
}

TEST_F(DrawingPixelTest, PixelPerfectLayersDrawSnappedPositions)
{
    // At x 100.4 an 8-wide sprite covers 96.4 to 104.4 unsnapped, 96 to 104
    // snapped: window pixel 35 (world 99.5 + 4 = 103.5..104.5) tells them
    // apart only through its coverage of 104.
    LevelSketch sketch = Level(100, 50);
    sketch.AddLayer(21, 10, {{"pixelPerfect", "1"}});
    AddObject(sketch, 60, 1, "Hero", 4, {{"x", "100.4"}, {"y", "50"}, {"width", "8"}, {"height", "8"}}, 21);
    App::LevelRuntime& level = m_Rig.Load(sketch);
    m_Rig.Draw(level);
    // Snapped to 100: pixels 28 to 35 (world 96 to 104).
    EXPECT_EQ(FenmoorTest::ToText(m_Rig.Pixel(28, 30)), FenmoorTest::ToText(White));
    EXPECT_EQ(FenmoorTest::ToText(m_Rig.Pixel(35, 30)), FenmoorTest::ToText(White));
    EXPECT_NE(FenmoorTest::ToText(m_Rig.Pixel(36, 30)), FenmoorTest::ToText(White));
    EXPECT_NE(FenmoorTest::ToText(m_Rig.Pixel(27, 30)), FenmoorTest::ToText(White));
}

TEST_F(DrawingPixelTest, TiledSpritesRepeatAlignedToTheirObject)
{
    // A 16-wide tile at x 32: edges at 8, 24, 40, 56; red left half, green
    // right half of each tile.
    LevelSketch sketch = Level(32, 32);
    AddObject(sketch, 60, 0, "Duo", 1, {{"x", "32"}, {"y", "32"}, {"width", "16"}, {"height", "16"}});
    DB::BehaviourRecord tiled;
    tiled.name = "TiledSpriteComponent";
    sketch.instances.back().object.behaviours = {tiled};
    App::LevelRuntime& level = m_Rig.Load(sketch);
    m_Rig.Draw(level);
    struct Case
    {
        int x;
        const Rgba& colour;
    };
    for (const Case& c : {Case{24, Red}, Case{31, Red}, Case{32, Green}, Case{39, Green}, Case{40, Red},
                          Case{23, Green}, Case{8, Red}, Case{7, Green}, Case{63, Red}, Case{0, Green}})
    {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(FenmoorTest::ToText(m_Rig.Pixel(c.x, 5)), FenmoorTest::ToText(c.colour));
        EXPECT_EQ(FenmoorTest::ToText(m_Rig.Pixel(c.x, 60)), FenmoorTest::ToText(c.colour)) << "tiles along y too";
    }
}

TEST_F(DrawingPixelTest, ActletGridsDrawTheirVisibleCellsInOneDraw)
{
    // Three 16-wide cells over x 8 to 56 (window pixels 8 to 55).
    LevelSketch sketch = Level(32, 32);
    AddObject(sketch, 60, 7, "Hero", 4,
              {{"x", "32"}, {"y", "32"}, {"width", "48"}, {"height", "16"}, {"actletWidth", "16"},
               {"actletHeight", "16"}});
    App::LevelRuntime& level = m_Rig.Load(sketch);
    App::ActletMatrixComponent* grid = Object(level, 60)->GetActletMatrixComponent();
    ASSERT_EQ(grid->GetActletCount(), 3);
    {
        FenmoorTest::GLCallCounter counter;
        ExpectPixels(level, {{8, 32, true}, {32, 32, true}, {55, 32, true}, {7, 32, false}, {56, 32, false}});
        EXPECT_EQ(counter.Count("glDrawElements") + counter.Count("glDrawArrays"), 1);
    }
    grid->SetActletVisible(1, false);
    ExpectPixels(level, {{8, 32, true}, {32, 32, false}, {55, 32, true}});
    grid->SetActletVisible(0, false);
    grid->SetActletVisible(2, false);
    FenmoorTest::GLCallCounter counter;
    ExpectPixels(level, {{8, 32, false}, {32, 32, false}, {55, 32, false}});
    EXPECT_EQ(counter.Count("glDrawElements") + counter.Count("glDrawArrays"), 0);
}

TEST_F(DrawingPixelTest, AnimatedGridsRewriteChangedCellsAsAWholeRebuildWould)
{
    // "Flip" of the red-and-green texture: frame 0 red over the whole cell,
    // frame 1 green over the cell's left half, ten frames a second (each
    // frame samples one texel's centre only).
    DB::AnimationSetRecord flip;
    flip.group = DB::InlineGroup({RedGreen()});
    DB::AnimationRecord record = ComponentsTest::Frames(1, "flip", 2, 10);
    record.frames[0].rectangle = {0.0f, 0.0f, 1.0f, 1.0f};
    record.frames[0].texCoords = {0.25f, 0.0f, 0.25f, 0.0f, 0.25f, 1.0f, 0.25f, 1.0f};
    record.frames[1].rectangle = {0.0f, 0.0f, 0.5f, 1.0f};
    record.frames[1].texCoords = {0.75f, 0.0f, 0.75f, 0.0f, 0.75f, 1.0f, 0.75f, 1.0f};
    flip.animations = {record};
    DB::WriteAnimationSetFile(m_Rig.ProgramDir() / "Media" / "Anims" / "Flip", flip);

    // Four 16-wide cells over x 0 to 64; the second hidden, so the drawn
    // cells' quads are not at their own indices; the last one a frame ahead.
    LevelSketch sketch = Level(32, 32);
    AddObject(sketch, 60, 7, "Flip", 1,
              {{"x", "32"}, {"y", "32"}, {"width", "64"}, {"height", "16"}, {"actletWidth", "16"},
               {"actletHeight", "16"}});
    App::LevelRuntime& level = m_Rig.Load(sketch);
    App::ActletMatrixComponent* grid = Object(level, 60)->GetActletMatrixComponent();
    ASSERT_EQ(grid->GetActletCount(), 4);
    grid->SetActletVisible(1, false);
    grid->GetActletAnimation(3)->Update(ComponentsTest::Step(0.1f));

    const auto picture = [&] {
        m_Rig.Draw(level);
        return m_Rig.GL().ReadPixels(0, 0, 64, 64);
    };
    EXPECT_EQ(FenmoorTest::ToText(Draw(level, 12, 32)), FenmoorTest::ToText(Red));
    EXPECT_NE(FenmoorTest::ToText(Draw(level, 60, 32)), FenmoorTest::ToText(Red));
    // Steps that change no frame, then ones that do, each drawn as the
    // update left it and again after a whole rebuild.
    int step = 0;
    for (float seconds : {0.04f, 0.04f, 0.04f, 0.04f, 0.1f})
    {
        SCOPED_TRACE(++step);
        level.Update(ComponentsTest::Step(seconds));
        const std::vector<uint8_t> updated = picture();
        grid->MarkDirty();
        EXPECT_TRUE(updated == picture());
    }
    // 0.26 s: cell 0 shows frame 0 again, the last cell frame 1.
    EXPECT_EQ(FenmoorTest::ToText(Draw(level, 12, 32)), FenmoorTest::ToText(Red));
    EXPECT_NE(FenmoorTest::ToText(Draw(level, 60, 32)), FenmoorTest::ToText(Red));
    level.Update(ComponentsTest::Step(0.1f));
    // 0.36 s: cell 0 on frame 1 (its left half only), the last on frame 0.
    EXPECT_NE(FenmoorTest::ToText(Draw(level, 12, 32)), FenmoorTest::ToText(Red));
    EXPECT_EQ(FenmoorTest::ToText(Draw(level, 60, 32)), FenmoorTest::ToText(Red));
}

TEST_F(DrawingPixelTest, TheParallaxLayerIsDrawnLargerAndItsOffsetStaysZero)
{
    // A 20 x 20 square at the camera: 22 to 41 normally, 21.25 to 42.75
    // 7.5% larger.
    LevelSketch sketch = Level(32, 32, {{"offsetX", "5"}});
    DB::BehaviourRecord parallax;
    parallax.name = "DeviceRotationParallaxEffect";
    sketch.layers.back().behaviours = {parallax};
    AddObject(sketch, 60, 1, "Hero", 4, {{"x", "32"}, {"y", "32"}, {"width", "20"}, {"height", "20"}});
    App::LevelRuntime& level = m_Rig.Load(sketch);
    App::LevelLayerEntity* layer = level.FindLayerByName("10/20");
    auto* effect = layer->FindComponent<App::DeviceRotationParallaxEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(layer->GetCustomRenderStrategy(), effect);
    EXPECT_FLOAT_EQ(effect->GetMaximumOffset().x, 32.0f * 0.075f);

    level.Update(ComponentsTest::Step(1.0f / 60.0f));
    EXPECT_EQ(layer->GetOffset(), b2Vec2(0.0f, 0.0f)) << "the data's offset is overwritten";
    ExpectPixels(level, {{21, 32, true}, {42, 32, true}, {32, 21, true}, {32, 42, true}, {20, 32, false},
                         {43, 32, false}});
}

TEST_F(DrawingPixelTest, TextsFollowTheZoomWithoutReloadingTheFont)
{
    LevelSketch sketch = Level(32, 32);
    sketch.AddInstance(60, 20,
                       {{"x", "32"}, {"y", "32"}, {"width", "0"}, {"height", "0"}, {"anchorX", "0.5"},
                        {"anchorY", "0.5"}, {"textDirect", "1"}, {"text", "II"}, {"fontSize", "12"}},
                       3);
    App::LevelRuntime& level = m_Rig.Load(sketch);
    App::TextComponent* text = Object(level, 60)->GetTextComponent();
    ASSERT_NE(text->GetFont(), nullptr);
    const std::shared_ptr<ZEngine::Font> font = text->GetFont();

    // The lit rows of the middle column: the text's height on the screen.
    auto litRows = [&]() {
        m_Rig.Draw(level);
        int first = -1, last = -1;
        for (int y = 0; y < 64; ++y)
            for (int x = 20; x < 44; ++x)
                if (m_Rig.Pixel(x, y).r > 128)
                {
                    first = first < 0 ? y : first;
                    last = y;
                    break;
                }
        return first < 0 ? 0 : last - first + 1;
    };
    const int before = litRows();
    ASSERT_GT(before, 4);
    level.GetMainCamera()->SetZoom(2.0f);
    const int after = litRows();
    EXPECT_NEAR(after, 2 * before, 2);
    EXPECT_EQ(text->GetFont(), font) << "not reloaded";
    EXPECT_EQ(text->GetLoadZoom(), 1.0f);
}

TEST_F(DrawingPixelTest, TheParallaxOffsetFollowsTheSensorAndSpringsBackToZero)
{
    LevelSketch sketch = Level(32, 32);
    DB::BehaviourRecord parallax;
    parallax.name = "DeviceRotationParallaxEffect";
    sketch.layers.back().behaviours = {parallax};
    App::LevelRuntime& level = m_Rig.Load(sketch);
    App::LevelLayerEntity* layer = level.FindLayerByName("10/20");
    auto* effect = layer->FindComponent<App::DeviceRotationParallaxEffect>();
    const float maximum = 32.0f * 0.075f; // half the 64-pixel view times the range

    // Sensor (x, y) = (2, 1): x drifts by -0.15 per step, y by +0.3, each
    // after a return of 2.5 x dt toward zero.
    effect->Step(0.0f, b2Vec2(2.0f, 1.0f));
    EXPECT_FLOAT_EQ(effect->GetOffset().x, -0.15f);
    EXPECT_FLOAT_EQ(effect->GetOffset().y, 0.3f);
    effect->Step(0.02f, b2Vec2(2.0f, 1.0f));
    EXPECT_FLOAT_EQ(effect->GetOffset().x, -0.15f + 0.05f - 0.15f);
    EXPECT_FLOAT_EQ(effect->GetOffset().y, 0.3f - 0.05f + 0.3f);
    EXPECT_EQ(layer->GetOffset(), effect->GetOffset());

    for (int i = 0; i < 100; ++i)
        effect->Step(0.0f, b2Vec2(100.0f, -100.0f));
    EXPECT_FLOAT_EQ(effect->GetOffset().x, maximum);
    EXPECT_FLOAT_EQ(effect->GetOffset().y, maximum);

    // Without input both return to exactly 0, never past it.
    for (int i = 0; i < 10; ++i)
    {
        effect->Step(0.1f, b2Vec2(0.0f, 0.0f));
        EXPECT_GE(effect->GetOffset().x, 0.0f);
    }
    EXPECT_EQ(effect->GetOffset(), b2Vec2(0.0f, 0.0f));
}

TEST_F(DrawingPixelTest, AGridWithoutAnAnimationSetDrawsUntextured)
{
    // Its cells get animations from elsewhere; with no set of its own there
    // is no texture 0, so the cells are drawn in the object's colour.
    LevelSketch sketch = Level(32, 32);
    sketch.AddInstance(60, 20,
                       {{"x", "32"}, {"y", "32"}, {"width", "32"}, {"height", "16"}, {"actletWidth", "16"},
                        {"actletHeight", "16"}, {"tint", "rgba(0, 255, 0, 1)"}},
                       7);
    AddObject(sketch, 61, 0, "Duo", 1, {{"x", "-500"}});
    App::LevelRuntime& level = m_Rig.Load(sketch);
    App::ActletMatrixComponent* grid = Object(level, 60)->GetActletMatrixComponent();
    ASSERT_EQ(grid->GetActletCount(), 2);
    App::InstanceEntity* donor = Object(level, 61);
    grid->SetActletAnimation(0, level.CreateAnimationInstance(donor, donor->GetDefaultAnimation()));
    ExpectPixels(level, {{17, 32, true}, {31, 32, true}, {33, 32, false}}, Green);
}

TEST_F(DrawingPixelTest, BatchedSpritesDrawTheUnbatchedPixelsInFewerDraws)
{
    // Overlapping sprites of two textures, tinted, translucent, turned and
    // mirrored, off the pixel grid: a level that batches its draw calls puts
    // the very bytes on the screen that drawing each sprite alone does, and
    // merges runs of the same texture and colour into single draws.
    std::vector<uint8_t> screens[2];
    int32_t draws[2] = {};
    for (const bool batch : {false, true})
    {
        LevelSketch sketch;
        sketch.AddLayout(10, {{"width", "1000"},
                              {"height", "1000"},
                              {"batchDrawCalls", batch ? "1" : "0"},
                              {"mainCamera", "50"}});
        sketch.AddLayer(20, 10);
        FenmoorTest::AddCamera(sketch, 50, 20, 32, 32);
        for (int i = 0; i < 12; ++i)
        {
            const std::string x = std::to_string(6 + 5 * i) + ".3", y = std::to_string(10 + 3 * i) + ".6";
            const bool duo = i >= 4 && i < 6;
            AddObject(sketch, 60 + uint64_t(i), 1, duo ? "Duo" : "Hero", duo ? 1 : 4,
                      {{"x", x}, {"y", y}, {"width", "14"}, {"height", "9"}});
        }
        App::LevelRuntime& level = m_Rig.Load(sketch);
        ASSERT_EQ(m_Rig.Renderer().IsBatching(), batch);
        for (int i = 0; i < 12; ++i)
        {
            App::InstanceEntity* object = Object(level, 60 + uint64_t(i));
            // The material colour is part of what a merged draw shares:
            // the first eight sprites share one, the last four another.
            object->SetTint(i < 8 ? ZUtil::Colour<float>(0.93f, 0.54f, 0.9f, 0.45f)
                                  : ZUtil::Colour<float>(0.3f, 0.8f, 0.61f, 0.7f));
            object->SetAngle(0.21f * float(i));
            // Each its own depth order, so that both levels draw the
            // overlaps in the same order.
            object->SetZ(i);
            object->SetScale(i % 3 == 0 ? -1.0f : 1.0f, i % 4 == 0 ? -1.3f : 0.8f);
        }
        m_Rig.Draw(level);
        draws[batch] = m_Rig.Renderer().GetRenderState()->drawCounter;
        screens[batch] = m_Rig.GL().ReadPixels(0, 0, 64, 64);
    }
    ASSERT_NE(std::count(screens[0].begin(), screens[0].end(), uint8_t(0)) + 64 * 64, long(screens[0].size()))
        << "nothing was drawn";
    EXPECT_TRUE(screens[0] == screens[1]) << "batched and unbatched pictures differ";
    // 12 sprites alone; batched: Hero's first 4, Duo's 2, Hero's next 2
    // and Hero's last 4 (another colour) as four draws.
    EXPECT_EQ(draws[0] - draws[1], 8) << draws[0] << " unbatched, " << draws[1] << " batched";
}
