// 100 flairs (turning stars of 16 beams, one shared buffer) against 100
// animated sprites of the same 32 x 32 size on the same screen-sized level:
// whole frames (update, render pass, batcher, GL) with the heap allocations
// of a steady frame. The ratio is printed without a goal: it tells what a
// flair costs next to the sprite it decorates.
#include <cstdint>

namespace
{
    // Defined before LevelFrameBench.h is included, so the name is already declared when that
    // header is read.
    constexpr const char* BenchProgramName = "bench-ui-flair";
}
#include "LevelFrameBench.h"

#include "BenchSupport.h"
#include "Framework/Behaviours/BehaviourRegistrations.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{
    using namespace LevelFrameBench;

    // Both benchmarks place this many objects at the same SpritePosition points, so the two runs
    // differ only in what is drawn.
    constexpr int Count = 100;
    constexpr int Size = 32;

    // Warm-up frames on the shared BenchApp, then the counted frames; gl_draws records the
    // renderer's drawCounter as it stands after the last frame.
    void Frames(benchmark::State& state, App::LevelRuntime& level)
    {
        BenchApp& app = BenchApp::Get();
        for (int i = 0; i < WarmUpFrames; ++i)
            app.Frame(level);
        FenmoorBench::CountedFrames(state, [&] { app.Frame(level); });
        state.counters["gl_draws"] = app.App().GetRenderer()->GetRenderState()->drawCounter;
    }

    void BM_Flairs100(benchmark::State& state)
    {
        BenchApp& app = BenchApp::Get();
        FenmoorTest::LevelSketch sketch = ScreenLevel();
        for (int i = 0; i < Count; ++i)
        {
            const b2Vec2 p = SpritePosition(std::size_t(i));
            // Instance ids 100 + 2i and behaviour ids 101 + 2i interleave without meeting: i = 0
            // gives 100 and 101, i = 99 gives 298 and 299.
            sketch.AddInstance(100 + 2 * uint64_t(i), 20,
                               {{"x", std::to_string(p.x)},
                                {"y", std::to_string(p.y)},
                                {"width", std::to_string(Size)},
                                {"height", std::to_string(Size)}});
            DB::BehaviourRecord flair;
            flair.id = 101 + 2 * uint64_t(i);
            flair.name = "UiFlairBehaviour";
            // Each flair gets 16 beams and additive drawing.
            flair.properties = {{"beamCount", "16"}, {"additive", "1"}};
            sketch.instances.back().object.behaviours = {flair};
        }
        // The level lives only to the end of this function.
        std::unique_ptr<App::LevelRuntime> level = app.Load(sketch);
        Frames(state, *level);
    }
    BENCHMARK(BM_Flairs100)->Unit(benchmark::kMicrosecond);

    void BM_Sprites100(benchmark::State& state)
    {
        BenchApp& app = BenchApp::Get();
        FenmoorTest::LevelSketch sketch = ScreenLevel();
        for (int i = 0; i < Count; ++i)
        {
            const b2Vec2 p = SpritePosition(std::size_t(i));
            // The same ids and positions as the flairs, but drawn from the "Sprites" animation set
            // instead of a behaviour.
            sketch.AddInstance(100 + 2 * uint64_t(i), 20,
                               {{"x", std::to_string(p.x)}, {"y", std::to_string(p.y)}, {"defaultAnimation", "1"}},
                               1);
            sketch.instances.back().object.animationSet = "Sprites";
        }
        std::unique_ptr<App::LevelRuntime> level = app.Load(sketch);
        Frames(state, *level);
    }
    BENCHMARK(BM_Sprites100)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char** argv)
{
    App::RegisterBehaviours();
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto flairs = reporter.Seconds("BM_Flairs100");
    const auto sprites = reporter.Seconds("BM_Sprites100");
    // The ratio is printed only when both runs reported a time.
    if (flairs && sprites)
        std::printf("\nTime against the baseline:\n  %-40s %6.2f  (no goal: printed only)\n",
                    "100 flairs / 100 sprites", *flairs / *sprites);
    for (const char* run : {"BM_Flairs100", "BM_Sprites100"})
    {
        const auto allocations = reporter.Counter(run, "allocs_per_frame");
        // Only an exact zero passes; a missing counter prints -1 with ABOVE GOAL.
        std::printf("  %s heap allocations per steady-state frame: %.3f (goal 0) %s\n", run,
                    allocations ? *allocations : -1.0, allocations && *allocations == 0.0 ? "ok" : "ABOVE GOAL");
    }
    benchmark::Shutdown();
    return reporter.ExitStatus();
}
