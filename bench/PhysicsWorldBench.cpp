// LevelPhysicsWorld::Step, driven by the level update with the seam filter
// and contact callbacks on every body, against bare b2World::Step of the same
// scene (stacks of boxes on a ground, never sleeping) at 200, 1000 and 3000
// bodies. The level's step must make no heap allocation once settled.
#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsContact.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "ZUtil/TimeStep.h"

#include <box2d/box2d.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace
{
    // One frame at 60 Hz. The bare world steps by it directly, and the level gets it through the
    // TimeStep below, so both sides advance the same simulated time per iteration.
    constexpr float Dt = 1.0f / 60.0f;
    // BuildScene uses this as the number of boxes per stack and rounds the stack count up. For
    // example, 1000 boxes make 100 full stacks, and 205 boxes make 21 stacks with 5 boxes in the
    // last one.
    constexpr int StackHeight = 10;
    // Steps before measuring, so the stacks have settled.
    constexpr int WarmUpSteps = 120;

    // Stacks of StackHeight unit boxes on a static ground; onBody sees every
    // body made (the ground first).
    void BuildScene(b2World& world, int boxes, const std::function<void(b2Body*)>& onBody)
    {
        // Without this, settled stacks would fall asleep and later steps would skip their
        // contacts. With it, every measured step solves every contact, in both benchmarks alike.
        world.SetAllowSleeping(false);
        // Ceiling division by the stack height: (200 + 9) / 10 = 20 stacks.
        const int stacks = (boxes + StackHeight - 1) / StackHeight;
        b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        b2PolygonShape groundShape;
        // The ground has half-width stacks + 2 and is centred at x = stacks, with its top at y =
        // 0. For 20 stacks it spans x = -2 to 42, while the boxes reach from 0.5 to 39.5, so every
        // stack rests on it with room to spare.
        groundShape.SetAsBox(stacks * 1.0f + 2.0f, 0.5f, b2Vec2(stacks * 1.0f, -0.5f), 0.0f);
        ground->CreateFixture(&groundShape, 0.0f);
        onBody(ground);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        for (int i = 0; i < boxes; ++i)
        {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            // Box i sits in stack i / 10 at x = 2·(i / 10) + 1, at level i % 10, centred 0.5 above
            // its level so it rests on the box below. For example, i = 23 gives x = 5, y = 3.5.
            // Stacks are 2 apart, so neighbouring unit boxes leave a gap of 1 and touch only
            // within their own stack.
            def.position.Set(2.0f * static_cast<float>(i / StackHeight) + 1.0f, 0.5f + static_cast<float>(i % StackHeight));
            b2Body* body = world.CreateBody(&def);
            body->CreateFixture(&box, 1.0f);
            onBody(body);
        }
    }

    void BM_BareWorldStep(benchmark::State& state)
    {
        b2World world(b2Vec2(0.0f, -500.0f / 16.0f));
        // The bare world has no entities, so the per-body callback does nothing.
        BuildScene(world, static_cast<int>(state.range(0)), [](b2Body*) {});
        // The same warm-up as the level benchmark, so both measure stacks that have already
        // settled.
        for (int i = 0; i < WarmUpSteps; ++i)
            world.Step(Dt, 10, 10);
        for (auto _ : state)
        {
            world.Step(Dt, 10, 10);
            world.ClearForces();
        }
    }
    BENCHMARK(BM_BareWorldStep)->Arg(200)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

    void BM_LevelPhysicsWorldStep(benchmark::State& state)
    {
        // A level runtime with no application or project. It creates the physics world, and the
        // scene is built directly into that world's b2World.
        auto level = std::make_unique<App::LevelRuntime>(nullptr, nullptr);
        App::LevelPhysicsWorld* physics = level->CreateLevelPhysicsWorld();
        long long calls = 0;
        // One callback serves begin, end, pre-solve and post-solve. It counts touching contacts
        // into calls, which is then kept alive with DoNotOptimize, so the callback work cannot be
        // dropped from the measurement.
        auto count = [&calls](App::PhysicsContact* contact) {
            calls += contact->IsTouching() ? 1 : 0;
        };
        // Every body, the ground included, gets an empty instance entity stored in its user data,
        // plus all four contact callbacks keyed by that entity. Every contact in the scene
        // therefore has callbacks on both of its bodies.
        BuildScene(*physics->GetWorld(), static_cast<int>(state.range(0)), [&](b2Body* body) {
            App::InstanceEntity* entity = level->CreateEmptyInstance(nullptr);
            body->GetUserData().pointer = reinterpret_cast<uintptr_t>(entity);
            physics->AddBeginContactCallback(entity, count);
            physics->AddEndContactCallback(entity, count);
            physics->AddPreSolveCallback(entity, count);
            physics->AddPostSolveCallback(entity, count);
        });
        physics->AddPostStepListener([&calls](const ZUtil::TimeStep&) { ++calls; }, 0);
        const ZUtil::TimeStep step(Dt, 1, Dt, 1.0f);
        // Warm-up goes through the level update, the same path as the measured loop. Allocations
        // made while the stacks settle and contacts first appear therefore fall before the count
        // starts.
        for (int i = 0; i < WarmUpSteps; ++i)
            level->Update(step);

        // Heap allocations counted across the measured loop only, then divided by iterations. For
        // example, 30 allocations over 300 steps report 0.1; the goal is exactly 0.
        const long long before = FenmoorBench::Allocations();
        for (auto _ : state)
            level->Update(step);
        const long long allocations = FenmoorBench::Allocations() - before;
        state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
        benchmark::DoNotOptimize(calls);
        // Freed by the runtime, outside the measured loop.
        level.reset();
    }
    // The same three sizes as the bare benchmark, so PrintRatios can pair the runs by their /200,
    // /1000 and /3000 suffixes.
    BENCHMARK(BM_LevelPhysicsWorldStep)->Arg(200)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

    void PrintRatios(const FenmoorBench::MeasuringReporter& measured)
    {
        // The ratio compares CPU seconds per step. For example, 1.10 ms against 1.00 ms gives
        // 1.100, which is within 1.15.
        std::printf("\nLevelPhysicsWorld step / bare b2World::Step (goal at most 1.15, no allocations):\n");
        for (const char* bodies : {"200", "1000", "3000"})
        {
            const auto ours = measured.CpuSeconds(std::string("BM_LevelPhysicsWorldStep/") + bodies);
            const auto base = measured.CpuSeconds(std::string("BM_BareWorldStep/") + bodies);
            const auto allocations = measured.Counter(std::string("BM_LevelPhysicsWorldStep/") + bodies, "allocs_per_step");
            // A size is skipped when either side did not run, for instance when it is excluded by
            // a benchmark filter.
            if (!ours || !base)
                continue;
            const double ratio = *ours / *base;
            // A missing allocation counter prints -1 and is marked ABOVE GOAL. Only an exact 0.0
            // passes.
            std::printf("  %5s bodies: %7.3f ms/step vs %7.3f ms/step  ratio %5.3f %s, %.3f allocations/step %s\n",
                        bodies, *ours * 1e3, *base * 1e3, ratio, ratio <= 1.15 ? "ok" : "ABOVE GOAL",
                        allocations ? *allocations : -1.0, allocations && *allocations == 0.0 ? "ok" : "ABOVE GOAL");
        }
    }
}

// Both benchmarks are registered by the BENCHMARK macros, so main only runs them, prints the
// table, and returns the reporter's status as the exit code.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return reporter.ExitStatus();
}
