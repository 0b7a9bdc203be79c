// Physics objects in a level loaded from a builder file, stepped by the level
// update: 1000 dynamic boxes made by their physics components (with the
// write-back into their objects) against bare b2World::Step of the same
// boxes, and 500 boxes resting on 200 one-way platform segments against the
// same segments as two-sided chains. Sleeping is off so every body counts;
// the steady-state step must make no heap allocation.
#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "LevelSketch.h"
#include "DataBuilder/ProjectFileWriter.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/TimeStep.h"

#include <box2d/box2d.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
    namespace DB = Fenmoor::DataBuilder;

    constexpr float Dt = 1.0f / 60.0f;
    constexpr int WarmUpSteps = 180;
    constexpr int StackHeight = 10;
    // The levels' layout is 10 and their layer 100; objects from here on.
    constexpr uint64_t FirstObject = 1000;

    // Box centres in world units: stacks of 32 x 32 boxes 48 units apart
    // on the ground's top at y = 0, placed where they rest (each shape is
    // 0.16 units smaller than its object on each side and Box2D keeps a skin
    // of the same size), and without bounce: a stack that tips over keeps
    // the step busy in one scene and not in the other.
    std::vector<b2Vec2> StackedBoxes(int boxes)
    {
        std::vector<b2Vec2> centres;
        for (int i = 0; i < boxes; ++i)
            centres.emplace_back(48.0f * static_cast<float>(i / StackHeight) + 24.0f,
                                 16.0f + 32.0f * static_cast<float>(i % StackHeight));
        return centres;
    }

    DB::Properties BoxProperties(const b2Vec2& centre)
    {
        return {{"x", std::to_string(centre.x)}, {"y", std::to_string(centre.y)}, {"width", "32"}, {"height", "32"},
                {"physics", "Box"},           {"physicsType", "Dynamic"},     {"physicsAllowSleep", "0"},
                {"physicsRestitution", "0"}};
    }

    struct LoadedLevel
    {
        std::unique_ptr<App::ProjectRuntime> project;
        std::unique_ptr<App::LevelRuntime> level;
    };

    LoadedLevel Load(const FenmoorTest::LevelSketch& sketch)
    {
        LoadedLevel loaded;
        const std::vector<char> projectBytes = DB::ProjectBytes(DB::ProjectRecord());
        const auto projectReader = ZUtil::BinaryReader::FromVector(projectBytes);
        loaded.project = std::make_unique<App::ProjectRuntime>(nullptr, *projectReader);
        const std::vector<char> bytes = sketch.FileBytes();
        const auto reader = ZUtil::BinaryReader::FromVector(bytes);
        loaded.level = std::make_unique<App::LevelRuntime>(nullptr, loaded.project.get(), *reader);
        loaded.level->StartDeferredCalls();
        loaded.level->GetPhysicsWorld()->GetWorld()->SetAllowSleeping(false);
        return loaded;
    }

    // Level updates of the loaded level, allocations counted once settled.
    void StepLevel(benchmark::State& state, LoadedLevel loaded)
    {
        const ZUtil::TimeStep step(Dt, 1, Dt, 1.0f);
        for (int i = 0; i < WarmUpSteps; ++i)
            loaded.level->Update(step);
        const long long before = FenmoorBench::Allocations();
        for (auto _ : state)
            loaded.level->Update(step);
        state.counters["allocs_per_step"] =
            static_cast<double>(FenmoorBench::Allocations() - before) / static_cast<double>(state.iterations());
        state.counters["bodies"] = loaded.level->GetPhysicsWorld()->GetWorld()->GetBodyCount();
        // Freed outside the measured loop.
        loaded.level.reset();
    }

    // The bodies the components build: at scale 16, half extents 1 - 0.02
    // by 1 - 0.01, density 2.5, friction 0.2, restitution 0; onBody sees
    // every body made (the ground first).
    template <class OnBody>
    void BuildBoxes(b2World& world, int boxes, OnBody&& onBody)
    {
        world.SetAllowSleeping(false);
        const std::vector<b2Vec2> centres = StackedBoxes(boxes);
        b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        b2PolygonShape groundShape;
        const float width = centres.back().x + 64.0f;
        groundShape.SetAsBox(width / 32.0f - 0.02f, 1.0f - 0.01f, b2Vec2(width / 32.0f, -1.0f), 0.0f);
        b2FixtureDef groundFixture;
        groundFixture.shape = &groundShape;
        groundFixture.density = 2.5f;
        groundFixture.friction = 0.2f;
        groundFixture.restitution = 0.0f;
        ground->CreateFixture(&groundFixture);
        onBody(ground);
        b2PolygonShape box;
        box.SetAsBox(0.98f, 0.99f);
        b2FixtureDef fixture = groundFixture;
        fixture.shape = &box;
        for (const b2Vec2& centre : centres)
        {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = (1.0f / 16.0f) * centre;
            b2Body* body = world.CreateBody(&def);
            body->CreateFixture(&fixture);
            onBody(body);
        }
    }

    void BM_BareBoxes(benchmark::State& state)
    {
        b2World world(b2Vec2(0.0f, -500.0f / 16.0f));
        BuildBoxes(world, static_cast<int>(state.range(0)), [](b2Body*) {});
        for (int i = 0; i < WarmUpSteps; ++i)
        {
            world.Step(Dt, 10, 10);
            world.ClearForces();
        }
        for (auto _ : state)
        {
            world.Step(Dt, 10, 10);
            world.ClearForces();
        }
    }
    BENCHMARK(BM_BareBoxes)->Arg(1000)->Unit(benchmark::kMillisecond);

    // The same bodies made by hand in a level's world, objects as their user
    // data but no components: the world's own share of the level update.
    void BM_LevelWorldBoxes(benchmark::State& state)
    {
        LoadedLevel loaded;
        loaded.level = std::make_unique<App::LevelRuntime>(nullptr, nullptr);
        App::LevelRuntime* level = loaded.level.get();
        App::LevelPhysicsWorld* physics = level->CreateLevelPhysicsWorld();
        BuildBoxes(*physics->GetWorld(), static_cast<int>(state.range(0)), [level](b2Body* body) {
            body->GetUserData().pointer = reinterpret_cast<uintptr_t>(level->CreateEmptyInstance(nullptr));
        });
        StepLevel(state, std::move(loaded));
    }
    BENCHMARK(BM_LevelWorldBoxes)->Arg(1000)->Unit(benchmark::kMillisecond);

    void BM_ComponentBoxes(benchmark::State& state)
    {
        FenmoorTest::LevelSketch sketch;
        sketch.AddLayout(10);
        sketch.AddLayer(100, 10);
        const std::vector<b2Vec2> centres = StackedBoxes(static_cast<int>(state.range(0)));
        const float width = centres.back().x + 64.0f;
        sketch.AddInstance(FirstObject, 100,
                           {{"x", std::to_string(width / 2.0f)}, {"y", "-16"}, {"width", std::to_string(width)},
                            {"height", "32"}, {"physics", "Box"}, {"physicsRestitution", "0"}});
        uint64_t id = FirstObject + 1;
        for (const b2Vec2& centre : centres)
            sketch.AddInstance(id++, 100, BoxProperties(centre));
        StepLevel(state, Load(sketch));
    }
    BENCHMARK(BM_ComponentBoxes)->Arg(1000)->Unit(benchmark::kMillisecond);

    // 500 boxes over 200 ground segments 64 units wide, one record each.
    void BoxesOnSegments(benchmark::State& state, int32_t shapeType)
    {
        constexpr int Segments = 200;
        constexpr int Boxes = 500;
        FenmoorTest::LevelSketch sketch;
        sketch.AddLayout(10);
        sketch.AddLayer(100, 10);
        for (int32_t s = 0; s < Segments; ++s)
            sketch.collisionShapes.push_back({shapeType, 7, false, {{64 * s, 0}, {64 * (s + 1), 0}}});
        for (int i = 0; i < Boxes; ++i)
        {
            const b2Vec2 centre(64.0f * static_cast<float>(i % Segments) + 32.0f,
                                16.0f + 32.5f * static_cast<float>(i / Segments));
            sketch.AddInstance(FirstObject + static_cast<uint64_t>(i), 100, BoxProperties(centre));
        }
        StepLevel(state, Load(sketch));
    }

    void BM_BoxesOnChains(benchmark::State& state) { BoxesOnSegments(state, 1); }
    BENCHMARK(BM_BoxesOnChains)->Unit(benchmark::kMillisecond);

    void BM_BoxesOnOneWayPlatforms(benchmark::State& state) { BoxesOnSegments(state, 2); }
    BENCHMARK(BM_BoxesOnOneWayPlatforms)->Unit(benchmark::kMillisecond);

    void PrintAllocations(const FenmoorBench::MeasuringReporter& measured)
    {
        std::printf("\nHeap allocations per steady-state step (goal 0):\n");
        for (const char* run :
             {"BM_ComponentBoxes/1000", "BM_LevelWorldBoxes/1000", "BM_BoxesOnChains", "BM_BoxesOnOneWayPlatforms"})
            if (const auto allocations = measured.Counter(run, "allocs_per_step"))
                std::printf("  %-28s %.3f %s\n", run, *allocations, *allocations == 0.0 ? "ok" : "ABOVE GOAL");
    }
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    FenmoorBench::PrintRatioTable(reporter,
                                  {{"1000 component boxes / bare Step", "BM_ComponentBoxes/1000", "BM_BareBoxes/1000",
                                    1.0, 1.1},
                                   {"  of which components / the world alone", "BM_ComponentBoxes/1000",
                                    "BM_LevelWorldBoxes/1000", 1.0, 1.1},
                                   {"one-way platforms / two-sided chains", "BM_BoxesOnOneWayPlatforms",
                                    "BM_BoxesOnChains", 1.0, 1.2}});
    PrintAllocations(reporter);
    benchmark::Shutdown();
    return reporter.ExitStatus();
}
