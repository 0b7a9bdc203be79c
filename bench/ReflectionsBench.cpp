// Mirrors against plain sprites on the real OpenGL back end (run it on a
// display, e.g. under xvfb-run), in frames of the level's update and render
// pass: Reflections/100 draws 100 animated 32 x 32 objects with a mirror
// behaviour each over a picture layer, Sprites/100 the same objects as
// plain sprites over the same layer. Goal: the mirrors' CPU time at most
// twice the sprites'. Each prints the heap allocations of a steady frame.
// Run with --benchmark_repetitions and, on a busy machine,
// LP_NUM_THREADS=0 for steadier CPU-time ratios.
#include "AllocationCounter.h"
#include "BenchSupport.h"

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

namespace DB = Fenmoor::DataBuilder;

namespace
{
    constexpr unsigned ScreenWidth = 1280;
    constexpr unsigned ScreenHeight = 720;
    constexpr int WarmUpFrames = 5;
    constexpr float FrameSeconds = 1.0f / 60.0f;

    // A program folder with the build's shaders and fonts, an animation set
    // "Sprites" (one 32 x 32 texture, animation 1 of five frames across it
    // at 10 frames a second) and a real application on a window of the
    // screen's size.
    class BenchApp
    {
    public:
        BenchApp() : m_Program(FenmoorTest::MakeTempDir("bench-reflections"))
        {
            std::filesystem::create_directories(m_Program / "Media" / "Anims");
            for (const char* folder : {"Shaders", "Font"})
                std::filesystem::create_directory_symlink(FenmoorTest::BuildMediaDir() / folder,
                                                          m_Program / "Media" / folder);
            DB::WriteProjectFile(m_Program / "Media" / "project.pgame", DB::ProjectRecord());
            DB::AnimationSetRecord set;
            set.group = DB::InlineGroup({DB::SolidTexture(32, 32, 255, 200, 100, 255)});
            DB::AnimationRecord walk;
            walk.id = 1;
            walk.name = "walk";
            walk.frameRate = 10;
            for (int i = 0; i < 5; ++i)
            {
                DB::FrameRecord frame;
                const float u0 = float(i) / 5.0f, u1 = float(i + 1) / 5.0f;
                frame.texCoords = {u0, 0, u1, 0, u0, 1, u1, 1};
                walk.frames.push_back(frame);
            }
            set.animations = {walk};
            DB::WriteAnimationSetFile(m_Program / "Media" / "Anims" / "Sprites", set);

            m_GL = std::make_unique<FenmoorTest::GLTestContext>(ScreenWidth, ScreenHeight);
            m_App = std::make_unique<ZEngine::Application>();
            const std::wstring data = ZUtil::FromUtf8(FenmoorTest::MakeTempDir("bench-data").string());
            m_App->Initialise(0, ScreenWidth, ScreenHeight, 1.0f, "Linux", ZUtil::FromUtf8(m_Program.string()), data,
                              data, {"en"}, ",desktop,keyboard", false);
        }

        ~BenchApp()
        {
            m_App->Shutdown();
            m_App.reset();
        }

        ZEngine::Application& App() { return *m_App; }
        FenmoorTest::GLTestContext& GL() { return *m_GL; }

        std::unique_ptr<App::LevelRuntime> Load(const FenmoorTest::LevelSketch& sketch)
        {
            const std::vector<char> bytes = sketch.FileBytes();
            const auto reader = ZUtil::BinaryReader::FromVector(bytes);
            auto level = std::make_unique<App::LevelRuntime>(m_App.get(), App::GetRunningProject(), *reader);
            level->StartDeferredCalls();
            return level;
        }

        // One frame: the level's update, its render pass, the batcher's
        // flush and GL, shown.
        void Frame(App::LevelRuntime& level)
        {
            level.Update(ZUtil::TimeStep(FrameSeconds, 1, FrameSeconds, 1.0f));
            m_App->BeginRender(nullptr, float(ScreenWidth), float(ScreenHeight));
            level.Render(m_App->GetRenderer());
            m_App->EndRender(nullptr);
            m_GL->Window().display();
        }

        static BenchApp& Get()
        {
            static BenchApp app;
            return app;
        }

    private:
        std::filesystem::path m_Program;
        std::unique_ptr<FenmoorTest::GLTestContext> m_GL;
        std::unique_ptr<ZEngine::Application> m_App;
    };

    // A screen-sized layout with the camera at its centre.
    FenmoorTest::LevelSketch ScreenLevel()
    {
        FenmoorTest::LevelSketch sketch;
        sketch.AddLayout(10, {{"width", std::to_string(ScreenWidth)},
                              {"height", std::to_string(ScreenHeight)},
                              {"mainCamera", "50"}});
        sketch.AddLayer(20, 10);
        sketch.AddInstance(50, 20, {{"x", std::to_string(ScreenWidth / 2)}, {"y", std::to_string(ScreenHeight / 2)}},
                           4);
        return sketch;
    }

    b2Vec2 SpritePosition(std::size_t i)
    {
        // Spread over the screen, overlapping at the larger counts.
        return b2Vec2(16.0f + float((i * 37) % (ScreenWidth - 32)), 16.0f + float((i * 53) % (ScreenHeight - 32)));
    }

    void RunFrames(benchmark::State& state, BenchApp& app, App::LevelRuntime& level)
    {
        for (int i = 0; i < WarmUpFrames; ++i)
            app.Frame(level);
        long long allocations = 0;
        int32_t draws = 0;
        for (auto _ : state)
        {
            const long long before = FenmoorBench::Allocations();
            app.Frame(level);
            allocations += FenmoorBench::Allocations() - before;
            draws = app.App().GetRenderer()->GetRenderState()->drawCounter;
        }
        state.counters["allocations_per_frame"] = double(allocations) / double(state.iterations());
        state.counters["gl_draws"] = draws;
    }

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
                sketch.instances.back().object.behaviours.push_back({200, behaviour, {}, ""});
        }
        std::unique_ptr<App::LevelRuntime> level = app.Load(sketch);
        RunFrames(state, app, *level);
    }

    void Sprites(benchmark::State& state) { Objects(state, nullptr); }
    void Reflections(benchmark::State& state) { Objects(state, "ReflectionShader"); }
    void WavyReflections(benchmark::State& state) { Objects(state, "WavyReflectionShader"); }
    void RefractAndReflect(benchmark::State& state) { Objects(state, "RefractAndReflectShader"); }

    BENCHMARK(Sprites)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
    BENCHMARK(Reflections)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
    BENCHMARK(WavyReflections)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
    BENCHMARK(RefractAndReflect)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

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
    return 0;
}
