// The general object behaviours against hand-written equivalents: children
// following physics-driven parents, a collectible group's catch circles,
// and a steady frame's heap allocations.
#include "AllocationCounter.h"
#include "BenchRecords.h"

#include "BenchSupport.h"
#include "LevelSketch.h"
#include "DataBuilder/ProjectFileWriter.h"
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Behaviours/BehaviourComponentRegistry.h"
#include "Framework/Behaviours/BehaviourRegistrations.h"
#include "Framework/Behaviours/IKillableEnemyAffector.h"
#include "Framework/Components/ActletMatrixComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/TimeStep.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
    namespace DB = Fenmoor::DataBuilder;

    // One 60 Hz frame. It is the step passed to every update and also the spacing of the time t
    // that Frame derives from its frame counter.
    constexpr float Dt = 1.0f / 60.0f;
    // Two seconds of frames at Dt, run before each benchmark's timed loop so that set-up and early
    // settling stay out of the measurement.
    constexpr int WarmUpFrames = 120;
    // 50 parents of 10 children each give the 500 children named in the ratio table; ParentsScene
    // pairs child k with parent k / ChildrenPerParent.
    constexpr int Parents = 50;
    constexpr int ChildrenPerParent = 10;
    constexpr int Enemies = 20;
    // One class id used in four places: the project's only class, the enemies' "affectors"
    // property, the classId of each affector instance, and the group's "collectorClasses".
    constexpr uint64_t AffectorClass = 900;

    // Counts what it is told; the enemies' hits need an affector component.
    class BenchAffector : public App::BehaviourComponent<App::InstanceEntity>, public App::IKillableEnemyAffector
    {
    public:
        BenchAffector(App::Runtime* runtime, App::InstanceEntity* owner, App::SharedBehaviourData* data)
            : BehaviourComponent<App::InstanceEntity>(runtime, owner, data)
        {
        }
        // Summed over the scene after BM_SteadyFrameWithEnemies and reported as its affector_calls
        // counter.
        void OnEnemyHit(App::InstanceEntity*) override { ++hits; }
        void OnHurtByEnemy(App::InstanceEntity*) override { ++hurts; }
        long long hits = 0;
        long long hurts = 0;
    };

    using FenmoorBench::Behaviour;

    // Builds a project holding only the AffectorClass class. It serialises the project to bytes
    // and reads them back through the project runtime from memory, so no file is involved.
    std::unique_ptr<App::ProjectRuntime> Project()
    {
        DB::ProjectRecord project;
        DB::ObjectRecord affector;
        affector.id = AffectorClass;
        project.classes.push_back(affector);
        const std::vector<char> bytes = DB::ProjectBytes(project);
        const auto reader = ZUtil::BinaryReader::FromVector(bytes);
        return std::make_unique<App::ProjectRuntime>(nullptr, *reader);
    }

    // 50 weightless spinning boxes (ids 1000...), each with ten small
    // objects around it (ids 2000...) that follow it through a child
    // transform when withTransforms; with enemies, 20 enemy blocks on the
    // ground with an affector box standing on each.
    std::vector<char> ParentsBytes(bool withTransforms, bool withEnemies)
    {
        // Every instance below names 20, the layer added here.
        FenmoorTest::LevelSketch sketch;
        sketch.AddLayout(10);
        sketch.AddLayer(20, 10);
        // A collision shape spanning x from -10000 to 10000 at y 0, wide enough to lie under every
        // object placed below.
        sketch.collisionShapes.push_back({1, 40, false, {{-10000, 0}, {10000, 0}}});
        for (int p = 0; p < Parents; ++p)
        {
            // Parents sit 80 apart: p = 0 gives -2000 and p = 49 gives 1920, so the 20-wide boxes
            // start clear of each other.
            const float x = -2000.0f + 80.0f * static_cast<float>(p);
            // Parent ids 1000 to 1049. With gravity scale 0 and sleep off, a parent moves only by
            // the velocities Frame sets on it each frame.
            sketch.AddInstance(1000 + static_cast<uint64_t>(p), 20,
                               {{"x", std::to_string(x)},
                                {"y", "600"},
                                {"width", "20"},
                                {"height", "20"},
                                {"z", "5"},
                                {"physics", "Box"},
                                {"physicsType", "Dynamic"},
                                {"physicsGravityScale", "0"},
                                {"physicsAllowSleep", "0"}});
            for (int c = 0; c < ChildrenPerParent; ++c)
            {
                // For example, parent 3 and child 4 give id 2034. The highest id is 2499, which
                // stays inside the 2000–2999 range the constructor sorts into children.
                const uint64_t id = 2000 + static_cast<uint64_t>(p * ChildrenPerParent + c);
                // Children spread from x - 18 (c = 0) to x + 18 (c = 9) around their parent. Their
                // z values are 6 + c, so their z offsets from the parent's 5 run from 1 to 10.
                sketch.AddInstance(id, 20,
                                   {{"x", std::to_string(x + 4.0f * static_cast<float>(c) - 18.0f)},
                                    {"y", std::to_string(620 + c)},
                                    {"width", "4"},
                                    {"height", "4"},
                                    {"z", std::to_string(6 + c)}});
                // Behaviour ids are 10000 plus the child's id, so they run from 12000 to 12499.
                // localScaleX 0.5 is the same factor the plain loop's localScale applies.
                if (withTransforms)
                    sketch.instances.back().object.behaviours = {
                        Behaviour(10000 + id, "ChildTransformBehaviour",
                                  {{"parent", std::to_string(1000 + p)}, {"localScaleX", "0.5"}})};
            }
        }
        if (withEnemies)
            for (int e = 0; e < Enemies; ++e)
            {
                // Enemies sit 100 apart, from x -2000 to -100, and take ids 3000–3019. Those ids
                // fall outside both ranges the constructor collects.
                const float x = -2000.0f + 100.0f * static_cast<float>(e);
                sketch.AddInstance(3000 + static_cast<uint64_t>(e), 20,
                                   {{"x", std::to_string(x)},
                                    {"y", "10"},
                                    {"width", "40"},
                                    {"height", "20"},
                                    {"physics", "Box"},
                                    {"physicsType", "Static"}});
                // Behaviour ids run from 13000 to 13019. The "affectors" property names
                // AffectorClass, the class given to the boxes added next.
                sketch.instances.back().object.behaviours = {
                    Behaviour(13000 + static_cast<uint64_t>(e), "KillableEnemyBehaviour",
                              {{"affectors", std::to_string(AffectorClass)},
                               {"hitPoints", "1000000000"},
                               {"onHitInvulnerableTime", "0.5"},
                               {"vulnerableSize", "0.5"}})};
                // A 10 × 10 dynamic box at the enemy's own x, with its bottom edge at y 20: the
                // enemy block's top if y is a centre (10 + 20 / 2). Restitution 0, fixed rotation
                // and no sleep keep it resting there in contact.
                sketch.AddInstance(4000 + static_cast<uint64_t>(e), 20,
                                   {{"x", std::to_string(x)},
                                    {"y", "25"},
                                    {"width", "10"},
                                    {"height", "10"},
                                    {"physics", "Box"},
                                    {"physicsType", "Dynamic"},
                                    {"physicsRestitution", "0"},
                                    {"physicsRotationFixed", "1"},
                                    {"physicsAllowSleep", "0"}});
                // Makes this instance one of AffectorClass, the class the enemy's "affectors"
                // names. Its BenchAffector behaviour is found by the name that main registers.
                sketch.instances.back().object.classId = AffectorClass;
                sketch.instances.back().object.behaviours = {
                    Behaviour(14000 + static_cast<uint64_t>(e), "BenchAffector")};
            }
        return sketch.FileBytes();
    }

    // Holds a level and direct pointers to its parents and children, so that both benchmarks drive
    // the same scene. project is declared before level, so it is made before the constructor body
    // reads the level and destroyed after the level that uses it.
    struct ParentsScene
    {
        ParentsScene(bool withTransforms, bool withEnemies)
        {
            const std::vector<char> bytes = ParentsBytes(withTransforms, withEnemies);
            const auto reader = ZUtil::BinaryReader::FromVector(bytes);
            // The level keeps project.get(), so the project must outlive it; the member order
            // ensures this.
            level = std::make_unique<App::LevelRuntime>(nullptr, project.get(), *reader);
            // Runs the calls queued while the level was read, such as behaviour set-up, before any
            // frame.
            level->StartDeferredCalls();
            // The pairing below relies on the children arriving in id order, parent by parent, as
            // the sketch added them.
            for (App::InstanceEntity* instance : level->GetInstancesInCreationOrder())
            {
                const uint64_t id = instance->GetId().GetValue();
                if (id >= 1000 && id < 2000)
                    parents.push_back(instance);
                else if (id >= 2000 && id < 3000)
                    children.push_back(instance);
            }
            for (App::InstanceEntity* child : children)
            {
                // offsets.size() is the index of the current child, so child 23 belongs to parent
                // 2.
                App::InstanceEntity* parent = parents[offsets.size() / ChildrenPerParent];
                // The starting offsets are kept for the plain loop, which rebuilds each child's
                // place from them every frame.
                const b2Vec2 d = child->GetPosition() - parent->GetPosition();
                offsets.push_back(d);
                zOffsets.push_back(child->GetZ() - parent->GetZ());
            }
        }

        // Every parent's velocity and spin for this frame (the same in both
        // scenes), then the level's update.
        void Frame()
        {
            // frame keeps counting through warm-up and the timed loop; for example, frame 60 gives
            // t = 1.0.
            const float t = static_cast<float>(frame++) * Dt;
            for (std::size_t i = 0; i < parents.size(); ++i)
            {
                App::PhysicsComponent* body = parents[i]->GetPhysicsComponent();
                // Each parent's velocity keeps a length of 100 and turns at 1 radian per second.
                // Each parent therefore circles with radius 100, and the 0.1 phase offset keeps
                // neighbours out of step.
                const float phase = t + 0.1f * static_cast<float>(i);
                body->SetLinearVelocity(b2Vec2(100.0f * std::cos(phase), 100.0f * std::sin(phase)));
                body->SetAngularVelocity(1.0f);
            }
            level->Update(ZUtil::TimeStep(Dt, 1, Dt, 1.0f));
        }

        // Initialised before the constructor body runs, so Project() is ready when the level is
        // read.
        std::unique_ptr<App::ProjectRuntime> project = Project();
        std::unique_ptr<App::LevelRuntime> level;
        std::vector<App::InstanceEntity*> parents;
        std::vector<App::InstanceEntity*> children;
        // Indexed like children, as is zOffsets.
        std::vector<b2Vec2> offsets;
        std::vector<int32_t> zOffsets;
        long long frame = 0;
    };

    void BM_ChildTransformsFollowParents(benchmark::State& state)
    {
        // The scene is built and warmed up outside the timed loop, so each iteration times one
        // frame: the physics step plus the child-transform updates.
        ParentsScene scene(true, false);
        for (int i = 0; i < WarmUpFrames; ++i)
            scene.Frame();
        for (auto _ : state)
            scene.Frame();
    }
    BENCHMARK(BM_ChildTransformsFollowParents)->Unit(benchmark::kMicrosecond);

    // The same frame without child transforms: after the update a loop
    // computes each child's transform from its parent and calls the same
    // setters.
    void BM_PlainLoopPlacesChildren(benchmark::State& state)
    {
        // Built without child transforms, so the lambda below does their work after the level's
        // update.
        ParentsScene scene(false, false);
        const b2Vec2 localScale(0.5f, 1.0f);
        auto frame = [&] {
            scene.Frame();
            for (std::size_t i = 0; i < scene.children.size(); ++i)
            {
                App::InstanceEntity* child = scene.children[i];
                const App::InstanceEntity* parent = scene.parents[i / ChildrenPerParent];
                // Used as (sin, cos): the offset, scaled by the parent's scale, is rotated by the
                // parent's angle. For example, at 90° (1, 0) moves offset (10, 0) to (parent x,
                // parent y + 10).
                const b2Vec2 sc = parent->GetAngleSinCos();
                const b2Vec2 v(scene.offsets[i].x * parent->GetScaleX(), scene.offsets[i].y * parent->GetScaleY());
                child->SetPositionAndAngle(parent->GetX() + sc.y * v.x - sc.x * v.y,
                                           parent->GetY() + sc.y * v.y + sc.x * v.x, parent->GetAngle());
                // Local scale (0.5, 1) times the parent's scale, matching the behaviour's
                // localScaleX of 0.5.
                child->SetScale(localScale.x * parent->GetScaleX(), localScale.y * parent->GetScaleY());
                child->SetZ(parent->GetZ() + scene.zOffsets[i]);
            }
        };
        for (int i = 0; i < WarmUpFrames; ++i)
            frame();
        for (auto _ : state)
            frame();
    }
    BENCHMARK(BM_PlainLoopPlacesChildren)->Unit(benchmark::kMicrosecond);

    // Children following moving parents and enemies under affectors standing
    // on them (each contact queues a post-step action every sub-step).
    void BM_SteadyFrameWithEnemies(benchmark::State& state)
    {
        // Both child transforms and enemies, so the frame also includes the affectors' contacts.
        ParentsScene scene(true, true);
        for (int i = 0; i < WarmUpFrames; ++i)
            scene.Frame();
        // main later reads an allocs_per_frame counter from this benchmark besides the
        // affector_calls set below.
        FenmoorBench::CountedFrames(state, [&] { scene.Frame(); });
        long long hits = 0;
        // Any instance that has a BenchAffector component counts, whichever class it belongs to.
        for (App::InstanceEntity* instance : scene.level->GetInstancesInCreationOrder())
            if (auto* affector = instance->FindComponent<BenchAffector>())
                hits += affector->hits;
        state.counters["affector_calls"] = static_cast<double>(hits);
    }
    BENCHMARK(BM_SteadyFrameWithEnemies)->Unit(benchmark::kMicrosecond);

    // One 2048 x 2048 grid object of 64 x 64 cells on a static body, with or
    // without the collectible group behaviour, read but not yet set up.
    std::unique_ptr<App::LevelRuntime> ReadGrid(App::ProjectRuntime* project, bool withGroup)
    {
        FenmoorTest::LevelSketch sketch;
        sketch.AddLayout(10);
        sketch.AddLayer(20, 10);
        // The 2048 × 2048 object is cut into cells of 32, giving 2048 / 32 = 64 cells per side and
        // 64 × 64 = 4096 cells.
        sketch.AddInstance(1000, 20,
                           {{"x", "0"},
                            {"y", "0"},
                            {"width", "2048"},
                            {"height", "2048"},
                            {"actletWidth", "32"},
                            {"actletHeight", "32"},
                            {"physics", "Box"},
                            {"physicsType", "Static"}},
                           7);
        // The collectors are AffectorClass; the direct loop below sizes its circles with the same
        // 0.5 factor, as half the cell half-size.
        if (withGroup)
            sketch.instances.back().object.behaviours = {Behaviour(
                1001, "CollectibleObjectGroupBehaviour",
                {{"collectorClasses", std::to_string(AffectorClass)}, {"physicsScale", "0.5"}})};
        const std::vector<char> bytes = sketch.FileBytes();
        const auto reader = ZUtil::BinaryReader::FromVector(bytes);
        // Returned before StartDeferredCalls, so the caller can time set-up apart from reading.
        return std::make_unique<App::LevelRuntime>(nullptr, project, *reader);
    }

    void BM_GroupSetUp64x64(benchmark::State& state)
    {
        // One project serves every iteration and outlives each level made from it.
        auto project = Project();
        for (auto _ : state)
        {
            // Reading and teardown are paused, so only StartDeferredCalls is timed, where the
            // group behaviour's set-up runs.
            state.PauseTiming();
            auto level = ReadGrid(project.get(), true);
            state.ResumeTiming();
            level->StartDeferredCalls();
            state.PauseTiming();
            level.reset();
            state.ResumeTiming();
        }
    }
    BENCHMARK(BM_GroupSetUp64x64)->Unit(benchmark::kMillisecond);

    // The same level's set-up without the behaviour, then its 4096 circles
    // made directly.
    void BM_DirectCircles64x64(benchmark::State& state)
    {
        auto project = Project();
        for (auto _ : state)
        {
            state.PauseTiming();
            auto level = ReadGrid(project.get(), false);
            state.ResumeTiming();
            level->StartDeferredCalls();
            // The grid is the level's only instance.
            App::InstanceEntity* grid = level->GetInstancesInCreationOrder().front();
            App::ActletMatrixComponent* cells = grid->GetActletMatrixComponent();
            App::PhysicsComponent* physics = grid->GetPhysicsComponent();
            const float radius = 0.5f * cells->GetActletHalfSize().x;
            const int32_t count = cells->GetActletCount();
            // One circle per cell, 4096 in all, added straight to the grid's body.
            for (int32_t i = 0; i < count; ++i)
                benchmark::DoNotOptimize(physics->AddCircleFixture(cells->GetActletPosition(i), radius));
            state.PauseTiming();
            level.reset();
            state.ResumeTiming();
        }
    }
    BENCHMARK(BM_DirectCircles64x64)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    // Registered before any benchmark runs, so levels can make "BenchAffector" by name when they
    // are read.
    App::BehaviourComponentRegistry::Get().Register(
        "BenchAffector", App::CreateBehaviourComponentFactory<App::InstanceEntity, BenchAffector>());
    App::RegisterBehaviours();
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each entry gives a label, the benchmark measured, its baseline, a divisor for their size
    // difference (1.0: the same scene) and the goal ratio.
    FenmoorBench::PrintRatioTable(
        reporter, {{"500 children: transforms / plain loop", "BM_ChildTransformsFollowParents",
                    "BM_PlainLoopPlacesChildren", 1.0, 1.5},
                   {"64 x 64 group set-up / direct circles", "BM_GroupSetUp64x64", "BM_DirectCircles64x64", 1.0, 1.5}});
    // If the counter is missing, -1 is printed and the result is marked ABOVE GOAL; only exactly
    // zero allocations counts as ok.
    const auto allocations = reporter.Counter("BM_SteadyFrameWithEnemies", "allocs_per_frame");
    std::printf("  heap allocations per steady-state frame: %.3f (goal 0) %s\n", allocations ? *allocations : -1.0,
                allocations && *allocations == 0.0 ? "ok" : "ABOVE GOAL");
    const auto calls = reporter.Counter("BM_SteadyFrameWithEnemies", "affector_calls");
    std::printf("  affector calls during the measured frames: %.0f\n", calls ? *calls : -1.0);
    benchmark::Shutdown();
    // The reporter decides the exit status.
    return reporter.ExitStatus();
}
