// Drawing objects of a level on the real OpenGL back end (run it on a
// display, e.g. under xvfb-run), in frames of the level's update and render
// pass through the batcher and GL:
// - Sprites/N: N animated 32 x 32 sprites (a five-frame animation) against
//   HandWrittenSprites/N/Q, the best hand-written GL program for the same
//   picture (draws of Q quads; the fastest Q counts; goal: at most 1.3 at
//   5000). OneBufferOneDraw/N/0 writes the same quads with the same frames
//   into one buffer drawn in one call of the renderer, for comparison.
// - ActletGrid: one object of 64 x 64 animated actlets against
//   HandWrittenGrid/Q, the best hand-written GL program for the same
//   picture (draws of Q quads; the fastest Q counts; goal: at most 1.2).
//   OneBufferOneDraw/4096/1 draws the same cells in one call of the
//   renderer, for comparison.
// - StaticTexts: 200 texts that do not change.
// Each prints the heap allocations of a steady frame (goal: none). Run with
// --benchmark_repetitions (not aggregates only: the ratios use every run)
// and, on a busy machine, LP_NUM_THREADS=0 for steadier CPU-time ratios.
#include "BenchSupport.h"

namespace
{
    constexpr const char* BenchProgramName = "bench-sprites";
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
#include "ZRenderer/OpenGLES2/Texture2D.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/RenderState.h"
#include "ZRenderer/VertexTypes.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/TimeStep.h"
#include "ZUtil/Utf8.h"

#include <epoxy/gl.h>

#include "HandWrittenGL.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
    using namespace LevelFrameBench;

    // The centre of cell i of the actlet grid below: 64 x 64 cells of 10
    // x 10 over (320, 40) to (960, 680), column by column.
    b2Vec2 GridCell(std::size_t i)
    {
        return b2Vec2(325.0f + 10.0f * float(i / 64), 45.0f + 10.0f * float(i % 64));
    }

    void Sprites(benchmark::State& state)
    {
        BenchApp& app = BenchApp::Get();
        const auto n = static_cast<std::size_t>(state.range(0));
        FenmoorTest::LevelSketch sketch = ScreenLevel();
        for (std::size_t i = 0; i < n; ++i)
        {
            const b2Vec2 p = SpritePosition(i);
            sketch.AddInstance(100 + i, 20,
                               {{"x", std::to_string(p.x)}, {"y", std::to_string(p.y)}, {"defaultAnimation", "1"}},
                               1);
            sketch.instances.back().object.animationSet = "Sprites";
        }
        std::unique_ptr<App::LevelRuntime> level = app.Load(sketch);
        RunFrames(state, app, *level);
    }

    void ActletGrid(benchmark::State& state)
    {
        BenchApp& app = BenchApp::Get();
        FenmoorTest::LevelSketch sketch = ScreenLevel();
        // 64 x 64 cells of 10 x 10; range(0) 1 pauses the object, so that
        // the mesh is not rebuilt: the drawing alone.
        sketch.AddInstance(100, 20,
                           {{"x", "640"}, {"y", "360"}, {"width", "640"}, {"height", "640"}, {"actletWidth", "10"},
                            {"actletHeight", "10"}, {"defaultAnimation", "1"},
                            {"paused", state.range(0) != 0 ? "1" : "0"}},
                           7);
        sketch.instances.back().object.animationSet = "Sprites";
        std::unique_ptr<App::LevelRuntime> level = app.Load(sketch);
        RunFrames(state, app, *level);
    }

    // The level's own cost of a frame: the camera's layer with nothing on
    // it, through the same update, render pass and display.
    void EmptyLevel(benchmark::State& state)
    {
        BenchApp& app = BenchApp::Get();
        std::unique_ptr<App::LevelRuntime> level = app.Load(ScreenLevel());
        RunFrames(state, app, *level);
    }

    void StaticTexts(benchmark::State& state)
    {
        BenchApp& app = BenchApp::Get();
        FenmoorTest::LevelSketch sketch = ScreenLevel();
        for (std::size_t i = 0; i < 200; ++i)
        {
            const b2Vec2 p = SpritePosition(i);
            sketch.AddInstance(100 + i, 20,
                               {{"x", std::to_string(p.x)}, {"y", std::to_string(p.y)}, {"textDirect", "1"},
                                {"text", "Score " + std::to_string(i)}, {"fontSize", "12"}},
                               3);
        }
        std::unique_ptr<App::LevelRuntime> level = app.Load(sketch);
        RunFrames(state, app, *level);
    }

    // The same picture without the level: every frame the quads of the
    // current frame of each sprite (positions, frame texture coordinates)
    // are written into one buffer and drawn in one call of the renderer
    // with the engine's batchable material and the sprites' texture.
    // range(1): 0 the sprites' places and size, 1 the actlet grid's cells.
    void OneBufferOneDraw(benchmark::State& state)
    {
        BenchApp& app = BenchApp::Get();
        const auto n = static_cast<std::size_t>(state.range(0));
        const bool grid = state.range(1) != 0;
        // A level holding only the texture (one sprite off screen).
        FenmoorTest::LevelSketch sketch = ScreenLevel();
        sketch.AddInstance(100, 20, {{"x", "-1000"}, {"defaultAnimation", "1"}}, 1);
        sketch.instances.back().object.animationSet = "Sprites";
        std::unique_ptr<App::LevelRuntime> level = app.Load(sketch);
        ZRenderer::ITexture2D* texture = level->LoadAnimationSet("Sprites")->GetTexture(0);

        ZRenderer::IRendererFactory& factory = *app.App().GetRendererFactory();
        ZRenderer::IRenderer& renderer = *app.App().GetRenderer();
        std::unique_ptr<ZRenderer::IBuffer> buffer = factory.CreateVertexBuffer(
            ZRenderer::BufferFlags::ClientMemory, ZRenderer::VertexPosUvs::Format, uint32_t(4 * n), 0);
        std::unique_ptr<ZRenderer::IMaterial> plain = factory.CreateMaterial(false);
        auto* material = dynamic_cast<ZRenderer::IStandardMaterial*>(plain.get());
        material->SetTexture(texture);
        float time = 0.0f;
        const auto frame = [&] {
            time += FrameSeconds;
            const int f = int(time * 10.0f) % 5;
            const float u0 = float(f) / 5.0f, u1 = float(f + 1) / 5.0f;
            const ZRenderer::BufferWriteView view = buffer->LockWrite(ZRenderer::BufferAccess::Write);
            auto* vertices = static_cast<ZRenderer::VertexPosUvs*>(view.GetData());
            for (std::size_t i = 0; i < n; ++i)
            {
                const b2Vec2 p = grid ? GridCell(i) : SpritePosition(i);
                const float h = grid ? 5.0f : 16.0f;
                ZRenderer::VertexPosUvs* q = vertices + 4 * i;
                q[0] = {p + b2Vec2(-h, -h), b2Vec2(u0, 0)};
                q[1] = {p + b2Vec2(h, -h), b2Vec2(u1, 0)};
                q[2] = {p + b2Vec2(-h, h), b2Vec2(u0, 1)};
                q[3] = {p + b2Vec2(h, h), b2Vec2(u1, 1)};
            }
            buffer->Unlock();
            app.App().BeginRender(nullptr, float(ScreenWidth), float(ScreenHeight));
            renderer.SetOrthographic(0.0f, float(ScreenWidth), 0.0f, float(ScreenHeight), -1.0f, 1.0f);
            renderer.Draw(ZRenderer::PrimitiveType::Quads, ZRenderer::BufferRange(buffer.get()),
                          ZRenderer::BufferRange(), material);
            app.App().EndRender(nullptr);
            app.GL().Window().display();
        };
        for (int i = 0; i < WarmUpFrames; ++i)
            frame();
        for (auto _ : state)
            frame();
    }

    // A picture of n textured quads written by hand, as fast as found: each
    // frame the screen is cleared (as the level's first layer is), the quads
    // of the current animation frame (centre place(i), half size h) are
    // written into one vertex buffer object given a fresh store, and drawn in
    // draws of perDraw quads over 16-bit indices from a static index buffer;
    // 16-byte vertices (position, texture coordinates) with the colour a
    // uniform, as the engine's material has it; the same texture object (so
    // the same filter) and blend. Nothing is allocated or looked up per
    // frame.
    template <typename Place>
    void HandWrittenQuads(benchmark::State& state, std::size_t n, std::size_t perDraw, Place place, float h)
    {
        BenchApp& app = BenchApp::Get();
        FenmoorTest::LevelSketch sketch = ScreenLevel();
        sketch.AddInstance(100, 20, {{"x", "-1000"}, {"defaultAnimation", "1"}}, 1);
        sketch.instances.back().object.animationSet = "Sprites";
        std::unique_ptr<App::LevelRuntime> level = app.Load(sketch);
        const auto* texture =
            static_cast<const ZRenderer::OpenGLES2::Texture2D*>(level->LoadAnimationSet("Sprites")->GetTexture(0));

        const char* vertexSource = "#version 120\n"
                                   "uniform vec2 u_Scale;\n"
                                   "attribute vec2 a_Position; attribute vec2 a_TexCoords;\n"
                                   "varying vec2 v_TexCoords;\n"
                                   "void main() { gl_Position = vec4(a_Position * u_Scale - 1.0, 0.0, 1.0);"
                                   " v_TexCoords = a_TexCoords; }\n";
        const char* fragmentSource = "#version 120\n"
                                     "uniform sampler2D u_Texture; uniform vec4 u_Colour;\n"
                                     "varying vec2 v_TexCoords;\n"
                                     "void main() { gl_FragColor = texture2D(u_Texture, v_TexCoords) * u_Colour; }\n";
        const GLuint program = Bench::UseHandWrittenProgram(vertexSource, fragmentSource);
        glUniform2f(glGetUniformLocation(program, "u_Scale"), 2.0f / ScreenWidth, 2.0f / ScreenHeight);
        glUniform4f(glGetUniformLocation(program, "u_Colour"), 1.0f, 1.0f, 1.0f, 1.0f);

        struct Vertex
        {
            float x, y, u, v;
        };
        std::vector<Vertex> vertices(4 * n);
        GLuint buffers[2];
        Bench::MakeQuadBuffers(perDraw, buffers);
        const GLsizeiptr bytes = GLsizeiptr(vertices.size() * sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glDisableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture->GetName());
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, ScreenWidth, ScreenHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClearDepth(1.0);

        float time = 0.0f;
        const auto frame = [&] {
            time += FrameSeconds;
            const int f = int(time * 10.0f) % 5;
            const float u0 = float(f) / 5.0f, u1 = float(f + 1) / 5.0f;
            for (std::size_t i = 0; i < n; ++i)
            {
                const b2Vec2 p = place(i);
                Vertex* q = &vertices[4 * i];
                q[0] = {p.x - h, p.y - h, u0, 0.0f};
                q[1] = {p.x + h, p.y - h, u1, 0.0f};
                q[2] = {p.x - h, p.y + h, u0, 1.0f};
                q[3] = {p.x + h, p.y + h, u1, 1.0f};
            }
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
            glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
            for (std::size_t first = 0; first < n; first += perDraw)
            {
                const std::size_t quads = std::min(perDraw, n - first);
                const auto base = static_cast<uintptr_t>(4 * first * sizeof(Vertex));
                glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(base));
                glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(base + 8));
                glDrawElements(GL_TRIANGLES, GLsizei(6 * quads), GL_UNSIGNED_SHORT, nullptr);
            }
            app.GL().Window().display();
        };
        for (int i = 0; i < WarmUpFrames; ++i)
            frame();
        for (auto _ : state)
            frame();

        // Hand GL back to the renderer in the state its caches expect.
        Bench::DeleteQuadBuffers(buffers, program);
        app.App().GetRenderer()->ResetState();
        state.counters["gl_draws"] = double((n + perDraw - 1) / perDraw);
    }

    // The actlet grid's 4096 cells by hand, in draws of range(0) quads.
    void HandWrittenGrid(benchmark::State& state)
    {
        HandWrittenQuads(state, 4096, static_cast<std::size_t>(state.range(0)), GridCell, 5.0f);
    }

    // The range(0) sprites of Sprites/N by hand, in draws of range(1) quads.
    void HandWrittenSprites(benchmark::State& state)
    {
        HandWrittenQuads(state, static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)),
                         SpritePosition, 16.0f);
    }

    // Draw sizes the hand-written pictures are tried with; the fastest is
    // the baseline.
    constexpr int64_t HandWrittenQuadsPerDraw[] = {170, 300, 1000, 4096};

    BENCHMARK(OneBufferOneDraw)->Args({1000, 0})->Args({5000, 0})->Args({20000, 0})->Args({4096, 1})->Unit(benchmark::kMillisecond)->MinTime(FenmoorBench::MinTime(1.0))->UseRealTime();
    BENCHMARK(Sprites)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(FenmoorBench::MinTime(1.0))->UseRealTime();
    BENCHMARK(HandWrittenGrid)
        ->Arg(HandWrittenQuadsPerDraw[0])
        ->Arg(HandWrittenQuadsPerDraw[1])
        ->Arg(HandWrittenQuadsPerDraw[2])
        ->Arg(HandWrittenQuadsPerDraw[3])
        ->Unit(benchmark::kMillisecond)
        ->MinTime(FenmoorBench::MinTime(1.0))
        ->UseRealTime();
    constexpr int64_t SpriteCounts[] = {1000, 5000, 20000};
    void HandWrittenSpritesArgs(benchmark::internal::Benchmark* b)
    {
        for (const int64_t n : SpriteCounts)
            for (const int64_t size : HandWrittenQuadsPerDraw)
                b->Args({n, size});
    }
    BENCHMARK(HandWrittenSprites)->Apply(HandWrittenSpritesArgs)->Unit(benchmark::kMillisecond)->MinTime(FenmoorBench::MinTime(1.0))->UseRealTime();
    BENCHMARK(ActletGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(FenmoorBench::MinTime(1.0))->UseRealTime();
    BENCHMARK(EmptyLevel)->Unit(benchmark::kMillisecond)->MinTime(FenmoorBench::MinTime(1.0))->UseRealTime();
    BENCHMARK(StaticTexts)->Unit(benchmark::kMillisecond)->MinTime(FenmoorBench::MinTime(1.0))->UseRealTime();

    // Ours against a baseline, medians of wall time and of the drawing
    // thread's CPU time (on a shared machine the steadier figure; with
    // LP_NUM_THREADS=0 it covers the whole frame); goal 0 for none.
    void PrintRatio(const FenmoorBench::MeasuringReporter& measured, const std::string& ours,
                    const std::string& baseline, double goal)
    {
        const auto t = measured.Seconds(ours);
        const auto base = measured.Seconds(baseline);
        if (!t || !base)
            return;
        const double ratio = *t / *base;
        std::printf("  %-14s %8.2f ms against %8.2f ms: ratio %5.2f%s\n", ours.c_str(), 1000 * *t, 1000 * *base,
                    ratio, goal > 0 ? (ratio <= goal ? "  ok" : "  ABOVE GOAL") : "");
        const auto cpu = measured.CpuSeconds(ours);
        const auto baseCpu = measured.CpuSeconds(baseline);
        if (cpu && baseCpu && *baseCpu > 0)
            std::printf("  %-14s CPU time %8.2f ms against %8.2f ms: ratio %5.2f\n", "", 1000 * *cpu,
                        1000 * *baseCpu, *cpu / *baseCpu);
    }

    // The fastest of prefix + each hand-written draw size; empty if none ran.
    std::string FastestHandWritten(const FenmoorBench::MeasuringReporter& measured, const std::string& prefix)
    {
        std::string best;
        for (const int64_t size : HandWrittenQuadsPerDraw)
        {
            const std::string name = prefix + std::to_string(size);
            const auto t = measured.Seconds(name);
            if (t && (best.empty() || *t < *measured.Seconds(best)))
                best = name;
        }
        return best;
    }

    void PrintRatios(const FenmoorBench::MeasuringReporter& measured)
    {
        std::printf("\nSprites against the best hand-written GL (the fastest draw size), medians:\n");
        for (const int64_t n : SpriteCounts)
        {
            const std::string best = FastestHandWritten(measured, "HandWrittenSprites/" + std::to_string(n) + "/");
            if (best.empty())
                continue;
            PrintRatio(measured, "Sprites/" + std::to_string(n), best, n == 5000 ? 1.3 : 0.0);
            std::printf("  %-14s (baseline %s)\n", "", best.c_str());
        }
        const std::string bestGrid = FastestHandWritten(measured, "HandWrittenGrid/");
        if (!bestGrid.empty())
        {
            std::printf("\nActlet grid against the best hand-written GL (%s), medians:\n", bestGrid.c_str());
            PrintRatio(measured, "ActletGrid/0", bestGrid, 1.2);
            PrintRatio(measured, "ActletGrid/1", bestGrid, 0.0);
        }
        std::printf("\nFrame time against one buffer drawn in one call of the renderer, medians:\n");
        for (const int64_t n : SpriteCounts)
            PrintRatio(measured, "Sprites/" + std::to_string(n), "OneBufferOneDraw/" + std::to_string(n) + "/0", 0.0);
        PrintRatio(measured, "ActletGrid/0", "OneBufferOneDraw/4096/1", 0.0);
        PrintRatio(measured, "ActletGrid/1", "OneBufferOneDraw/4096/1", 0.0);
        for (const char* name : {"Sprites/1000", "Sprites/5000", "Sprites/20000", "ActletGrid/0", "StaticTexts"})
        {
            if (const auto allocations = measured.Counter(name, "allocations_per_frame"))
                std::printf("  %-14s heap allocations per frame: %.2f%s\n", name, *allocations,
                            *allocations == 0.0 ? "" : "  ABOVE GOAL (0)");
        }
        if (const auto empty = measured.Seconds("EmptyLevel"))
            std::printf("  EmptyLevel     %8.2f ms per frame (the level's own cost, in every figure above)\n",
                        1000 * *empty);
        if (const auto texts = measured.Seconds("StaticTexts"))
            std::printf("  StaticTexts    %8.2f ms per frame for 200 texts\n", 1000 * *texts);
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
