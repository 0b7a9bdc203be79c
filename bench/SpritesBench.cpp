// Drawing objects of a level on the real OpenGL back end (run it on a
// display, e.g. under xvfb-run), in frames of the level's update and render
// pass through the batcher and GL:
// - Sprites/N: N animated 32 x 32 sprites (a five-frame animation) against
//   OneBufferOneDraw/N/0, the same quads with the same frames written into one
//   buffer and drawn in one call of the renderer (goal: at most 1.3 at 5000).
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

    // The actlet grid's picture written by hand, as fast as found: each frame
    // the screen is cleared (as the level's first layer is), the 4096 cells'
    // quads of the current frame are written into one vertex buffer object
    // given a fresh store, and drawn in draws of range(0) quads over 16-bit
    // indices from a static index buffer; 16-byte vertices (position,
    // texture coordinates) with the colour a uniform, as the engine's
    // material has it; the same texture object (so the same filter) and
    // blend. Nothing is allocated or looked up per frame.
    void HandWrittenGrid(benchmark::State& state)
    {
        BenchApp& app = BenchApp::Get();
        constexpr std::size_t n = 4096;
        const auto perDraw = static_cast<std::size_t>(state.range(0));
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
        std::vector<uint16_t> indices;
        for (uint32_t q = 0; q < perDraw; ++q)
            for (uint32_t k : {0u, 1u, 2u, 3u, 2u, 1u})
                indices.push_back(static_cast<uint16_t>(4 * q + k));
        GLuint buffers[2];
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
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
                const b2Vec2 p = GridCell(i);
                Vertex* q = &vertices[4 * i];
                q[0] = {p.x - 5.0f, p.y - 5.0f, u0, 0.0f};
                q[1] = {p.x + 5.0f, p.y - 5.0f, u1, 0.0f};
                q[2] = {p.x - 5.0f, p.y + 5.0f, u0, 1.0f};
                q[3] = {p.x + 5.0f, p.y + 5.0f, u1, 1.0f};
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
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glDeleteBuffers(2, buffers);
        glUseProgram(0);
        glDeleteProgram(program);
        app.App().GetRenderer()->ResetState();
        state.counters["gl_draws"] = double((n + perDraw - 1) / perDraw);
    }

    // Draw sizes the hand-written grid is tried with; the fastest is the
    // baseline.
    constexpr int64_t HandWrittenQuadsPerDraw[] = {170, 300, 1000, 4096};

    BENCHMARK(OneBufferOneDraw)->Args({1000, 0})->Args({5000, 0})->Args({20000, 0})->Args({4096, 1})->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
    BENCHMARK(Sprites)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
    BENCHMARK(HandWrittenGrid)
        ->Arg(HandWrittenQuadsPerDraw[0])
        ->Arg(HandWrittenQuadsPerDraw[1])
        ->Arg(HandWrittenQuadsPerDraw[2])
        ->Arg(HandWrittenQuadsPerDraw[3])
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0)
        ->UseRealTime();
    BENCHMARK(ActletGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
    BENCHMARK(EmptyLevel)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
    BENCHMARK(StaticTexts)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

    void PrintRatios(const FenmoorBench::MeasuringReporter& measured)
    {
        std::printf("\nFrame time against one buffer drawn in one call, medians:\n");
        const struct
        {
            const char* ours;
            const char* baseline;
            double goal;
        } rows[] = {{"Sprites/1000", "OneBufferOneDraw/1000/0", 0},
                    {"Sprites/5000", "OneBufferOneDraw/5000/0", 1.3},
                    {"Sprites/20000", "OneBufferOneDraw/20000/0", 0},
                    {"ActletGrid/0", "OneBufferOneDraw/4096/1", 0},
                    {"ActletGrid/1", "OneBufferOneDraw/4096/1", 0}};
        for (const auto& row : rows)
        {
            const auto ours = measured.Seconds(row.ours);
            const auto base = measured.Seconds(row.baseline);
            if (!ours || !base)
                continue;
            const double ratio = *ours / *base;
            std::printf("  %-14s %8.2f ms against %8.2f ms: ratio %5.2f%s\n", row.ours, 1000 * *ours, 1000 * *base,
                        ratio, row.goal > 0 ? (ratio <= row.goal ? "  ok" : "  ABOVE GOAL") : "");
            // On a shared machine the drawing thread's CPU time is the
            // steadier figure (with LP_NUM_THREADS=0 it covers the whole
            // frame).
            const auto ourCpu = measured.CpuSeconds(row.ours);
            const auto baseCpu = measured.CpuSeconds(row.baseline);
            if (ourCpu && baseCpu && *baseCpu > 0)
                std::printf("  %-14s CPU time %8.2f ms against %8.2f ms: ratio %5.2f\n", "", 1000 * *ourCpu,
                            1000 * *baseCpu, *ourCpu / *baseCpu);
        }
        // The actlet grid against the fastest hand-written draw size.
        std::string bestGrid;
        for (const int64_t size : HandWrittenQuadsPerDraw)
        {
            const std::string name = "HandWrittenGrid/" + std::to_string(size);
            const auto t = measured.Seconds(name);
            if (t && (bestGrid.empty() || *t < *measured.Seconds(bestGrid)))
                bestGrid = name;
        }
        if (!bestGrid.empty())
        {
            std::printf("\nActlet grid against the best hand-written GL (%s), medians:\n", bestGrid.c_str());
            for (const auto& [name, goal] : {std::make_pair("ActletGrid/0", 1.2), std::make_pair("ActletGrid/1", 0.0)})
            {
                const auto ours = measured.Seconds(name);
                const auto base = measured.Seconds(bestGrid);
                if (!ours || !base)
                    continue;
                const double ratio = *ours / *base;
                std::printf("  %-14s %8.2f ms against %8.2f ms: ratio %5.2f%s\n", name, 1000 * *ours, 1000 * *base,
                            ratio, goal > 0 ? (ratio <= goal ? "  ok" : "  ABOVE GOAL") : "");
                const auto ourCpu = measured.CpuSeconds(name);
                const auto baseCpu = measured.CpuSeconds(bestGrid);
                if (ourCpu && baseCpu && *baseCpu > 0)
                    std::printf("  %-14s CPU time %8.2f ms against %8.2f ms: ratio %5.2f\n", "", 1000 * *ourCpu,
                                1000 * *baseCpu, *ourCpu / *baseCpu);
            }
        }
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
    return 0;
}
