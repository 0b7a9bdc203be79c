// Glass over an object: its quad drawn with the picture of the layers
// below bent within ranges scaled by the object's size, on a real 64 x 64
// window where a world unit is a pixel (camera at (32, 32)). Layer 1 holds
// the picture, layer 2 the glass object, an opaque white 80 x 40 sprite
// (scaled half size (40, 20)) at (32, 32).
#include "../Components/ComponentsTestSupport.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Shaders/RefractAndReflectShader.h"
#include "LevelRenderRig.h"
#include "LogCapture.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/RenderNode.h"

#include <gtest/gtest.h>

#include <string>

namespace DB = Fenmoor::DataBuilder;
using FenmoorTest::Rgba;

namespace
{
    const Rgba Red(255, 0, 0, 255);

    // SetUp writes the "Plain" animation set for the glass sprite. Load builds the level and
    // stores layer 1, object 60 and its behaviour, which Vector and Float then read.
    class RefractAndReflectShaderTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            m_Rig.Start();
            const auto anims = m_Rig.ProgramDir() / "Media" / "Anims";
            std::filesystem::create_directories(anims);
            DB::WriteAnimationSetFile(anims / "Plain", ComponentsTest::WhiteBoxSet());
        }

        App::LevelRuntime& Load(DB::Properties properties = {})
        {
            FenmoorTest::LevelSketch sketch;
            sketch.AddLayout(10, {{"width", "64"}, {"height", "64"}, {"mainCamera", "50"}});
            sketch.AddLayer(1, 10, {{"z", "0"}});
            sketch.AddLayer(2, 10, {{"z", "1"}});
            FenmoorTest::AddCamera(sketch, 50, 1, 32, 32);
            // Centred at (32, 32) with size 80 x 40, so the box runs from x −8 to 72 and y 12 to
            // 52, past the window's sides.
            sketch.AddInstance(60, 2,
                               {{"x", "32"}, {"y", "32"}, {"width", "80"}, {"height", "40"}, {"defaultAnimation", "4"}},
                               1);
            sketch.instances.back().object.animationSet = "Plain";
            sketch.instances.back().object.behaviours.push_back(
                {200, "RefractAndReflectShader", std::move(properties), ""});
            App::LevelRuntime& level = m_Rig.Load(sketch);
            m_Below = level.FindLayerByName("10/1");
            m_Object = level.FindEntity<App::InstanceEntity>(App::EntityId::FromValue(60));
            // Null when object 60 was not found, so tests assert on m_Behaviour first.
            m_Behaviour = m_Object ? m_Object->FindComponent<App::RefractAndReflectShader>() : nullptr;
            return level;
        }

        // Both dereference the behaviour and its material unchecked, so call them only after the
        // asserts.
        b2Vec2 Vector(const char* name) { return m_Behaviour->GetMaterial()->GetParameter<b2Vec2>(name)->Get(); }
        float Float(const char* name) { return m_Behaviour->GetMaterial()->GetParameter<float>(name)->Get(); }

        FenmoorTest::RegistryReset m_Registry;
        FenmoorTest::LevelRenderRig m_Rig;
        App::LevelLayerEntity* m_Below = nullptr;
        App::InstanceEntity* m_Object = nullptr;
        App::RefractAndReflectShader* m_Behaviour = nullptr;
    };

    void ExpectVector(const b2Vec2& actual, float x, float y)
    {
        EXPECT_FLOAT_EQ(actual.x, x);
        EXPECT_FLOAT_EQ(actual.y, y);
    }
}

// Worked from the third case: 0.5 × 40 / 2 + 1 = 11 and 1 × 40 / 2 + 0 = 20, each over the 1280
// width. For y the same steps use 20 and 720, giving 6 and 10. The second case expects a minimum
// above the maximum, so ComputeRange keeps the two as given.
TEST(RefractAndReflectRangeTest, RangesScaleWithTheObjectAndTheCapture)
{
    struct Case
    {
        App::RefractAndReflectShader::Range range;
        b2Vec2 min, max;
    };
    // Half size (40, 20) on a 1280 x 720 capture.
    const Case cases[] = {
        {{}, {-2.0f / 1280, -1.0f / 720}, {2.0f / 1280, 1.0f / 720}},
        {{0.0f, 3.0f, 0.0f, -3.0f}, {3.0f / 1280, 3.0f / 720}, {-3.0f / 1280, -3.0f / 720}},
        {{0.5f, 1.0f, 1.0f, 0.0f}, {11.0f / 1280, 6.0f / 720}, {20.0f / 1280, 10.0f / 720}},
    };
    for (const Case& c : cases)
    {
        b2Vec2 minimum, maximum;
        // Half size and capture size are passed in directly, so this test needs no window.
        App::RefractAndReflectShader::ComputeRange(c.range, b2Vec2(40, 20), 1280, 720, minimum, maximum);
        ExpectVector(minimum, c.min.x, c.min.y);
        ExpectVector(maximum, c.max.x, c.max.y);
    }
}

TEST_F(RefractAndReflectShaderTest, DefaultsReachTheMaterialScaledByTheCaptureAndAlpha)
{
    App::LevelRuntime& level = Load();
    ASSERT_NE(m_Behaviour, nullptr);
    ASSERT_NE(m_Behaviour->GetMaterial(), nullptr);
    // Drawing gives the material a 64 x 64 capture. The default range of ±(2, 1) pixels is then
    // divided by 64.
    m_Rig.Draw(level);
    // The window's capture is 64 x 64.
    ExpectVector(Vector("RefractionMin"), -2.0f / 64, -1.0f / 64);
    ExpectVector(Vector("RefractionMax"), 2.0f / 64, 1.0f / 64);
    ExpectVector(Vector("ReflectionMin"), -2.0f / 64, -1.0f / 64);
    ExpectVector(Vector("ReflectionMax"), 2.0f / 64, 1.0f / 64);
    EXPECT_FLOAT_EQ(Float("RefractionAlpha"), 1.0f);
    EXPECT_FLOAT_EQ(Float("RefractionAdd"), 0.0f);
    EXPECT_FLOAT_EQ(Float("ReflectionAlpha"), 0.0f);
    EXPECT_FLOAT_EQ(Float("ReflectionAdd"), 0.1f);

    // Worked: at alpha 0.5, RefractionAlpha goes from 1 to 0.5 and ReflectionAdd from 0.1 to 0.05,
    // while ReflectionAlpha stays 0.
    m_Object->SetAlpha(0.5f);
    m_Rig.Draw(level);
    EXPECT_FLOAT_EQ(Float("RefractionAlpha"), 0.5f);
    EXPECT_FLOAT_EQ(Float("ReflectionAdd"), 0.05f);
    EXPECT_FLOAT_EQ(m_Behaviour->GetMaterial()->GetParameter<ZUtil::Colour<float>>("Colour")->Get().a, 0.5f);
}

TEST_F(RefractAndReflectShaderTest, TheGlassShowsThePictureBehindAndNothingAtAlphaZero)
{
    App::LevelRuntime& level = Load();
    ASSERT_NE(m_Behaviour, nullptr);
    FenmoorTest::SolidQuad red(m_Rig.App(), m_Below, FenmoorTest::Box(0, 0, 64, 64), Red);
    // Red refracted, plus the reflection's 0.1 lift, over the white sprite.
    m_Rig.Draw(level);
    // Worked: red fills the window, so the refracted colour is red, and the 0.1 lift adds about 26
    // of 255 to green and blue.
    const Rgba glass = m_Rig.Pixel(32, 32);
    EXPECT_EQ(glass.r, 255);
    EXPECT_NEAR(glass.g, 26, 1);
    EXPECT_NEAR(glass.b, 26, 1);

    // At alpha 0 the glass adds nothing, and the red shows unchanged.
    m_Object->SetAlpha(0.0f);
    m_Rig.Draw(level);
    EXPECT_EQ(FenmoorTest::ToText(m_Rig.Pixel(32, 32)), FenmoorTest::ToText(Red));
}

TEST_F(RefractAndReflectShaderTest, TheNodeFollowsTheObject)
{
    Load();
    ASSERT_NE(m_Behaviour, nullptr);
    ASSERT_NE(m_Behaviour->GetRenderNode(), nullptr);
    // No update or draw runs between these moves and the checks, so the node must follow at once.
    m_Object->SetPosition(100.0f, -50.0f);
    m_Object->SetZ(7);
    const b2AABB& node = m_Behaviour->GetRenderNode()->GetBounds();
    const b2AABB& object = m_Object->GetBounds();
    ExpectVector(node.lowerBound, object.lowerBound.x, object.lowerBound.y);
    ExpectVector(node.upperBound, object.upperBound.x, object.upperBound.y);
    // Worked: centre x 100 minus half width 40 gives 60.
    EXPECT_FLOAT_EQ(object.lowerBound.x, 60.0f);
    // The node's order takes the Z value of 7.
    EXPECT_EQ(m_Behaviour->GetRenderNode()->GetOrder(), 7);
}

TEST_F(RefractAndReflectShaderTest, AMissingScriptLeavesTheObjectUndrawnAndSaysWhich)
{
    std::filesystem::remove(m_Rig.ProgramDir() / "Media" / "Shaders");
    // Together with the line above, this leaves Media/Shaders empty before Load.
    std::filesystem::create_directories(m_Rig.ProgramDir() / "Media" / "Shaders");
    FenmoorTest::LogCapture log;
    App::LevelRuntime& level = Load();
    ASSERT_NE(m_Behaviour, nullptr);
    EXPECT_EQ(m_Behaviour->GetMaterial(), nullptr);
    EXPECT_EQ(m_Behaviour->GetRenderNode(), nullptr);
    EXPECT_TRUE(log.Contains("\"RefractAndReflect.shader\""));
    m_Rig.Draw(level);
    // Neither the glass nor the white sprite draws, leaving the black clear at the centre.
    EXPECT_EQ(FenmoorTest::ToText(m_Rig.Pixel(32, 32)), FenmoorTest::ToText(Rgba(0, 0, 0, 255)));
}

TEST_F(RefractAndReflectShaderTest, WithoutACaptureNothingIsDrawnOrDividedByIt)
{
    Load();
    ASSERT_NE(m_Behaviour, nullptr);
    ASSERT_NE(m_Behaviour->GetMaterial(), nullptr);
    // Render outside a level draw has no capture. ScreenTexture stays null and RefractionMin stays
    // zero instead of being divided by a zero capture size.
    m_Behaviour->Render(m_Rig.Renderer());
    EXPECT_EQ(m_Behaviour->GetMaterial()->GetParameter<ZRenderer::TextureValue>("ScreenTexture")->Get(), nullptr);
    ExpectVector(Vector("RefractionMin"), 0.0f, 0.0f);
}
