// Particle effects drawn by the level's render pass on a real window: one
// draw of the live quads, blended normally or additively over what the
// layer drew before. A camera at (32, 32) makes world units the 64 x 64
// window's pixels.
#include "DataBuilder/AnimationSetWriter.h"
#include "Framework/Assets/AnimationSet.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Particles/ParticleEffectComponent.h"
#include "LevelRenderRig.h"
#include "ZUtil/TimeStep.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace DB = Fenmoor::DataBuilder;
using FenmoorTest::Rgba;

namespace
{
    class ParticleEffectDrawTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            ZEngine::Application& app = m_Rig.Start();
            // The animation set file is written under the application's resource directory, where
            // MakeLevel's LoadAnimationSet("Spark") reads it. create_directories does nothing if
            // the folders are already there.
            const std::filesystem::path anims = app.GetResourceDirectory() / "Media" / "Anims";
            std::filesystem::create_directories(anims);
            DB::AnimationSetRecord set;
            set.group = DB::InlineGroup({DB::SolidTexture(2, 2, 255, 255, 255, 255)});
            DB::AnimationRecord spark;
            // Id 77 is the value the particle kind's "animation" key names in MakeLevel.
            spark.id = 77;
            spark.name = "spark";
            spark.frames.resize(1);
            set.animations = {spark};
            DB::WriteAnimationSetFile(anims / "Spark", set);
        }

        void TearDown() override
        {
            // The backdrop quad was made on a layer of the level, so it is released before the
            // level. Calling this twice is harmless, since resetting an empty pointer does
            // nothing.
            m_Background.reset();
            m_Level.reset();
        }

        // A grey backdrop and a 20 x 20 half-transparent red particle at the
        // middle of the window, held still for a long life.
        App::ParticleEffectComponent* MakeLevel(bool additive)
        {
            ZEngine::Application& app = m_Rig.App();
            m_Level = std::make_unique<App::LevelRuntime>(&app, App::GetRunningProject());
            App::AnimationSet* set = m_Level->LoadAnimationSet("Spark");
            EXPECT_NE(set, nullptr);
            // The spark animation exists in the level before the sketch, whose particle kind names
            // it by 77, is read in.
            if (set)
                m_Level->CreateAnimation(set->GetData(), 0);

            FenmoorTest::LevelSketch sketch;
            sketch.AddLayout(10, {{"width", "64"}, {"height", "64"}, {"mainCamera", "50"}});
            sketch.AddLayer(1, 10);
            FenmoorTest::AddCamera(sketch, 50, 1, 32, 32);
            // "emitting" 0 keeps the effect from emitting on its own, so the only particle is the
            // one the test spawns.
            sketch.AddInstance(3, 1,
                               {{"x", "32"}, {"y", "32"}, {"z", "5"}, {"additive", additive ? "1" : "0"},
                                {"emitting", "0"}},
                               5);
            sketch.instances.back().object.behaviours.push_back({100,
                                                                 "ParticleDefSettings",
                                                                 {{"animation", "77"},
                                                                  {"sizeX", "20"},
                                                                  {"velocity", "0"},
                                                                  {"lifetime", "100"},
                                                                  {"fadeinEnd", "0"},
                                                                  {"fadeoutStart", "1"},
                                                                  {"green", "0"},
                                                                  {"blue", "0"},
                                                                  {"alpha", "0.5"}},
                                                                 ""});
            sketch.ReadInto(*m_Level);
            App::LevelLayerEntity* layer = m_Level->FindLayerByName("10/1");
            EXPECT_NE(layer, nullptr);
            // The grey quad covers the whole 64 x 64 window on the same layer as the effect.
            m_Background = std::make_unique<FenmoorTest::SolidQuad>(app, layer, FenmoorTest::Box(0, 0, 64, 64),
                                                                     Rgba(100, 100, 100, 255), 0);
            auto* owner = m_Level->FindEntity<App::InstanceEntity>(App::EntityId::FromValue(3));
            // Returns null if instance 3 was not made, and the tests assert on that.
            return owner ? owner->GetParticleEffectComponent() : nullptr;
        }

        void ExpectNear(const Rgba& pixel, const Rgba& expected)
        {
            // Each channel may be off by 2. Alpha is not compared.
            const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
            EXPECT_TRUE(near(pixel.r, expected.r) && near(pixel.g, expected.g) && near(pixel.b, expected.b))
                << FenmoorTest::ToText(pixel) << " against " << FenmoorTest::ToText(expected);
        }

        FenmoorTest::LevelRenderRig m_Rig;
        std::unique_ptr<App::LevelRuntime> m_Level;
        std::unique_ptr<FenmoorTest::SolidQuad> m_Background;
    };
}

TEST_F(ParticleEffectDrawTest, NormalBlendingMixesAndAdditiveBlendingAdds)
{
    struct Case
    {
        bool additive;
        Rgba inside;
    };
    // Alpha 0.5 is the byte 128: 128/255 of the red over the grey.
    const float a = 128.0f / 255.0f;
    // Normal blending: red is 255 × 0.502 + 100 × 0.498 + 0.5 ≈ 178.3, giving 178, and green and
    // blue are 0 + 49.8 + 0.5, giving 50.
    const auto mix = [a](float over, float under) { return int(over * a + under * (1 - a) + 0.5f); };
    // Additive blending: red is 128 + 100 = 228, under the 255 cap. Green and blue stay at the
    // backdrop's 100 because the particle adds 0 to them.
    const auto add = [a](float over, float under) { return std::min(255, int(over * a + under + 0.5f)); };
    for (const Case& c : {Case{false, Rgba(mix(255, 100), mix(0, 100), mix(0, 100), 255)},
                          Case{true, Rgba(add(255, 100), 100, 100, 255)}})
    {
        SCOPED_TRACE(c.additive ? "additive" : "normal");
        App::ParticleEffectComponent* effect = MakeLevel(c.additive);
        ASSERT_NE(effect, nullptr);
        ASSERT_NE(effect->SpawnAt(b2Vec2(32, 32), b2Vec2(0, 0), 100.0f), nullptr);
        // One level update is needed before the spawned particle counts as drawn.
        m_Level->Update(ZUtil::TimeStep(0.0f, 1, 0.0f, 1.0f));
        ASSERT_EQ(effect->GetDrawnCount(), 1);
        m_Rig.Draw(*m_Level);
        ExpectNear(m_Rig.Pixel(32, 32), c.inside);
        // Outside the particle's 20 x 20 quad the backdrop shows alone.
        ExpectNear(m_Rig.Pixel(5, 5), Rgba(100, 100, 100, 255));
        // Tearing down inside the loop lets the next case build a fresh level and backdrop. The
        // framework's own TearDown call afterwards finds both pointers empty.
        TearDown();
    }
}

TEST_F(ParticleEffectDrawTest, AnInvisibleOwnerDrawsNothing)
{
    App::ParticleEffectComponent* effect = MakeLevel(false);
    ASSERT_NE(effect, nullptr);
    effect->SpawnAt(b2Vec2(32, 32), b2Vec2(0, 0), 100.0f);
    m_Level->Update(ZUtil::TimeStep(0.0f, 1, 0.0f, 1.0f));
    // Visibility is switched off after the update and before the draw, so the live particle exists
    // but only the grey shows.
    effect->GetOwner()->SetVisible(false);
    m_Rig.Draw(*m_Level);
    ExpectNear(m_Rig.Pixel(32, 32), Rgba(100, 100, 100, 255));
}
