// Mirrors over objects: the sprite's quad drawn with the picture of the
// layers below reflected about a line through the object, on a real 64 x 64
// window where a world unit is a pixel (camera at (32, 32)). Layer 1 holds
// what is mirrored, layer 2 the mirror object.
#include "../Components/ComponentsTestSupport.h"
#include "Framework/Components/SpriteComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Shaders/ReflectionShader.h"
#include "Framework/Shaders/SineTexture.h"
#include "Framework/Shaders/WavyReflectionShader.h"
#include "LevelRenderRig.h"
#include "LogCapture.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/ITexture2D.h"
#include "ZRenderer/RenderNode.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

namespace DB = Fenmoor::DataBuilder;
using FenmoorTest::Rgba;

namespace
{
    // Black is the window's clear colour, seen wherever neither the mirror nor the red quad draws.
    const Rgba Red(255, 0, 0, 255);
    const Rgba Black(0, 0, 0, 255);

    // SetUp writes the "Plain" animation set into the rig's program folder for Load's instance to
    // name. Load then builds the level and records layer 1 and object 60, which Behaviour and the
    // checks read.
    class ReflectionShaderTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            m_Rig.Start();
            const auto anims = m_Rig.ProgramDir() / "Media" / "Anims";
            std::filesystem::create_directories(anims);
            // Written before any Load, since the mirror instance takes its sprite from this set.
            DB::WriteAnimationSetFile(anims / "Plain", ComponentsTest::WhiteBoxSet());
        }

        // The mirror: a white sprite over x 0 to 64, y 0 to 32 (its line
        // y = 16 by default) with the behaviour's properties.
        App::LevelRuntime& Load(const std::string& behaviour, DB::Properties properties)
        {
            FenmoorTest::LevelSketch sketch;
            sketch.AddLayout(10, {{"width", "64"}, {"height", "64"}, {"mainCamera", "50"}});
            sketch.AddLayer(1, 10, {{"z", "0"}});
            sketch.AddLayer(2, 10, {{"z", "1"}});
            FenmoorTest::AddCamera(sketch, 50, 1, 32, 32);
            // Object 60 sits on layer 2, centred at (32, 16) with size 64 x 32, so its box spans x
            // 0 to 64 and y 0 to 32.
            sketch.AddInstance(60, 2,
                               {{"x", "32"}, {"y", "16"}, {"width", "64"}, {"height", "32"}, {"defaultAnimation", "4"}},
                               1);
            sketch.instances.back().object.animationSet = "Plain";
            // The behaviour is chosen by name, so one Load serves both ReflectionShader and
            // WavyReflectionShader.
            sketch.instances.back().object.behaviours.push_back({200, behaviour, std::move(properties), ""});
            App::LevelRuntime& level = m_Rig.Load(sketch);
            m_Below = level.FindLayerByName("10/1");
            m_Object = level.FindEntity<App::InstanceEntity>(App::EntityId::FromValue(60));
            return level;
        }

        // T defaults to ReflectionShader; the wavy tests pass WavyReflectionShader where they need
        // its own members.
        template <class T = App::ReflectionShader>
        T* Behaviour() const
        {
            return m_Object ? m_Object->FindComponent<T>() : nullptr;
        }

        // Returned as text so that a failed EXPECT_EQ prints the colour.
        std::string Pixel(int x, int y) { return FenmoorTest::ToText(m_Rig.Pixel(x, y)); }

        // Declared before m_Rig, so it is constructed before the rig and destroyed after it.
        FenmoorTest::RegistryReset m_Registry;
        FenmoorTest::LevelRenderRig m_Rig;
        App::LevelLayerEntity* m_Below = nullptr;
        App::InstanceEntity* m_Object = nullptr;
    };
}

// Worked: the line is at y = 32, so red from 36 to 44 maps to 64 − 44 = 20 through 64 − 36 = 28. y
// 30 mirrors 34 and y 16 mirrors 48, both outside the red. y 40 lies above the mirror's box, where
// the red shows directly.
TEST_F(ReflectionShaderTest, ARedBlockAboveTheMirrorReadsRedBelowItsLine)
{
    // The mirror's line on its top edge, y = 32; red over y 36 to 44 above
    // it shows mirrored at y 20 to 28.
    App::LevelRuntime& level = Load("ReflectionShader", {{"reflectionCentreAnchorY", "1"}});
    ASSERT_NE(Behaviour(), nullptr);
    ASSERT_NE(Behaviour()->GetMaterial(), nullptr);
    FenmoorTest::SolidQuad red(m_Rig.App(), m_Below, FenmoorTest::Box(0, 36, 64, 44), Red);
    m_Rig.Draw(level);
    for (const auto& [y, expected] : {std::pair<int, Rgba>{24, Red}, {21, Red}, {30, Black}, {16, Black}, {40, Red}})
        EXPECT_EQ(Pixel(30, y), FenmoorTest::ToText(expected)) << "at y " << y;
}

// Worked: red from 20 to 28, mirrored about y 16, lands at 4 through 12, so y 8 is red. y 24 is
// inside the box and mirrors y 8, where nothing lies, so the mirror covers the red there with
// black.
TEST_F(ReflectionShaderTest, TheMirrorShowsThePictureBelowNotItsSprite)
{
    // Default line y = 16: the mirror replaces the white sprite over its
    // whole box with what lies below, mirrored.
    App::LevelRuntime& level = Load("ReflectionShader", {});
    FenmoorTest::SolidQuad red(m_Rig.App(), m_Below, FenmoorTest::Box(0, 20, 64, 28), Red);
    m_Rig.Draw(level);
    EXPECT_EQ(Pixel(30, 8), FenmoorTest::ToText(Red));
    EXPECT_EQ(Pixel(30, 24), FenmoorTest::ToText(Black));
}

TEST_F(ReflectionShaderTest, TheLineFollowsAnchorOffsetNormalAndScale)
{
    // One mirrored point per case: the world point given and where it should land.
    struct Case
    {
        const char* name;
        DB::Properties properties;
        b2Vec2 point;
        b2Vec2 expected; // in window pixels (viewport × 64)
    };
    // Worked: mirroring about y 16 sends y 4 to 28, about the top edge y 32 to 60, and about y 8
    // (offset −8) to 12. A normal along x mirrors about x 32, sending 10 to 54. With a normal of
    // length 2, the point 4 below the line lands 16 above it, at 32. Scale 0 sends every x to the
    // centre, 32. Shear 1 moves x by the point's distance of 12 from the line, from 32 to 20.
    const Case cases[] = {
        {"default: mirror about y = 16", {}, {10, 4}, {10, 28}},
        {"anchor on the top edge", {{"reflectionCentreAnchorY", "1"}}, {10, 4}, {10, 60}},
        {"offset moves the line", {{"reflectionCentreOffsetY", "-8"}}, {10, 4}, {10, 12}},
        {"a vertical line mirrors x", {{"reflectionNormalX", "1"}, {"reflectionNormalY", "0"}}, {10, 4}, {54, 4}},
        {"a normal of length 2 scales offsets by 4", {{"reflectionNormalY", "2"}}, {32, 12}, {32, 32}},
        {"scale 0 along the tangent", {{"reflectionScaleX", "0"}}, {10, 4}, {32, 28}},
        {"shear", {{"reflectionShearX", "1"}}, {32, 4}, {20, 28}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case loads a fresh level, so Behaviour reads the new object.
        Load("ReflectionShader", c.properties);
        ASSERT_NE(Behaviour(), nullptr);
        // The result is in viewport units, which the checks multiply by the 64-pixel window.
        const b2Vec2 viewport = Behaviour()->ReflectedViewportPoint(c.point);
        EXPECT_NEAR(viewport.x * 64.0f, c.expected.x, 1e-3f);
        EXPECT_NEAR(viewport.y * 64.0f, c.expected.y, 1e-3f);
    }
}

// The colour's own alpha of 0.5 is expected not to reach the key. Without colourKeyIntensity the
// key's alpha is 1; with it, 0.25.
TEST_F(ReflectionShaderTest, TheColourKeyTakesItsIntensityFromItsOwnKey)
{
    Load("ReflectionShader", {{"colourKeyColour", "rgba(255, 0, 0, 0.5)"}});
    ASSERT_NE(Behaviour(), nullptr);
    EXPECT_FLOAT_EQ(Behaviour()->GetColourKey().a, 1.0f);
    EXPECT_FLOAT_EQ(Behaviour()->GetColourKey().r, 1.0f);
    EXPECT_FLOAT_EQ(Behaviour()->GetColourKey().g, 0.0f);
    // This second Load replaces the level and the object, and Behaviour finds the new one.
    Load("ReflectionShader", {{"colourKeyColour", "rgba(255, 0, 0, 0.5)"}, {"colourKeyIntensity", "0.25"}});
    EXPECT_FLOAT_EQ(Behaviour()->GetColourKey().a, 0.25f);
}

TEST_F(ReflectionShaderTest, AMissingScriptLeavesTheObjectUndrawnAndSaysWhich)
{
    // The demo mirror script is absent from this program's shaders.
    std::filesystem::remove(m_Rig.ProgramDir() / "Media" / "Shaders");
    // Together with the line above, this leaves Media/Shaders present and empty before Load.
    std::filesystem::create_directories(m_Rig.ProgramDir() / "Media" / "Shaders");
    FenmoorTest::LogCapture log;
    App::LevelRuntime& level = Load("ReflectionShader", {});
    ASSERT_NE(Behaviour(), nullptr);
    EXPECT_EQ(Behaviour()->GetMaterial(), nullptr);
    EXPECT_EQ(Behaviour()->GetRenderNode(), nullptr);
    // The log names the missing mirror script in quotes.
    EXPECT_TRUE(log.Contains("\"ScreenTextureColourKeyAlpha.shader\""));
    m_Rig.Draw(level);
    // Neither the mirror nor the suppressed white sprite.
    EXPECT_EQ(Pixel(30, 8), FenmoorTest::ToText(Black));
}

// Unlike the wavy mirror, the plain one keeps drawing the mirrored red at y 8 after
// SetVisible(false).
TEST_F(ReflectionShaderTest, AHiddenPlainMirrorStillDraws)
{
    App::LevelRuntime& level = Load("ReflectionShader", {});
    ASSERT_NE(Behaviour(), nullptr);
    m_Object->SetVisible(false);
    FenmoorTest::SolidQuad red(m_Rig.App(), m_Below, FenmoorTest::Box(0, 20, 64, 28), Red);
    m_Rig.Draw(level);
    EXPECT_EQ(Pixel(30, 8), FenmoorTest::ToText(Red));
}

// With wavesMaxOffset 0, the wavy mirror must match the plain one about y 32. y 24 mirrors the red
// at 40, and y 16 mirrors the empty y 48.
TEST_F(ReflectionShaderTest, AWavyMirrorWithoutWavesMirrorsLikeThePlainOne)
{
    App::LevelRuntime& level =
        Load("WavyReflectionShader", {{"reflectionCentreAnchorY", "1"}, {"wavesMaxOffset", "0"}});
    ASSERT_NE(Behaviour<App::WavyReflectionShader>(), nullptr);
    FenmoorTest::SolidQuad red(m_Rig.App(), m_Below, FenmoorTest::Box(0, 36, 64, 44), Red);
    m_Rig.Draw(level);
    EXPECT_EQ(Pixel(30, 24), FenmoorTest::ToText(Red));
    EXPECT_EQ(Pixel(30, 16), FenmoorTest::ToText(Black));
}

TEST_F(ReflectionShaderTest, AHiddenOrTransparentWavyMirrorIsNotDrawn)
{
    // Pass 0 sets alpha 0 and pass 1 hides the object. Both must leave y 24 black, where the
    // mirrored red would otherwise show.
    for (int hidden = 0; hidden < 2; ++hidden)
    {
        SCOPED_TRACE(hidden ? "hidden" : "alpha 0");
        App::LevelRuntime& level =
            Load("WavyReflectionShader", {{"reflectionCentreAnchorY", "1"}, {"wavesMaxOffset", "0"}});
        if (hidden)
            m_Object->SetVisible(false);
        else
            m_Object->SetAlpha(0.0f);
        FenmoorTest::SolidQuad red(m_Rig.App(), m_Below, FenmoorTest::Box(0, 36, 64, 44), Red);
        m_Rig.Draw(level);
        EXPECT_EQ(Pixel(30, 24), FenmoorTest::ToText(Black));
    }
}

// Worked: the first 0.5 s counts, the 0.5 s while the object is paused does not, and the 0.25 s
// counts, giving 0.75.
TEST_F(ReflectionShaderTest, WavesRunWithUnpausedTimeAndScaleWithTheCapture)
{
    App::LevelRuntime& level = Load("WavyReflectionShader", {{"wavesMaxOffset", "8"}, {"wavesSinOffsetByTime", "2"}});
    auto* wavy = Behaviour<App::WavyReflectionShader>();
    ASSERT_NE(wavy, nullptr);
    ASSERT_NE(wavy->GetMaterial(), nullptr);
    level.Update(ComponentsTest::Step(0.5f));
    m_Object->SetPaused(true);
    level.Update(ComponentsTest::Step(0.5f));
    m_Object->SetPaused(false);
    level.Update(ComponentsTest::Step(0.25f));
    EXPECT_FLOAT_EQ(wavy->GetWaveTime(), 0.75f);

    // The parameters are read after a draw, which supplies the 64-pixel capture that they are
    // scaled by.
    m_Rig.Draw(level);
    ZRenderer::IStandardMaterial& material = *wavy->GetMaterial();
    // 8 screen pixels of the 64-pixel capture.
    EXPECT_FLOAT_EQ(material.GetParameter<float>("WavesMaxOffset")->Get(), 8.0f / 64.0f);
    // 0.15915494 is 1/(2π). Worked: 2 × 0.15915494 × 0.75 ≈ 0.2387, for a rate of 2 and a wave
    // time of 0.75.
    EXPECT_FLOAT_EQ(material.GetParameter<float>("WavesSinOffset")->Get(), 2.0f * 0.15915494f * 0.75f);
    // Only the y part is checked, at 4.5/(2π), though no property here sets it.
    EXPECT_FLOAT_EQ(material.GetParameter<b2Vec2>("WavesSinOffsetByPosition")->Get().y, 4.5f * 0.15915494f);
    // The material must hold the shared texture that Peek returns, and that texture must exist
    // after the draw.
    EXPECT_EQ(material.GetParameter<ZRenderer::TextureValue>("SineTexture")->Get(), App::SineTexture::Peek());
    EXPECT_NE(App::SineTexture::Peek(), nullptr);
}

TEST(SineTextureTest, OnePeriodInSixteenTexels)
{
    const std::array<uint8_t, 16> expected = {128, 176, 218, 246, 255, 246, 218, 176,
                                              127, 79,  37,  9,   0,   9,   37,  79};
    // Values() is compared whole with this fixed 16-entry table, and this test needs no display.
    EXPECT_EQ(App::SineTexture::Values(), expected);
}

TEST(SineTextureTest, IsMadeOnceAndGoesWithTheApplication)
{
    FENMOOR_REQUIRE_DISPLAY();
    {
        // The rig lives only inside these braces, so the application has been shut down by the
        // time Peek is checked.
        FenmoorTest::LevelRenderRig rig;
        ZEngine::Application& app = rig.Start();
        ZRenderer::ITexture2D* first = App::SineTexture::Get(&app, app.GetRendererFactory());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetWidth(), 16u);
        // A second Get with the same application returns the same texture, not a new one.
        EXPECT_EQ(App::SineTexture::Get(&app, app.GetRendererFactory()), first);
    }
    // Shutting the application down released it before its renderer.
    EXPECT_EQ(App::SineTexture::Peek(), nullptr);
}

// Render is called directly, outside a level draw, so there is no capture. The screen texture
// stays null, and WavesMaxOffset stays 0 rather than being divided by a zero capture size.
TEST_F(ReflectionShaderTest, WithoutACaptureNothingIsDrawnOrDividedByIt)
{
    // Outside the level's render pass nothing has been captured.
    for (const char* name : {"ReflectionShader", "WavyReflectionShader"})
    {
        SCOPED_TRACE(name);
        Load(name, {});
        // Behaviour() keeps its default type here, even for the wavy behaviour, and is still
        // expected to find it.
        ASSERT_NE(Behaviour(), nullptr);
        ASSERT_NE(Behaviour()->GetMaterial(), nullptr);
        Behaviour()->Render(m_Rig.Renderer());
        ZRenderer::IStandardMaterial& material = *Behaviour()->GetMaterial();
        EXPECT_EQ(material.GetParameter<ZRenderer::TextureValue>("ScreenTexture")->Get(), nullptr);
        EXPECT_EQ(material.GetParameter<float>("WavesMaxOffset")->Get(), 0.0f);
    }
}
