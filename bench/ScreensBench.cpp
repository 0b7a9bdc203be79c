// The screen manager: a push and a pop of a screen that pauses the other 49
// layouts, against a plain loop recording and setting the same flags in the
// same frame; and the heap allocations of frames while the manager is idle
// and while a swipe runs.
#include "AllocationCounter.h"
#include "BenchRecords.h"

#include "BenchSupport.h"
#include "LevelSketch.h"
#include "DataBuilder/ProjectFileWriter.h"
#include "Framework/Behaviours/BehaviourRegistrations.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/UI/UiScreenManager.h"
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
    constexpr int Layouts = 50;
    // The main layout (with the manager), 47 plain layouts and the screens.
    // Every record has an id of its own: a layout's layer is the layout's id
    // + 1, its behaviours + 2 onwards.
    constexpr uint64_t Main = 10;
    constexpr uint64_t Pausing = 5000;
    constexpr uint64_t Swiped = 6000;

    using FenmoorBench::Behaviour;

    struct MenuScene
    {
        MenuScene()
        {
            FenmoorTest::LevelSketch sketch;
            sketch.AddLayout(Main, {{"width", "640"}, {"height", "480"}});
            sketch.layouts.back().behaviours = {Behaviour(Main + 2, "InputHelper"), Behaviour(Main + 3, "UiScreenManager")};
            sketch.AddLayer(Main + 1, Main);
            for (uint64_t i = 0; i < Layouts - 3; ++i)
            {
                sketch.AddLayout(100 + 2 * i, {{"width", "640"}, {"height", "480"}});
                sketch.AddLayer(101 + 2 * i, 100 + 2 * i);
            }
            sketch.AddLayout(Pausing, {{"width", "640"}, {"height", "480"}});
            sketch.layouts.back().behaviours = {Behaviour(Pausing + 2, "UiScreenBehaviour", {{"pauseOthers", "1"}})};
            sketch.AddLayer(Pausing + 1, Pausing);
            sketch.AddLayout(Swiped, {{"width", "640"}, {"height", "480"}});
            sketch.layouts.back().behaviours = {Behaviour(Swiped + 2, "UiScreenBehaviour")};
            sketch.AddLayer(Swiped + 1, Swiped);
            const std::vector<char> bytes = sketch.FileBytes();
            const auto reader = ZUtil::BinaryReader::FromVector(bytes);
            level = std::make_unique<App::LevelRuntime>(nullptr, project.get(), *reader);
            level->StartDeferredCalls();
            manager = level->GetComponent<App::UiScreenManager>();
            level->GetEntitiesOfType(layouts);
            pausing = level->FindEntity<App::LevelLayoutEntity>(App::EntityId::FromValue(Pausing));
            swiped = level->FindEntity<App::LevelLayoutEntity>(App::EntityId::FromValue(Swiped));
            for (int i = 0; i < 10; ++i)
                Frame();
        }

        void Frame() { level->Update(ZUtil::TimeStep(Dt, 1, Dt, 1.0f)); }

        std::unique_ptr<App::ProjectRuntime> project = [] {
            const std::vector<char> bytes = DB::ProjectBytes(DB::ProjectRecord());
            const auto reader = ZUtil::BinaryReader::FromVector(bytes);
            return std::make_unique<App::ProjectRuntime>(nullptr, *reader);
        }();
        std::unique_ptr<App::LevelRuntime> level;
        App::UiScreenManager* manager = nullptr;
        std::vector<App::LevelLayoutEntity*> layouts;
        App::LevelLayoutEntity* pausing = nullptr;
        App::LevelLayoutEntity* swiped = nullptr;
    };

    // A push of the pausing screen and its pop, both run in the next frame.
    void BM_PushPopPausingOthers(benchmark::State& state)
    {
        MenuScene scene;
        for (auto _ : state)
        {
            scene.manager->Push(scene.pausing, 0);
            scene.manager->Pop(0);
            scene.Frame();
        }
        if (scene.manager->GetStackSize() != 0 || scene.layouts.size() != Layouts)
            state.SkipWithError("the scene is not what it should be");
    }
    BENCHMARK(BM_PushPopPausingOthers)->Unit(benchmark::kMicrosecond);

    // The same frame with the flags recorded, set and put back by a loop.
    void BM_PlainLoopPausingOthers(benchmark::State& state)
    {
        MenuScene scene;
        struct Saved
        {
            App::LevelLayoutEntity* layout;
            bool paused;
            bool visible;
        };
        std::vector<Saved> saved;
        saved.reserve(scene.layouts.size());
        for (auto _ : state)
        {
            saved.clear();
            for (App::LevelLayoutEntity* layout : scene.layouts)
            {
                saved.push_back({layout, layout->IsPaused(), layout->IsVisible()});
                layout->SetPaused(true);
            }
            benchmark::ClobberMemory();
            for (const Saved& s : saved)
            {
                s.layout->SetPaused(s.paused);
                s.layout->SetVisible(s.visible);
            }
            scene.Frame();
        }
    }
    BENCHMARK(BM_PlainLoopPausingOthers)->Unit(benchmark::kMicrosecond);

    // Frames with a screen shown and nothing asked of the manager.
    void BM_IdleFrame(benchmark::State& state)
    {
        MenuScene scene;
        scene.manager->SetInitialScreen(scene.swiped);
        for (int i = 0; i < 10; ++i)
            scene.Frame();
        FenmoorBench::CountedFrames(state, [&] { scene.Frame(); });
    }
    BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

    // A swipe in and a swipe out: the frames of each request's step, and
    // the 14 frames each that only move the screens.
    void BM_SwipeInAndOut(benchmark::State& state)
    {
        MenuScene scene;
        long long stepAllocations = 0;
        long long movingAllocations = 0;
        auto run = [&](bool push) {
            if (push)
                scene.manager->Push(scene.swiped, 1);
            else
                scene.manager->Pop(1);
            const long long atStep = FenmoorBench::Allocations();
            scene.Frame();
            stepAllocations += FenmoorBench::Allocations() - atStep;
            const long long moving = FenmoorBench::Allocations();
            for (int i = 0; i < 14; ++i)
                scene.Frame();
            movingAllocations += FenmoorBench::Allocations() - moving;
            if (!scene.manager->IsIdle())
                state.SkipWithError("the swipe did not end in 15 frames");
        };
        // The first push fills the manager's and the level's spare storage.
        run(true);
        run(false);
        stepAllocations = movingAllocations = 0;
        for (auto _ : state)
        {
            run(true);
            run(false);
        }
        const double requests = 2.0 * static_cast<double>(state.iterations());
        state.counters["allocs_per_request_step"] = static_cast<double>(stepAllocations) / requests;
        state.counters["allocs_per_moving_frame"] = static_cast<double>(movingAllocations) / (14.0 * requests);
    }
    BENCHMARK(BM_SwipeInAndOut)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char** argv)
{
    App::RegisterBehaviours();
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    FenmoorBench::PrintRatioTable(reporter, {{"50 layouts: push + pop / plain loop", "BM_PushPopPausingOthers",
                                              "BM_PlainLoopPausingOthers", 1.0, 3.0}});
    // The same two without the frame around them (an idle frame's time
    // taken off both): what the manager's queueing and steps cost beside
    // the bare flag loop.
    const auto pushPop = reporter.Seconds("BM_PushPopPausingOthers");
    const auto loop = reporter.Seconds("BM_PlainLoopPausingOthers");
    const auto idle = reporter.Seconds("BM_IdleFrame");
    if (pushPop && loop && idle)
        std::printf("  without the frame: push + pop %.3f us, plain loop %.3f us (for information)\n",
                    (*pushPop - *idle) * 1e6, (*loop - *idle) * 1e6);
    auto print = [&reporter](const char* what, const char* run, const char* counter, double goal) {
        const auto value = reporter.Counter(run, counter);
        std::printf("  %-44s %.3f (goal %.3g) %s\n", what, value ? *value : -1.0, goal,
                    value && *value <= goal ? "ok" : "ABOVE GOAL");
    };
    std::printf("\nHeap allocations:\n");
    print("per idle frame", "BM_IdleFrame", "allocs_per_frame", 0.0);
    print("per frame of a running swipe", "BM_SwipeInAndOut", "allocs_per_moving_frame", 0.0);
    print("in the frame of a request's step", "BM_SwipeInAndOut", "allocs_per_request_step", 1.0);
    benchmark::Shutdown();
    return reporter.ExitStatus();
}
