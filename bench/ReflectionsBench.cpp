// Mirrors against plain sprites on the real OpenGL back end (run it on a
// display, e.g. under xvfb-run), in frames of the level's update and render
// pass: Reflections/100 draws 100 animated 32 x 32 objects with a mirror
// behaviour each over a picture layer, Sprites/100 the same objects as
// plain sprites over the same layer. Goal: the mirrors' CPU time at most
// twice the sprites'. Each prints the heap allocations of a steady frame.
// Run with --benchmark_repetitions and, on a busy machine,
// LP_NUM_THREADS=0 for steadier CPU-time ratios.
#include "BenchSupport.h"

namespace
{
    constexpr const char* BenchProgramName = "bench-reflections";
}
#include "LevelFrameBench.h"

#include <benchmark/benchmark.h>

#include "DataBuilder/AnimationSetWriter.h"
#include "DataBuilder/ProjectFileWriter.h"
#include "Framework/Assets/AnimationSet.h"
#include "Framework/FrameworkHooks.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "GLTestContext.h"
#include "LevelSketch.h"
#include "TestFolders.h"
#include "ZEngine/Application.h"
#include "ZRenderer/BufferFlags.h"
#include "ZRenderer/BufferRange.h"
#include "ZRenderer/IBuffer.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/RenderState.h"
#include "ZRenderer/VertexTypes.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/TimeStep.h"
#include "ZUtil/Utf8.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
    using namespace LevelFrameBench;

    // A picture layer below (one sprite over the screen) and n objects on
    // the layer above, each a mirror when asked.
    void Objects(benchmark::State& state, const char* behaviour)
    {
        BenchApp& app = BenchApp::Get();
        const auto n = static_cast<std::size_t>(state.range(0));
        FenmoorTest::LevelSketch sketch = ScreenLevel();
        sketch.AddLayer(30, 10, {{"z", "1"}});
        sketch.AddInstance(60, 20,
                           {{"x", "640"}, {"y", "360"}, {"width", "1280"}, {"height", "720"}, {"defaultAnimation", "1"}},
                           1);
        sketch.instances.back().object.animationSet = "Sprites";
        for (std::size_t i = 0; i < n; ++i)
        {
            const b2Vec2 p = SpritePosition(i);
            sketch.AddInstance(100 + i, 30,
                               {{"x", std::to_string(p.x)}, {"y", std::to_string(p.y)}, {"defaultAnimation", "1"}},
                               1);
            sketch.instances.back().object.animationSet = "Sprites";
            if (behaviour)
                sketch.instances.back().object.behaviours.push_back({10000 + i, behaviour, {}, ""});
        }
        std::unique_ptr<App::LevelRuntime> level = app.Load(sketch);
        RunFrames(state, app, *level);
    }

    void Sprites(benchmark::State& state) { Objects(state, nullptr); }
    void Reflections(benchmark::State& state) { Objects(state, "ReflectionShader"); }
    void WavyReflections(benchmark::State& state) { Objects(state, "WavyReflectionShader"); }
    void RefractAndReflect(benchmark::State& state) { Objects(state, "RefractAndReflectShader"); }

    BENCHMARK(Sprites)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(FenmoorBench::MinTime(1.0))->UseRealTime();
    BENCHMARK(Reflections)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(FenmoorBench::MinTime(1.0))->UseRealTime();
    BENCHMARK(WavyReflections)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(FenmoorBench::MinTime(1.0))->UseRealTime();
    BENCHMARK(RefractAndReflect)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(FenmoorBench::MinTime(1.0))->UseRealTime();

    void PrintRatios(const FenmoorBench::MeasuringReporter& measured)
    {
        std::printf("\nAgainst 100 plain sprites over the same picture, medians:\n");
        const auto baseCpu = measured.CpuSeconds("Sprites/100");
        const auto base = measured.Seconds("Sprites/100");
        for (const char* name : {"Reflections/100", "WavyReflections/100", "RefractAndReflect/100"})
        {
            const auto ours = measured.Seconds(name);
            const auto ourCpu = measured.CpuSeconds(name);
            if (ours && base)
                std::printf("  %-22s %8.2f ms against %8.2f ms: ratio %5.2f\n", name, 1000 * *ours, 1000 * *base,
                            *ours / *base);
            if (ourCpu && baseCpu && *baseCpu > 0)
            {
                const double ratio = *ourCpu / *baseCpu;
                std::printf("  %-22s CPU time %8.2f ms against %8.2f ms: ratio %5.2f%s\n", "", 1000 * *ourCpu,
                            1000 * *baseCpu, ratio, ratio <= 2.0 ? "  ok" : "  ABOVE GOAL (2)");
            }
            if (const auto allocations = measured.Counter(name, "allocations_per_frame"))
                std::printf("  %-22s heap allocations per frame: %.2f\n", "", *allocations);
        }
    }
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return reporter.ExitStatus();
}
