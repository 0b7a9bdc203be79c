// Scripted characters on one long ground: what their behaviours, the
// command objects, the layer switches and the contact filters add to the
// physics step of the same bodies.
#include "AllocationCounter.h"

#include "BenchSupport.h"
#include "LevelSketch.h"
#include "DataBuilder/ProjectFileWriter.h"
#include "Framework/Behaviours/BehaviourRegistrations.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Game/Behaviours/AICharacter.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/TimeStep.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
    namespace DB = Fenmoor::DataBuilder;

    constexpr float Dt = 1.0f / 60.0f;
    constexpr int WarmUpFrames = 120;
    constexpr int Characters = 20;
    constexpr int Crates = 200;
    constexpr int Filtered = 50;
    constexpr uint64_t CharacterClass = 61;
    constexpr uint64_t CrateClass = 62;
    // The script repeats every Period units along the ground: a layer
    // switch, a jump and a short wait. Characters start one period apart,
    // so they never meet.
    constexpr int Period = 500;
    constexpr int Periods = 70;

    DB::BehaviourRecord Behaviour(uint64_t& nextId, const char* name, DB::Properties properties = {})
    {
        DB::BehaviourRecord record;
        record.id = nextId++;
        record.name = name;
        record.properties = std::move(properties);
        return record;
    }

    // The scene, with every behaviour or as bare bodies (the detectors of
    // the script are bodies of their own either way).
    std::vector<char> SceneBytes(bool behaviours)
    {
        FenmoorTest::LevelSketch sketch;
        sketch.AddLayout(10);
        sketch.AddLayer(20, 10);
        sketch.AddLayer(21, 10, {{"name", "InitialAI"}});
        sketch.AddLayer(22, 10, {{"name", "Second"}});
        sketch.collisionShapes.push_back({1, 40, false, {{-3000, 100}, {40000, 100}}});
        uint64_t id = 1000;
        uint64_t behaviourId = 100000;
        auto add = [&](uint64_t layer, DB::Properties properties, uint64_t typeId, uint64_t classId,
                       std::vector<DB::BehaviourRecord> attached) {
            sketch.AddInstance(id++, layer, std::move(properties), typeId);
            sketch.instances.back().object.classId = classId;
            if (behaviours)
                sketch.instances.back().object.behaviours = std::move(attached);
        };
        auto detector = [&](float x, float width, std::vector<DB::BehaviourRecord> attached) {
            add(21, {{"x", std::to_string(x)}, {"y", "116"}, {"width", std::to_string(width)}, {"height", "40"}}, 6, 0,
                std::move(attached));
        };

        for (int i = 0; i < Characters; ++i)
        {
            add(20,
                {{"x", std::to_string(Period * i)},
                 {"y", "116"},
                 {"width", "32"},
                 {"height", "32"},
                 {"physics", "Box"},
                 {"physicsType", "Dynamic"},
                 {"physicsRestitution", "0"},
                 {"physicsRotationFixed", "1"},
                 {"physicsAllowSleep", "0"}},
                1, CharacterClass,
                {Behaviour(behaviourId, "Player",
                           {{"jumpHeight", "100"}, {"maxJumpWidth", "200"}, {"throwHeight", "60"}, {"throwXDistance", "120"}}),
                 Behaviour(behaviourId, "AICharacter")});
        }

        const float length = float(Period * Periods);
        detector(0.5f * length - 100.0f, length + 200.0f, {Behaviour(behaviourId, "AITrigger", {{"Behaviour", "Right"}})});
        for (int k = 0; k < Periods; ++k)
        {
            const float x = float(Period * k);
            DB::Properties condition = {{"TriggerType", std::to_string(CharacterClass)}};
            condition.push_back({k % 2 == 0 ? "Layer" : "DisableLayer", "22"});
            detector(x + 100.0f, 20.0f, {Behaviour(behaviourId, "AICondition", condition)});
            detector(x + 250.0f, 20.0f, {Behaviour(behaviourId, "AITrigger", {{"Behaviour", "Jump"}})});
            detector(x + 400.0f, 20.0f,
                     {Behaviour(behaviourId, "AITrigger", {{"Behaviour", "Wait"}, {"WaitTime", "0.25"}})});
        }

        // Crates in ten stacks of twenty, left of the script.
        for (int i = 0; i < Crates; ++i)
            add(20,
                {{"x", std::to_string(-2500 + 60 * (i / 20))},
                 {"y", std::to_string(110 + 20 * (i % 20))},
                 {"width", "20"},
                 {"height", "20"},
                 {"physics", "Box"},
                 {"physicsType", "Dynamic"},
                 {"physicsRestitution", "0"}},
                1, CrateClass, {});

        // Filtered objects kept awake on the ground beyond the script's end:
        // every sub-step each contact of theirs is decided by the filter.
        for (int i = 0; i < Filtered; ++i)
            add(20,
                {{"x", std::to_string(37000 + 40 * i)},
                 {"y", "108"},
                 {"width", "16"},
                 {"height", "16"},
                 {"physics", "Box"},
                 {"physicsType", "Dynamic"},
                 {"physicsRestitution", "0"},
                 {"physicsAllowSleep", "0"}},
                1, 0, {Behaviour(behaviourId, "PhysicsFilter", {{"exceptionClasses", std::to_string(CrateClass)}})});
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
        }

        std::unique_ptr<App::ProjectRuntime> project = [] {
            DB::ProjectRecord record;
            for (uint64_t id : {CharacterClass, CrateClass})
            {
                DB::ObjectRecord object;
                object.id = id;
                record.classes.push_back(object);
            }
            const std::vector<char> bytes = DB::ProjectBytes(record);
            const auto reader = ZUtil::BinaryReader::FromVector(bytes);
            return std::make_unique<App::ProjectRuntime>(nullptr, *reader);
        }();
        std::unique_ptr<App::LevelRuntime> level;
    };

    void BM_ScriptedLevelUpdate(benchmark::State& state)
    {
        Scene scene(true);
        const ZUtil::TimeStep step(Dt, 1, Dt, 1.0f);
        for (int i = 0; i < WarmUpFrames; ++i)
            scene.level->Update(step);

        const long long before = FenmoorBench::Allocations();
        for (auto _ : state)
            scene.level->Update(step);
        state.counters["allocs_per_frame"] =
            static_cast<double>(FenmoorBench::Allocations() - before) / static_cast<double>(state.iterations());
        // How far the first character got: it walks, jumps and waits.
        state.counters["walked"] = scene.level->GetComponent<App::AICharacter>()->GetOwner()->GetX();
    }
    BENCHMARK(BM_ScriptedLevelUpdate)->Unit(benchmark::kMicrosecond);

    // The same bodies without behaviours: the level physics world's step.
    void BM_BareBodiesStep(benchmark::State& state)
    {
        Scene scene(false);
        const ZUtil::TimeStep step(Dt, 1, Dt, 1.0f);
        App::LevelPhysicsWorld* physics = scene.level->GetPhysicsWorld();
        for (int i = 0; i < WarmUpFrames; ++i)
            physics->Step(step);
        for (auto _ : state)
            physics->Step(step);
    }
    BENCHMARK(BM_BareBodiesStep)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char** argv)
{
    App::RegisterBehaviours();
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    FenmoorBench::PrintRatioTable(reporter, {{"20 scripted characters, 200 crates, 50 filtered: level update / step",
                                              "BM_ScriptedLevelUpdate", "BM_BareBodiesStep", 1.0, 1.35}});
    const auto allocations = reporter.Counter("BM_ScriptedLevelUpdate", "allocs_per_frame");
    std::printf("  heap allocations per steady-state frame: %.3f (goal 0) %s\n", allocations ? *allocations : -1.0,
                allocations && *allocations == 0.0 ? "ok" : "ABOVE GOAL");
    benchmark::Shutdown();
    return 0;
}
