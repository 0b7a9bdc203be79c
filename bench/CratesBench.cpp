// 200 crates and 4 player characters that push, pick up, carry and throw
// them: what the crate and character behaviours add to the physics step of
// the same bodies, and the heap allocations of their frames.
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
#include "Game/Behaviours/Player.h"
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
    // Long enough for every character to have picked up, carried and thrown.
    constexpr int WarmUpFrames = 600;
    // A fixed stretch of play, the same for both runs.
    constexpr int MeasuredFrames = 30000;
    constexpr int Players = 4;
    constexpr int CratesPerPlayer = 50;
    constexpr uint64_t FirstPlayer = 1000;
    constexpr uint64_t FirstCrate = 2000;
    // The walking speed of a 100-high, 200-wide jump at g = -500.
    constexpr float WalkSpeed = 158.11f;

    // The keys of a frame, in turns of 150 frames, right then left: walk
    // 30 frames and throw the crate carried (it hits the far wall and drops
    // there), stand 60 frames while it falls (not under it), walk on to it
    // and pick it up in the 140th frame.
    struct Script
    {
        long long frame = 0;
        long long Turn() const { return frame % 150; }
        int32_t Direction() const
        {
            if (Turn() >= 30 && Turn() < 90)
                return 0;
            return (frame / 150) % 2 == 0 ? 1 : -1;
        }
        bool Action() const { return Turn() == 30 || Turn() == 140; }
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
        bool WasActionPressed() override { return g_Script.Action(); }
    };

    DB::Properties Body(const char* sleeps)
    {
        return {{"physics", "Box"},
                {"physicsType", "Dynamic"},
                {"physicsRestitution", "0"},
                {"physicsAllowSleep", sleeps}};
    }

    // Each character in a pen of its own, 240 wide inside, with one crate at
    // its right wall; beside the pen 49 more crates rest in a row, 40 apart.
    // Every other pen's crate may be pushed, and every other crate of the
    // rows. With behaviours, or as bare bodies.
    std::vector<char> SceneBytes(bool behaviours)
    {
        FenmoorTest::LevelSketch sketch;
        sketch.AddLayout(10);
        sketch.AddLayer(20, 10);
        sketch.collisionShapes.push_back({1, 40, false, {{-10000, 100}, {10000, 100}}});
        uint64_t wall = 3000;
        for (int lane = 0; lane < Players; ++lane)
        {
            const int laneX = -4500 + 3000 * lane;
            for (int side : {-1, 1})
                sketch.AddInstance(wall++, 20,
                                   {{"x", std::to_string(laneX + side * 130)},
                                    {"y", "250"},
                                    {"width", "20"},
                                    {"height", "300"},
                                    {"physics", "Box"},
                                    {"physicsType", "Static"}},
                                   1);
            sketch.AddInstance(FirstPlayer + static_cast<uint64_t>(lane), 20,
                               DB::PlayerBodyProperties(static_cast<float>(laneX - 100), 116.0f), 1);
            if (behaviours)
                sketch.instances.back().object.behaviours =
                    FenmoorBench::BenchPlayerBehaviours(5000 + static_cast<uint64_t>(lane) * 2, {{"grabRange", "10"}});
            for (int i = 0; i < CratesPerPlayer; ++i)
            {
                const uint64_t id = FirstCrate + static_cast<uint64_t>(lane * CratesPerPlayer + i);
                const int x = i == 0 ? laneX + 104 : laneX + 300 + 40 * i;
                DB::Properties crate = Body("1");
                crate.insert(crate.end(), {{"x", std::to_string(x)}, {"y", "116"}});
                sketch.AddInstance(id, 20, crate, 1);
                if (behaviours)
                {
                    DB::BehaviourRecord block;
                    block.id = 9000 + id;
                    block.name = "GrabbableBlock";
                    block.properties = {{"grabbable", "1"}, {"pushable", (i + lane) % 2 == 0 ? "1" : "0"}};
                    sketch.instances.back().object.behaviours = {block};
                }
            }
        }
        return sketch.FileBytes();
    }

    struct Scene
    {
        explicit Scene(bool behaviours)
        {
            const std::vector<char> bytes = SceneBytes(behaviours);
            const auto reader = ZUtil::BinaryReader::FromVector(bytes);
            level = std::make_unique<App::LevelRuntime>(nullptr, project.get(), *reader);
            level->StartDeferredCalls();
            for (const auto& entry : level->GetInstancesByLayer())
            {
                const uint64_t id = entry.second->GetId().GetValue();
                if (id >= FirstPlayer && id < FirstPlayer + Players)
                {
                    heroes.push_back(entry.second);
                    if (auto* player = entry.second->FindComponent<App::Player>())
                        players.push_back(player);
                }
            }
        }

        std::unique_ptr<App::ProjectRuntime> project = [] {
            const std::vector<char> bytes = DB::ProjectBytes(DB::ProjectRecord());
            const auto reader = ZUtil::BinaryReader::FromVector(bytes);
            return std::make_unique<App::ProjectRuntime>(nullptr, *reader);
        }();
        std::unique_ptr<App::LevelRuntime> level;
        std::vector<App::InstanceEntity*> heroes;
        std::vector<App::Player*> players;
    };

    void BM_CratesLevelUpdate(benchmark::State& state)
    {
        Scene scene(true);
        const ZUtil::TimeStep step(Dt, 1, Dt, 1.0f);
        g_Script = Script();
        FenmoorBench::HandCounter hands;
        for (int i = 0; i < WarmUpFrames; ++i, ++g_Script.frame)
        {
            scene.level->Update(step);
            hands.Count(scene.players);
        }
        hands.changes = 0;

        long long allocations = 0;
        for (auto _ : state)
        {
            const long long before = FenmoorBench::Allocations();
            scene.level->Update(step);
            allocations += FenmoorBench::Allocations() - before;
            ++g_Script.frame;
            hands.Count(scene.players);
        }
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
        state.counters["pickups_and_throws"] = static_cast<double>(hands.changes);
    }
    BENCHMARK(BM_CratesLevelUpdate)->Iterations(FenmoorBench::Iterations(MeasuredFrames))->Repetitions(FenmoorBench::Repetitions(3))->Unit(benchmark::kMicrosecond);

    // The fixtures the behaviours add to the bodies, added by hand: four
    // face strips on each crate, and a carry box (colliding with nothing)
    // and two grab sensors on each character.
    void AddBehaviourFixtures(Scene& scene)
    {
        for (const auto& entry : scene.level->GetInstancesByLayer())
        {
            App::PhysicsComponent* body = entry.second->GetPhysicsComponent();
            const uint64_t id = entry.second->GetId().GetValue();
            if (!body || id < FirstPlayer)
                continue;
            if (id < FirstPlayer + Players)
                FenmoorBench::AddCharacterFixtures(body, 10.0f);
            else if (id >= FirstCrate)
                FenmoorBench::AddCrateFaceStrips(body);
        }
    }

    // The same bodies without behaviours: the characters' velocities written
    // by a plain loop (walking), then the level physics world's step; with
    // the behaviours' own fixtures when the argument is 1.
    void BM_BareBodiesStep(benchmark::State& state)
    {
        Scene scene(false);
        if (state.range(0) == 1)
            AddBehaviourFixtures(scene);
        const ZUtil::TimeStep step(Dt, 1, Dt, 1.0f);
        App::LevelPhysicsWorld* physics = scene.level->GetPhysicsWorld();
        Script script;
        auto frame = [&] {
            for (App::InstanceEntity* hero : scene.heroes)
            {
                App::PhysicsComponent* body = hero->GetPhysicsComponent();
                b2Vec2 v = body->GetLinearVelocity();
                v.x = static_cast<float>(script.Direction()) * WalkSpeed;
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
    BENCHMARK(BM_BareBodiesStep)->Arg(0)->Arg(1)->Iterations(FenmoorBench::Iterations(MeasuredFrames))->Repetitions(FenmoorBench::Repetitions(3))->Unit(benchmark::kMicrosecond);
}

int main(int argc, char** argv)
{
    App::BehaviourComponentRegistry::Get().Register(
        "BenchInput", App::CreateBehaviourComponentFactory<App::InstanceEntity, BenchInput>());
    App::RegisterBehaviours();
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string update = "BM_CratesLevelUpdate";
    const std::string bare = "BM_BareBodiesStep/0";
    const std::string fixtures = "BM_BareBodiesStep/1";
    FenmoorBench::PrintRatioTable(reporter, {{"200 crates, 4 characters: update / bare step", update, bare, 1.0, 1.3}});
    // For reading the figure above: how much of it Box2D spends on the
    // behaviours' sensors and carry boxes, and how much the behaviours' code.
    const auto ours = reporter.Seconds(update);
    const auto plain = reporter.Seconds(bare);
    const auto shaped = reporter.Seconds(fixtures);
    if (ours && plain && shaped)
        std::printf("  of which: bare step with the behaviours' fixtures / bare step %.2f, update / that step %.2f\n",
                    *shaped / *plain, *ours / *shaped);
    const auto allocations = reporter.Counter(update, "allocs_per_frame");
    const auto hands = reporter.Counter(update, "pickups_and_throws");
    std::printf("  pick-ups and throws in the measured frames: %.0f\n", hands ? *hands : -1.0);
    std::printf("  heap allocations per steady-state frame: %.3f (goal 0) %s\n", allocations ? *allocations : -1.0,
                allocations && *allocations == 0.0 ? "ok" : "ABOVE GOAL");
    benchmark::Shutdown();
    return reporter.ExitStatus();
}
