// Paged screens and edge panels in a running application: whole frames
// (update and render pass on a real window) of ten pages dragged by a held
// pointer while an edge panel slides, against the same level and the same
// drag without the page and edge behaviours; and 1,000 anchors against a
// hand-written loop doing their work. Heap allocations of steady frames
// counted. Needs a display.
#include "AllocationCounter.h"
#include "BenchRecords.h"

#include "BenchSupport.h"
#include "FrameworkTestSupport.h"
#include "DataBuilder/AnimationSetWriter.h"
#include "GLTestContext.h"
#include "ZEngine/Application.h"
#include "LevelSketch.h"
#include "DataBuilder/ProjectFileWriter.h"
#include "Framework/Behaviours/BehaviourComponentRegistry.h"
#include "Framework/Behaviours/BehaviourRegistrations.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/FrameworkHooks.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/UI/Edge/UiEdgeScreenContainer.h"
#include "Framework/UI/Pages/UiMultiPageController.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/TimeStep.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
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

    using FenmoorBench::Behaviour;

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

    constexpr unsigned WindowSize = 400;
    constexpr int FrameWarmUp = 120;
    constexpr float DragY = 200.0f;
    constexpr float DragLeft = 50.0f;
    constexpr float DragRight = 350.0f;
    constexpr float DragStep = 5.0f; // pixels a frame, a sweep a second

    // A 400 x 400 screen seen one unit to a window pixel, with the input
    // helper, ten page layers of twenty 16 x 16 sprites each and a 100-wide
    // panel layout; with behaviours, a page controller starting on page 4 (so
    // that the drag turns pages both ways), a page behaviour on every page
    // layer and an edge container with the panel on its left.
    FenmoorTest::LevelSketch PagedSketch(bool withBehaviours)
    {
        FenmoorTest::LevelSketch sketch;
        sketch.AddLayout(Main, {{"width", "400"},
                                {"height", "400"},
                                {"mainCamera", std::to_string(Camera)},
                                {"batchDrawCalls", "1"}});
        sketch.layouts.back().behaviours = {Behaviour(13, "InputHelper")};
        sketch.layouts.back().levelFile = "paged.plevel";
        sketch.AddLayer(MainLayer, Main);
        sketch.AddInstance(Camera, MainLayer, {{"x", "200"}, {"y", "200"}, {"zoom", "1"}}, 4);
        sketch.AddLayout(Panel, {{"width", "100"}, {"height", "400"}});
        sketch.AddLayer(Panel + 1, Panel);
        if (withBehaviours)
        {
            sketch.layouts.front().behaviours.push_back(
                Behaviour(11, "UiMultiPageController",
                          {{"pageMin", "0"}, {"pageMax", std::to_string(Pages - 1)}, {"initialPage", "4"}}));
            sketch.layouts.front().behaviours.push_back(
                Behaviour(12, "UiEdgeScreenContainer", {{"leftScreen", std::to_string(Panel)}}));
            sketch.layouts.back().behaviours = {Behaviour(52, "UiEdgeScreen")};
        }
        for (int p = 0; p < Pages; ++p)
        {
            const uint64_t layer = 100 + static_cast<uint64_t>(p);
            // Without the page behaviours the layers the pages would hide
            // are hidden from the start (the drag keeps the current page
            // between 3.9 and 4.4, so pages 3 to 5 show), so that both
            // frames draw the same sprites.
            const bool shown = withBehaviours || (p >= 3 && p <= 5);
            sketch.AddLayer(layer, Main, {{"visible", shown ? "1" : "0"}});
            if (withBehaviours)
                sketch.layers.back().behaviours = {Behaviour(
                    200 + static_cast<uint64_t>(p), "UiPage",
                    {{"pageFirst", std::to_string(p)}, {"pageLast", std::to_string(p)}})};
            for (int i = 0; i < PerPage; ++i)
            {
                sketch.AddInstance(1000 + static_cast<uint64_t>(p * PerPage + i), layer,
                                   {{"x", std::to_string(20 + 18 * i)},
                                    {"y", "200"},
                                    {"width", "16"},
                                    {"height", "16"},
                                    {"defaultAnimation", "1"}},
                                   1);
                sketch.instances.back().object.animationSet = "Block";
            }
        }
        return sketch;
    }

    // The running application with the paged level as its start level, on
    // a real window: a frame is the application's update (the buffered
    // pointer input, the input helper and the level's listeners) and its
    // render pass, shown. The pointer is held down from the warm-up on and
    // sweeps across the screen and back once a second, so that every timed
    // frame is a frame of a drag; the panel slides open and shut every half
    // second.
    class PagedGame
    {
    public:
        explicit PagedGame(bool withBehaviours) : m_App(ProjectWithStart())
        {
            FenmoorBench::WriteBlockLook(m_App.ProgramDir() / "Media" / "Anims" / "Block");
            m_App.WriteLevel("paged.plevel", PagedSketch(withBehaviours).ToLevelFile());
            m_App.Start(false, ",desktop,keyboard", {}, WindowSize, WindowSize);
            App::LevelRuntime* level = App::GetRunningProject()->GetCurrentLevel();
            App::LevelLayoutEntity* main = level ? level->GetMainLayout() : nullptr;
            controller = main ? main->FindComponent<App::UiMultiPageController>() : nullptr;
            container = main ? main->FindComponent<App::UiEdgeScreenContainer>() : nullptr;
            m_App.App().OnPointerPressed(1, 1, m_X, DragY, Time());
        }

        void Frame()
        {
            if (container && m_Frame % 30 == 0)
                container->Move(container->GetOffset() == 0.0f ? -1.0f : 0.0f);
            if ((m_X >= DragRight && m_Step > 0.0f) || (m_X <= DragLeft && m_Step < 0.0f))
                m_Step = -m_Step;
            m_X += m_Step;
            m_App.App().OnPointerMoved(1, 1, m_X, DragY, Time());
            ++m_Frame;
            m_App.Frame();
            m_App.App().Render();
            m_App.GL().Window().display();
            if (controller)
            {
                // Shows that the pages really followed the pointer while
                // measured, and the panel really slid.
                const float page = controller->GetCurrentPage();
                minPage = std::min(minPage, page);
                maxPage = std::max(maxPage, page);
            }
            if (container)
                minOffset = std::min(minOffset, container->GetOffset());
        }

        void ResetRanges()
        {
            minPage = minOffset = std::numeric_limits<float>::max();
            maxPage = -std::numeric_limits<float>::max();
        }

        App::UiMultiPageController* controller = nullptr;
        App::UiEdgeScreenContainer* container = nullptr;
        float minPage = 0.0f, maxPage = 0.0f, minOffset = 0.0f;

    private:
        static DB::ProjectRecord ProjectWithStart() { return FenmoorBench::OneLevelProject("paged.plevel"); }

        float Time() const { return static_cast<float>(m_Frame) * Dt; }

        FenmoorTest::ProjectApp m_App;
        long long m_Frame = 0;
        float m_X = 200.0f;
        float m_Step = -DragStep;
    };

    void MeasureDrag(benchmark::State& state, bool withBehaviours)
    {
        PagedGame game(withBehaviours);
        for (int i = 0; i < FrameWarmUp; ++i)
            game.Frame();
        game.ResetRanges();
        FenmoorBench::CountedFrames(state, [&] { game.Frame(); });
        if (game.controller && game.container)
        {
            state.counters["page_min"] = game.minPage;
            state.counters["page_max"] = game.maxPage;
            state.counters["edge_offset_min"] = game.minOffset;
        }
    }

    void BM_PagesDraggedWhileEdgeSlides(benchmark::State& state) { MeasureDrag(state, true); }
    BENCHMARK(BM_PagesDraggedWhileEdgeSlides)->Unit(benchmark::kMicrosecond);

    void BM_SameLevelDraggedWithoutPaging(benchmark::State& state) { MeasureDrag(state, false); }
    BENCHMARK(BM_SameLevelDraggedWithoutPaging)->Unit(benchmark::kMicrosecond);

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
        // Shows that the anchors placed what the plain loop places: the
        // largest distance of an edge from the loop's rectangle.
        const b2AABB r = scene.layer->GetScissorRect();
        const float dW = (r.upperBound.x - r.lowerBound.x) - (scene.base.upperBound.x - scene.base.lowerBound.x);
        const float dH = (r.upperBound.y - r.lowerBound.y) - (scene.base.upperBound.y - scene.base.lowerBound.y);
        float error = 0.0f;
        for (std::size_t i = 0; i < scene.objects.size(); ++i)
        {
            const b2AABB& placed = scene.objects[i]->GetBounds();
            const b2Vec2 shift(0.5f * dW, 0.5f * dH);
            for (const b2Vec2& d : {placed.lowerBound - (scene.initial[i].lowerBound + shift),
                                    placed.upperBound - (scene.initial[i].upperBound + shift)})
                error = std::max({error, std::fabs(d.x), std::fabs(d.y)});
        }
        state.counters["placement_error"] = error;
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
                                  {{"pages dragged + edge slide / without", "BM_PagesDraggedWhileEdgeSlides",
                                    "BM_SameLevelDraggedWithoutPaging", 1.0, 1.15},
                                   {"1,000 anchors / plain loop", "BM_Anchors1000", "BM_PlainLoopPlaces1000", 1.0, 1.5}});
    // Most of a whole frame's wall time is the X server's (the swap under
    // Xvfb); the process's own CPU time shows the behaviours' share apart
    // from it.
    const auto pagedCpu = reporter.CpuSeconds("BM_PagesDraggedWhileEdgeSlides");
    const auto plainCpu = reporter.CpuSeconds("BM_SameLevelDraggedWithoutPaging");
    if (pagedCpu && plainCpu)
        std::printf("  %-40s %6.2f  (CPU time of the process, for reading the line above)\n",
                    "pages dragged + edge slide / without", *pagedCpu / *plainCpu);
    // The anchors' frames never wait for the X server; on a shared machine
    // their CPU time is the steadier measure of the same ratio.
    const auto anchorsCpu = reporter.CpuSeconds("BM_Anchors1000");
    const auto loopCpu = reporter.CpuSeconds("BM_PlainLoopPlaces1000");
    if (anchorsCpu && loopCpu)
        std::printf("  %-40s %6.2f  (goal 1.5) %s  (CPU time)\n", "1,000 anchors / plain loop", *anchorsCpu / *loopCpu,
                    *anchorsCpu / *loopCpu <= 1.5 ? "ok" : "ABOVE GOAL");
    for (const char* run : {"BM_PagesDraggedWhileEdgeSlides", "BM_SameLevelDraggedWithoutPaging", "BM_Anchors1000"})
    {
        const auto allocations = reporter.Counter(run, "allocs_per_frame");
        std::printf("  %s heap allocations per steady-state frame: %.3f (goal 0) %s\n", run,
                    allocations ? *allocations : -1.0, allocations && *allocations == 0.0 ? "ok" : "ABOVE GOAL");
    }
    benchmark::Shutdown();
    return reporter.ExitStatus();
}
