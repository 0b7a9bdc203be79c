// Scripted characters on one long ground, fetching, carrying and throwing
// crates: what their behaviours, the crates, the command objects, the layer
// switches and the contact filters add to the physics step of the same
// bodies.
#include "AllocationCounter.h"

#include "BenchSupport.h"
#include "GameplayBench.h"
#include "LevelSketch.h"
#include "DataBuilder/ProjectFileWriter.h"
#include "DataBuilder/PlayerDataRules.h"
#include "Framework/Behaviours/BehaviourRegistrations.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Game/Behaviours/AICharacter.h"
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
    constexpr int WarmUpFrames = 120;
    // Ten seconds of play, the same for every run.
    constexpr int MeasuredFrames = 600;
    // The walking speed of a 100-high, 200-wide jump at g = -500.
    constexpr float WalkSpeed = 158.11f;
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
                DB::PlayerBodyProperties(static_cast<float>(Period * i), 116.0f, {{"width", "32"}, {"height", "32"}}),
                1, CharacterClass,
                {Behaviour(behaviourId, "Player",
                           {{"jumpHeight", "100"},
                            {"maxJumpWidth", "200"},
                            {"throwHeight", "60"},
                            {"throwXDistance", "120"},
                            {"grabRange", "10"}}),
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
            detector(x + 150.0f, 10.0f, {Behaviour(behaviourId, "AITrigger", {{"Behaviour", "Pickup"}})});
            detector(x + 250.0f, 20.0f, {Behaviour(behaviourId, "AITrigger", {{"Behaviour", "Jump"}})});
            detector(x + 320.0f, 20.0f,
                     {Behaviour(behaviourId, "AITrigger", {{"Behaviour", "Wait"}, {"WaitTime", "0.25"}})});
            detector(x + 400.0f, 10.0f, {Behaviour(behaviourId, "AITrigger", {{"Behaviour", "Drop"}})});
        }

        // Each character's crate lies ahead of its first pick-up; thrown
        // into the next period, it is pushed to that period's pick-up and
        // taken again. The other crates stand in 18 stacks of ten left of
        // the script.
        const DB::Properties crateBody = {{"width", "32"},
                                          {"height", "32"},
                                          {"physics", "Box"},
                                          {"physicsType", "Dynamic"},
                                          {"physicsRestitution", "0"}};
        auto crate = [&](float x, float y, float size) {
            DB::Properties properties = crateBody;
            properties[0].value = properties[1].value = std::to_string(size);
            properties.push_back({"x", std::to_string(x)});
            properties.push_back({"y", std::to_string(y)});
            add(20, std::move(properties), 1, CrateClass,
                {Behaviour(behaviourId, "GrabbableBlock", {{"grabbable", "1"}, {"pushable", "1"}})});
        };
        for (int i = 0; i < Characters; ++i)
            crate(float(Period * i + 166), 116.0f, 32.0f);
        for (int i = 0; i < Crates - Characters; ++i)
            crate(float(-2900 + 50 * (i / 10)), float(116 + 32 * (i % 10)), 32.0f);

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

    std::vector<App::Player*> PlayersOf(App::LevelRuntime& level)
    {
        std::vector<App::Player*> players;
        for (App::ComponentBase* component : level.GetComponents())
            if (auto* player = dynamic_cast<App::Player*>(component))
                players.push_back(player);
        return players;
    }

    void BM_ScriptedLevelUpdate(benchmark::State& state)
    {
        Scene scene(true);
        const ZUtil::TimeStep step(Dt, 1, Dt, 1.0f);
        const std::vector<App::Player*> players = PlayersOf(*scene.level);
        FenmoorBench::HandCounter hands;
        for (int i = 0; i < WarmUpFrames; ++i)
        {
            scene.level->Update(step);
            hands.Count(players);
        }
        hands.changes = 0;

        long long allocations = 0;
        for (auto _ : state)
        {
            const long long before = FenmoorBench::Allocations();
            scene.level->Update(step);
            allocations += FenmoorBench::Allocations() - before;
            hands.Count(players);
        }
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
        state.counters["pickups_and_throws"] = static_cast<double>(hands.changes);
        // How far the first character got: it walks, jumps and waits.
        state.counters["walked"] = scene.level->GetComponent<App::AICharacter>()->GetOwner()->GetX();
    }
    BENCHMARK(BM_ScriptedLevelUpdate)->Iterations(FenmoorBench::Iterations(MeasuredFrames))->Repetitions(FenmoorBench::Repetitions(3))->Unit(benchmark::kMicrosecond);

    // The fixtures the behaviours add, added by hand: a carry box (colliding
    // with nothing) and two grab sensors on each character, four face
    // strips on each crate.
    void AddBehaviourFixtures(Scene& scene)
    {
        for (const auto& entry : scene.level->GetInstancesByLayer())
        {
            App::PhysicsComponent* body = entry.second->GetPhysicsComponent();
            App::ClassEntity* classEntity = entry.second->GetClassEntity();
            if (!body || !classEntity)
                continue;
            if (classEntity->GetId().GetValue() == CharacterClass)
                FenmoorBench::AddCharacterFixtures(body, 10.0f);
            else if (classEntity->GetId().GetValue() == CrateClass)
                FenmoorBench::AddCrateFaceStrips(body);
        }
    }

    // The same bodies without behaviours: the characters walked right by a
    // plain loop at their walking speed, as their script mostly has them,
    // then the level physics world's step; with the behaviours' own fixtures
    // when the argument is 1.
    void BM_BareBodiesStep(benchmark::State& state)
    {
        Scene scene(false);
        if (state.range(0) == 1)
            AddBehaviourFixtures(scene);
        std::vector<App::PhysicsComponent*> characters;
        for (const auto& entry : scene.level->GetInstancesByLayer())
        {
            const App::ClassEntity* classEntity = entry.second->GetClassEntity();
            if (classEntity && classEntity->GetId().GetValue() == CharacterClass)
                characters.push_back(entry.second->GetPhysicsComponent());
        }
        const ZUtil::TimeStep step(Dt, 1, Dt, 1.0f);
        App::LevelPhysicsWorld* physics = scene.level->GetPhysicsWorld();
        auto frame = [&] {
            for (App::PhysicsComponent* body : characters)
                body->SetLinearVelocity(b2Vec2(WalkSpeed, body->GetLinearVelocity().y));
            physics->Step(step);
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
    App::RegisterBehaviours();
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string update = "BM_ScriptedLevelUpdate";
    const std::string bare = "BM_BareBodiesStep/0";
    const std::string fixtures = "BM_BareBodiesStep/1";
    FenmoorBench::PrintRatioTable(
        reporter, {{"20 scripted characters, 200 crates, 50 filtered: update / bare step", update, bare, 1.0, 1.35}});
    // For reading the figure above: Box2D's share of the behaviours'
    // sensors and carry boxes, and the behaviours' own code.
    const auto ours = reporter.Seconds(update);
    const auto plain = reporter.Seconds(bare);
    const auto shaped = reporter.Seconds(fixtures);
    if (ours && plain && shaped)
        std::printf("  of which: bare step with the behaviours' fixtures / bare step %.2f, update / that step %.2f\n",
                    *shaped / *plain, *ours / *shaped);
    const auto hands = reporter.Counter(update, "pickups_and_throws");
    std::printf("  pick-ups and throws in the measured frames: %.0f\n", hands ? *hands : -1.0);
    const auto allocations = reporter.Counter(update, "allocs_per_frame");
    std::printf("  heap allocations per steady-state frame: %.3f (goal 0) %s\n", allocations ? *allocations : -1.0,
                allocations && *allocations == 0.0 ? "ok" : "ABOVE GOAL");
    benchmark::Shutdown();
    return reporter.ExitStatus();
}
