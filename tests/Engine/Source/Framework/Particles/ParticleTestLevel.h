#pragma once
// A level with one particle effect for the particle tests: its owner, the
// kinds' animation (id 77 of the set "Spark", one frame), fixed seeds and
// fixed time steps. Without an application the quads go to memory.
#include "DataBuilder/AnimationSetWriter.h"
#include "FrameworkTestSupport.h"
#include "Framework/Assets/Animation.h"
#include "Framework/Assets/AnimationSet.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Particles/ParticleEffectComponent.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "LevelSketch.h"
#include "TestFolders.h"
#include "ZUtil/TimeStep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace FenmoorTest
{
    namespace DB = Fenmoor::DataBuilder;

    constexpr uint64_t SparkAnimationId = 77;

    // The kind's properties with the spark animation.
    inline DB::Properties Kind(DB::Properties properties = {})
    {
        properties.push_back({"animation", std::to_string(SparkAnimationId)});
        properties.push_back({"sizeX", "2"});
        return properties;
    }

    class ParticleLevelTest : public ::testing::Test
    {
    protected:
        ParticleLevelTest() : m_Previous(std::filesystem::current_path()), m_Root(MakeTempDir("particles"))
        {
            // Resources lie below the working folder without an application.
            std::filesystem::create_directories(m_Root / "Media" / "Anims");
            std::filesystem::current_path(m_Root);
            DB::AnimationSetRecord set;
            set.group = DB::InlineGroup({DB::SolidTexture(2, 2, 255, 255, 255, 255)});
            DB::AnimationRecord spark;
            spark.id = SparkAnimationId;
            spark.name = "spark";
            spark.frames.resize(1);
            set.animations = {spark};
            DB::WriteAnimationSetFile(m_Root / "Media" / "Anims" / "Spark", set);
        }

        ~ParticleLevelTest() override
        {
            level.reset();
            project.reset();
            std::filesystem::current_path(m_Previous);
            std::error_code ignored;
            std::filesystem::remove_all(m_Root, ignored);
        }

        // A layout, a layer and, when physics, the level's world; then the
        // emitter (type 5) at the origin with its kinds, activated.
        App::ParticleEffectComponent* MakeEffect(DB::Properties properties, const std::vector<DB::Properties>& kinds,
                                                 bool physics = false, uint32_t seed = 1)
        {
            level->GetRandomGenerator().Seed(seed);
            App::AnimationSet* set = level->LoadAnimationSet("Spark");
            EXPECT_NE(set, nullptr);
            if (set)
                level->CreateAnimation(set->GetData(), 0);

            LevelSketch frame;
            frame.AddLayout(1);
            frame.AddLayer(2, 1);
            frame.ReadInto(*level);
            if (physics)
                level->CreateLevelPhysicsWorld();

            LevelSketch emitter;
            emitter.AddInstance(3, 2, std::move(properties), 5);
            uint64_t id = 100;
            for (const DB::Properties& kind : kinds)
                emitter.instances.back().object.behaviours.push_back({id++, "ParticleDefSettings", kind, ""});
            emitter.ReadInto(*level);
            owner = level->FindEntity<App::InstanceEntity>(App::EntityId::FromValue(3));
            return owner ? owner->GetParticleEffectComponent() : nullptr;
        }

        // One level update of dt seconds.
        void Step(float dt) { level->Update(ZUtil::TimeStep(dt, 1, dt, 1.0f)); }

        // The live particles in drawing order.
        static std::vector<const App::Particle*> Live(const App::ParticleEffectComponent& effect)
        {
            std::vector<const App::Particle*> live;
            for (const App::Particle* p = effect.GetFirstLive(); p; p = p->next)
                live.push_back(p);
            return live;
        }

        std::filesystem::path m_Previous;
        std::filesystem::path m_Root;
        RegistryReset registry;
        std::unique_ptr<App::ProjectRuntime> project = ReadProject(DB::ProjectRecord());
        std::unique_ptr<App::LevelRuntime> level = std::make_unique<App::LevelRuntime>(nullptr, project.get());
        App::InstanceEntity* owner = nullptr;
    };
}
