// Player characters walking and jumping on one ground: what the behaviour
// adds to the physics step it drives.
#include "AllocationCounter.h"

#include "BenchSupport.h"
#include "GameplayBench.h"
#include "LevelSketch.h"
#include "DataBuilder/ProjectFileWriter.h"
#include "DataBuilder/PlayerDataRules.h"
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Behaviours/BehaviourComponentRegistry.h"
#include "Framework/Behaviours/BehaviourRegistrations.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Game/Behaviours/IPlayerInput.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/TimeStep.h"

#include <benchmark/benchmark.h>
#include <box2d/b2_fixture.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
    namespace DB = Fenmoor::DataBuilder;

    constexpr float Dt = 1.0f / 60.0f;
    constexpr int WarmUpFrames = 120;
    // The walking speed and launch of a 100-high, 200-wide jump at g = -500.
    const b2Vec2 Jump(158.11f, 316.23f);

    // The keys every character holds in a frame: a direction that turns
    // every 90 frames and a jump every 50.
    struct Script
    {
        long long frame = 0;
        int32_t Direction() const { return (frame / 90) % 2 == 0 ? 1 : -1; }
        bool Jump() const { return frame % 50 == 0; }
    };
    Script g_Script;

    class BenchInput : public App::BehaviourComponent<App::InstanceEntity>, public App::IPlayerInput
    {
    public:
        BenchInput(App::Runtime* runtime, App::InstanceEntity* owner, App::SharedBehaviourData* data)
            : BehaviourComponent<App::InstanceEntity>(runtime, owner, data)
        {
        }
        int32_t GetHorizontalDirection() override { return g_Script.Direction(); }
        bool IsJumpHeld() override { return g_Script.Jump(); }
    };

    // count 32 x 32 characters 48 apart on a ground 100 high; with behaviours
    // or as bare bodies.
    std::vector<char> SceneBytes(int count, bool players)
    {
        FenmoorTest::LevelSketch sketch;
        sketch.AddLayout(10);
        sketch.AddLayer(20, 10);
        sketch.collisionShapes.push_back({1, 40, false, {{-10000, 100}, {10000, 100}}});
        for (int i = 0; i < count; ++i)
        {
            sketch.AddInstance(1000 + static_cast<uint64_t>(i), 20,
                               DB::PlayerBodyProperties(static_cast<float>(-2400 + 48 * i), 116.0f), 1);
            if (players)
                sketch.instances.back().object.behaviours =
                    FenmoorBench::BenchPlayerBehaviours(5000 + static_cast<uint64_t>(i) * 2);
        }
        return sketch.FileBytes();
    }

    struct Scene
    {
        explicit Scene(int count, bool players)
        {
            const std::vector<char> bytes = SceneBytes(count, players);
            const auto reader = ZUtil::BinaryReader::FromVector(bytes);
            level = std::make_unique<App::LevelRuntime>(nullptr, project.get(), *reader);
            level->StartDeferredCalls();
            for (const auto& entry : level->GetInstancesByLayer())
                if (App::PhysicsComponent* physics = entry.second->GetPhysicsComponent())
                    bodies.push_back(physics);
        }

        std::unique_ptr<App::ProjectRuntime> project = [] {
            const std::vector<char> bytes = DB::ProjectBytes(DB::ProjectRecord());
            const auto reader = ZUtil::BinaryReader::FromVector(bytes);
            return std::make_unique<App::ProjectRuntime>(nullptr, *reader);
        }();
        std::unique_ptr<App::LevelRuntime> level;
        std::vector<App::PhysicsComponent*> bodies;
    };

    void BM_PlayersLevelUpdate(benchmark::State& state)
    {
        Scene scene(static_cast<int>(state.range(0)), true);
        const ZUtil::TimeStep step(Dt, 1, Dt, 1.0f);
        g_Script = Script();
        for (int i = 0; i < WarmUpFrames; ++i, ++g_Script.frame)
            scene.level->Update(step);

        FenmoorBench::CountedFrames(state, [&] {
            scene.level->Update(step);
            ++g_Script.frame;
        });
    }
    BENCHMARK(BM_PlayersLevelUpdate)->Arg(100)->Unit(benchmark::kMicrosecond);

    // The fixtures a character adds to its body, added by hand: a carry
    // box that collides with nothing until a crate is carried, and a grab
    // sensor on each side ("grabRange" is not set here, so they are 0 wide).
    void AddCharacterFixtures(Scene& scene)
    {
        for (App::PhysicsComponent* body : scene.bodies)
            FenmoorBench::AddCharacterFixtures(body, 0.0f);
    }

    // The same bodies driven by hand: the velocities the characters would
    // get, written by a loop (jumps from anywhere, no ground test), then the
    // level physics world's step; with the characters' own fixtures when the
    // second argument is 1.
    void BM_PlainVelocityLoopStep(benchmark::State& state)
    {
        Scene scene(static_cast<int>(state.range(0)), false);
        if (state.range(1) == 1)
            AddCharacterFixtures(scene);
        const ZUtil::TimeStep step(Dt, 1, Dt, 1.0f);
        App::LevelPhysicsWorld* physics = scene.level->GetPhysicsWorld();
        Script script;
        auto frame = [&] {
            for (App::PhysicsComponent* body : scene.bodies)
            {
                b2Vec2 v = body->GetLinearVelocity();
                v.x = static_cast<float>(script.Direction()) * Jump.x;
                if (script.Jump() && v.y <= 0.0f && v.y > -1.0f)
                    v.y = Jump.y;
                body->SetLinearVelocity(v);
            }
            physics->Step(step);
            ++script.frame;
        };
        for (int i = 0; i < WarmUpFrames; ++i)
            frame();
        for (auto _ : state)
            frame();
    }
    BENCHMARK(BM_PlainVelocityLoopStep)->Args({100, 0})->Args({100, 1})->Unit(benchmark::kMicrosecond);
}

int main(int argc, char** argv)
{
    App::BehaviourComponentRegistry::Get().Register(
        "BenchInput", App::CreateBehaviourComponentFactory<App::InstanceEntity, BenchInput>());
    App::RegisterBehaviours();
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    FenmoorBench::PrintRatioTable(
        reporter,
        {{"100 players: level update / plain loop + step", "BM_PlayersLevelUpdate/100",
          "BM_PlainVelocityLoopStep/100/0", 1.0, 1.3},
         {"the same, the step with the characters' fixtures", "BM_PlayersLevelUpdate/100",
          "BM_PlainVelocityLoopStep/100/1", 1.0, 1.3}});
    const auto allocations = reporter.Counter("BM_PlayersLevelUpdate/100", "allocs_per_frame");
    std::printf("  heap allocations per steady-state frame: %.3f (goal 0) %s\n", allocations ? *allocations : -1.0,
                allocations && *allocations == 0.0 ? "ok" : "ABOVE GOAL");
    benchmark::Shutdown();
    return reporter.ExitStatus();
}
