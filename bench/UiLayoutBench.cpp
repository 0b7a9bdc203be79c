// Paged screens, edge panels and anchors against the same levels without
// them (or with a hand-written loop doing the anchors' work), with the heap
// allocations of their steady frames.
#include "AllocationCounter.h"

#include "BenchSupport.h"
#include "LevelSketch.h"
#include "DataBuilder/ProjectFileWriter.h"
#include "Framework/Behaviours/BehaviourComponentRegistry.h"
#include "Framework/Behaviours/BehaviourRegistrations.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/UI/Edge/UiEdgeScreenContainer.h"
#include "Framework/UI/Pages/UiMultiPageController.h"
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
    constexpr int Pages = 10;
    constexpr int PerPage = 20;
    constexpr int Anchors = 1000;
    constexpr uint64_t Main = 10;
    constexpr uint64_t MainLayer = 20;
    constexpr uint64_t Camera = 21;
    constexpr uint64_t Panel = 50;

    DB::BehaviourRecord Behaviour(uint64_t id, const char* name, DB::Properties properties = {})
    {
        DB::BehaviourRecord record;
        record.id = id;
        record.name = name;
        record.properties = std::move(properties);
        return record;
    }

    std::unique_ptr<App::ProjectRuntime> Project()
    {
        DB::ProjectRecord project;
        const std::vector<char> bytes = DB::ProjectBytes(project);
        const auto reader = ZUtil::BinaryReader::FromVector(bytes);
        return std::make_unique<App::ProjectRuntime>(nullptr, *reader);
    }

    std::unique_ptr<App::LevelRuntime> Level(App::ProjectRuntime* project, const FenmoorTest::LevelSketch& sketch)
    {
        const std::vector<char> bytes = sketch.FileBytes();
        const auto reader = ZUtil::BinaryReader::FromVector(bytes);
        auto level = std::make_unique<App::LevelRuntime>(nullptr, project, *reader);
        level->StartDeferredCalls();
        return level;
    }

    // A 400 x 400 screen with a camera, ten page layers of twenty objects
    // each and a 100-wide panel layout; with behaviours, a page controller,
    // a page behaviour on every page layer and an edge container.
    FenmoorTest::LevelSketch PagedSketch(bool withBehaviours)
    {
        FenmoorTest::LevelSketch sketch;
        sketch.AddLayout(Main, {{"width", "400"}, {"height", "400"}, {"mainCamera", std::to_string(Camera)}});
        sketch.AddLayer(MainLayer, Main);
        sketch.AddInstance(Camera, MainLayer, {{"x", "200"}, {"y", "200"}, {"zoom", "1"}}, 4);
        sketch.AddLayout(Panel, {{"width", "100"}, {"height", "400"}});
        sketch.AddLayer(Panel + 1, Panel);
        if (withBehaviours)
        {
            sketch.layouts.front().behaviours = {
                Behaviour(11, "UiMultiPageController", {{"pageMin", "0"}, {"pageMax", std::to_string(Pages - 1)}}),
                Behaviour(12, "UiEdgeScreenContainer", {{"leftScreen", std::to_string(Panel)}})};
            sketch.layouts.back().behaviours = {Behaviour(52, "UiEdgeScreen")};
        }
        for (int p = 0; p < Pages; ++p)
        {
            const uint64_t layer = 100 + static_cast<uint64_t>(p);
            sketch.AddLayer(layer, Main);
            if (withBehaviours)
                sketch.layers.back().behaviours = {Behaviour(
                    200 + static_cast<uint64_t>(p), "UiPage",
                    {{"pageFirst", std::to_string(p)}, {"pageLast", std::to_string(p)}})};
            for (int i = 0; i < PerPage; ++i)
                sketch.AddInstance(1000 + static_cast<uint64_t>(p * PerPage + i), layer,
                                   {{"x", std::to_string(20 + 18 * i)},
                                    {"y", "200"},
                                    {"width", "16"},
                                    {"height", "16"}});
        }
        return sketch;
    }

    // The pages turn end to end and back, the panel opens and closes.
    struct PagedScene
    {
        explicit PagedScene(bool withBehaviours) : level(Level(project.get(), PagedSketch(withBehaviours)))
        {
            App::LevelLayoutEntity* main = level->GetMainLayout();
            controller = main ? main->FindComponent<App::UiMultiPageController>() : nullptr;
            container = main ? main->FindComponent<App::UiEdgeScreenContainer>() : nullptr;
        }

        void Frame()
        {
            if (controller && frame % 160 == 0)
                controller->SetTargetPage(controller->GetTargetPage() == 0.0f ? static_cast<float>(Pages - 1) : 0.0f);
            if (container && frame % 30 == 0)
                container->Move(container->GetOffset() == 0.0f ? -1.0f : 0.0f);
            ++frame;
            level->Update(ZUtil::TimeStep(Dt, 1, Dt, 1.0f));
        }

        std::unique_ptr<App::ProjectRuntime> project = Project();
        std::unique_ptr<App::LevelRuntime> level;
        App::UiMultiPageController* controller = nullptr;
        App::UiEdgeScreenContainer* container = nullptr;
        long long frame = 0;
    };

    void Measure(benchmark::State& state, PagedScene& scene)
    {
        for (int i = 0; i < WarmUpFrames; ++i)
            scene.Frame();
        const long long before = FenmoorBench::Allocations();
        for (auto _ : state)
            scene.Frame();
        state.counters["allocs_per_frame"] =
            static_cast<double>(FenmoorBench::Allocations() - before) / static_cast<double>(state.iterations());
        // Shows that the pages and the panel really moved while measured.
        if (scene.controller && scene.container)
            state.counters["page_and_offset"] = scene.controller->GetCurrentPage() + scene.container->GetOffset();
    }

    void BM_PagedScreenAndEdgeSlide(benchmark::State& state)
    {
        PagedScene scene(true);
        Measure(state, scene);
    }
    BENCHMARK(BM_PagedScreenAndEdgeSlide)->Unit(benchmark::kMicrosecond);

    void BM_SameLevelWithoutPaging(benchmark::State& state)
    {
        PagedScene scene(false);
        Measure(state, scene);
    }
    BENCHMARK(BM_SameLevelWithoutPaging)->Unit(benchmark::kMicrosecond);

    // 1,000 small objects on a 1000 x 1000 layer, anchored with the default
    // weights when withAnchors; the layer's rectangle grows and shrinks.
    struct AnchorScene
    {
        explicit AnchorScene(bool withAnchors)
        {
            FenmoorTest::LevelSketch sketch;
            sketch.AddLayout(Main, {{"width", "1000"}, {"height", "1000"}});
            sketch.AddLayer(MainLayer, Main);
            for (int i = 0; i < Anchors; ++i)
            {
                sketch.AddInstance(1000 + static_cast<uint64_t>(i), MainLayer,
                                   {{"x", std::to_string(10 + (i % 40) * 24)},
                                    {"y", std::to_string(10 + (i / 40) * 38)},
                                    {"width", "20"},
                                    {"height", "30"}});
                if (withAnchors)
                    sketch.instances.back().object.behaviours = {
                        Behaviour(5000 + static_cast<uint64_t>(i), "UiAnchor")};
            }
            level = Level(project.get(), sketch);
            layer = level->GetLayers().front();
            base = layer->GetScissorRect();
            for (App::InstanceEntity* instance : level->GetInstancesInCreationOrder())
            {
                objects.push_back(instance);
                initial.push_back(instance->GetBounds());
            }
        }

        // The layer's rectangle for this frame; then the level's update.
        void Frame()
        {
            b2AABB rect = base;
            const float grow = static_cast<float>(frame++ % 100);
            rect.upperBound += b2Vec2(grow, 0.5f * grow);
            layer->SetScissorRect(rect);
            level->Update(ZUtil::TimeStep(Dt, 1, Dt, 1.0f));
        }

        std::unique_ptr<App::ProjectRuntime> project = Project();
        std::unique_ptr<App::LevelRuntime> level;
        App::LevelLayerEntity* layer = nullptr;
        b2AABB base{};
        std::vector<App::InstanceEntity*> objects;
        std::vector<b2AABB> initial;
        long long frame = 0;
    };

    void BM_Anchors1000(benchmark::State& state)
    {
        AnchorScene scene(true);
        for (int i = 0; i < WarmUpFrames; ++i)
            scene.Frame();
        const long long before = FenmoorBench::Allocations();
        for (auto _ : state)
            scene.Frame();
        state.counters["allocs_per_frame"] =
            static_cast<double>(FenmoorBench::Allocations() - before) / static_cast<double>(state.iterations());
    }
    BENCHMARK(BM_Anchors1000)->Unit(benchmark::kMicrosecond);

    // The default anchors' placement written out: with the crossed
    // reference the two margins share the size change equally and each
    // edge keeps its place relative to the far edge of the layer.
    void BM_PlainLoopPlaces1000(benchmark::State& state)
    {
        AnchorScene scene(false);
        auto frame = [&] {
            scene.Frame();
            const b2AABB r = scene.layer->GetScissorRect();
            const float dW = (r.upperBound.x - r.lowerBound.x) - (scene.base.upperBound.x - scene.base.lowerBound.x);
            const float dH = (r.upperBound.y - r.lowerBound.y) - (scene.base.upperBound.y - scene.base.lowerBound.y);
            for (std::size_t i = 0; i < scene.objects.size(); ++i)
            {
                b2AABB rect = scene.initial[i];
                rect.lowerBound += b2Vec2(0.5f * dW, 0.5f * dH);
                rect.upperBound += b2Vec2(0.5f * dW, 0.5f * dH);
                scene.objects[i]->SetBounds(rect);
            }
        };
        for (int i = 0; i < WarmUpFrames; ++i)
            frame();
        for (auto _ : state)
            frame();
    }
    BENCHMARK(BM_PlainLoopPlaces1000)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char** argv)
{
    App::RegisterBehaviours();
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    FenmoorBench::PrintRatioTable(reporter,
                                  {{"paged screen + edge slide / without", "BM_PagedScreenAndEdgeSlide",
                                    "BM_SameLevelWithoutPaging", 1.0, 1.15},
                                   {"1,000 anchors / plain loop", "BM_Anchors1000", "BM_PlainLoopPlaces1000", 1.0, 1.5}});
    for (const char* run : {"BM_PagedScreenAndEdgeSlide", "BM_Anchors1000"})
    {
        const auto allocations = reporter.Counter(run, "allocs_per_frame");
        std::printf("  %s heap allocations per steady-state frame: %.3f (goal 0) %s\n", run,
                    allocations ? *allocations : -1.0, allocations && *allocations == 0.0 ? "ok" : "ABOVE GOAL");
    }
    benchmark::Shutdown();
    return 0;
}
