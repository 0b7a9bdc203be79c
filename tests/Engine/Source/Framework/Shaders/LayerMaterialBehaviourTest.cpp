// A layer drawn through a material script: the demo script that turns the
// layers below into their negative, its "time", and scripts that are
// missing. A camera at (32, 32) makes world units the 64 x 64 window's
// pixels.
#include "Framework/Shaders/LayerMaterialBehaviour.h"
#include "LevelRenderRig.h"
#include "LogCapture.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZUtil/TimeStep.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace DB = Fenmoor::DataBuilder;
using FenmoorTest::Rgba;

namespace
{
    // Each test gets a started rig from SetUp and builds its level through Load. Load also records
    // the two layers that the red quads and Behaviour use.
    class LayerMaterialBehaviourTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            // The rig is started before any test body runs, because Load and Draw both go through
            // m_Rig.
            m_Rig.Start();
        }

        // Layer 1 (z 0) holds the camera; layer 2 (z 1) the layer material.
        App::LevelRuntime& Load(DB::Properties material)
        {
            FenmoorTest::LevelSketch sketch;
            // Layout 10 is 64 x 64 and names entity 50, which AddCamera creates below on layer 1,
            // as its main camera. The layers are later found as "10/1" and "10/2", layout id then
            // layer id.
            sketch.AddLayout(10, {{"width", "64"}, {"height", "64"}, {"mainCamera", "50"}});
            sketch.AddLayer(1, 10, {{"z", "0"}});
            sketch.AddLayer(2, 10, {{"z", "1"}});
            // The behaviour, id 200, goes on the last layer added, layer 2, and takes the test's
            // properties by move.
            sketch.layers.back().behaviours.push_back({200, "LayerMaterialBehaviour", std::move(material), ""});
            FenmoorTest::AddCamera(sketch, 50, 1, 32, 32);
            App::LevelRuntime& level = m_Rig.Load(sketch);
            m_Below = level.FindLayerByName("10/1");
            m_Layer = level.FindLayerByName("10/2");
            return level;
        }

        // Returns null when layer "10/2" was not found, so every test asserts on it before use.
        App::LayerMaterialBehaviour* Behaviour() const
        {
            return m_Layer ? m_Layer->FindComponent<App::LayerMaterialBehaviour>() : nullptr;
        }

        static void Step(App::LevelRuntime& level, float dt, float timeScale = 1.0f)
        {
            // dt is passed as both the first and the third argument. timeScale defaults to 1, so a
            // plain Step advances scaled time by dt.
            level.Update(ZUtil::TimeStep(dt, 1, dt, timeScale));
        }

        FenmoorTest::LevelRenderRig m_Rig;
        App::LevelLayerEntity* m_Below = nullptr;
        App::LevelLayerEntity* m_Layer = nullptr;
    };
}

// Red covers x 0 to 32 of layer 1, so pixel (10, 30) samples the red and (50, 30) the black clear.
// Negated, they become (0, 255, 255) and white.
TEST_F(LayerMaterialBehaviourTest, AScreenReadingLayerShowsTheLayersBelowAsTheirNegative)
{
    App::LevelRuntime& level = Load({{"scriptFile", "InvertLayer.shader"}, {"readsScreen", "1"}});
    ASSERT_NE(Behaviour(), nullptr);
    ASSERT_NE(Behaviour()->GetMaterial(), nullptr);
    EXPECT_TRUE(Behaviour()->ReadsScreen());
    // With blending off, the material's output replaces the pixels it covers instead of mixing
    // with the red beneath.
    EXPECT_FALSE(Behaviour()->GetMaterial()->IsBlendingEnabled());
    FenmoorTest::SolidQuad red(m_Rig.App(), m_Below, FenmoorTest::Box(0, 0, 32, 64), Rgba(255, 0, 0, 255));

    // At time 0 the picture is still itself; a second later its negative.
    m_Rig.Draw(level);
    EXPECT_EQ(FenmoorTest::ToText(m_Rig.Pixel(10, 30)), FenmoorTest::ToText(Rgba(255, 0, 0, 255)));
    Step(level, 1.0f);
    m_Rig.Draw(level);
    EXPECT_EQ(FenmoorTest::ToText(m_Rig.Pixel(10, 30)), FenmoorTest::ToText(Rgba(0, 255, 255, 255)));
    EXPECT_EQ(FenmoorTest::ToText(m_Rig.Pixel(50, 30)), FenmoorTest::ToText(Rgba(255, 255, 255, 255)));
}

// Worked: 0.5 s at scale 1 plus 0.25 s at scale 2 gives 1.0, and the 0.5 s step at scale 0 adds
// nothing. The material's "time" parameter must hold the same value as the behaviour.
TEST_F(LayerMaterialBehaviourTest, TimeCountsScaledSecondsAndStopsWhilePaused)
{
    App::LevelRuntime& level = Load({{"scriptFile", "InvertLayer.shader"}, {"readsScreen", "1"}});
    App::LayerMaterialBehaviour* behaviour = Behaviour();
    ASSERT_NE(behaviour, nullptr);
    ASSERT_NE(behaviour->GetMaterial(), nullptr);
    Step(level, 0.5f);
    Step(level, 0.25f, 2.0f);
    EXPECT_FLOAT_EQ(behaviour->GetTime(), 1.0f);
    Step(level, 0.5f, 0.0f);
    EXPECT_FLOAT_EQ(behaviour->GetTime(), 1.0f);
    EXPECT_FLOAT_EQ(behaviour->GetMaterial()->GetParameter<float>("time")->Get(), 1.0f);
}

TEST_F(LayerMaterialBehaviourTest, AMissingOrRefusedScriptDrawsNothingAndSaysWhich)
{
    // The three names are a file that is absent, a path leading out of the shader folder, and an
    // empty name. Each must leave the behaviour in place with neither material nor render node,
    // and must log the name in quotes.
    for (const char* name : {"Missing.shader", "../../project.pgame", ""})
    {
        SCOPED_TRACE(name);
        // Made inside the loop and before Load, so each pass checks only its own load's messages.
        FenmoorTest::LogCapture log;
        // Each pass loads a new level, which reassigns m_Below and m_Layer.
        App::LevelRuntime& level = Load({{"scriptFile", name}, {"readsScreen", "1"}});
        ASSERT_NE(Behaviour(), nullptr);
        EXPECT_EQ(Behaviour()->GetMaterial(), nullptr);
        EXPECT_EQ(Behaviour()->GetRenderNode(), nullptr);
        EXPECT_TRUE(log.Contains(std::string("\"") + name + "\""));
        // Nothing reads the screen, so the layers below draw straight out.
        FenmoorTest::SolidQuad red(m_Rig.App(), m_Below, FenmoorTest::Box(0, 0, 64, 64), Rgba(255, 0, 0, 255));
        Step(level, 1.0f);
        m_Rig.Draw(level);
        EXPECT_EQ(FenmoorTest::ToText(m_Rig.Pixel(10, 30)), FenmoorTest::ToText(Rgba(255, 0, 0, 255)));
    }
}

TEST_F(LayerMaterialBehaviourTest, AScriptWithoutTimeIsLeftWithoutOne)
{
    // The copy script declares no "time": updates set nothing on it.
    App::LevelRuntime& level = Load({{"scriptFile", "Blit.shader"}, {"readsScreen", "1"}});
    ASSERT_NE(Behaviour(), nullptr);
    ASSERT_NE(Behaviour()->GetMaterial(), nullptr);
    FenmoorTest::SolidQuad red(m_Rig.App(), m_Below, FenmoorTest::Box(0, 0, 32, 64), Rgba(255, 0, 0, 255));
    Step(level, 1.0f);
    // A full second has passed, yet the value read back stays 0.
    EXPECT_EQ(Behaviour()->GetMaterial()->GetParameter<float>("time")->Get(), 0.0f);
    m_Rig.Draw(level);
    // The copy script shows the red unchanged at (10, 30).
    EXPECT_EQ(FenmoorTest::ToText(m_Rig.Pixel(10, 30)), FenmoorTest::ToText(Rgba(255, 0, 0, 255)));
}
