// The dynamic batcher on the real OpenGL back end (run it on a display,
// e.g. under xvfb-run):
// - SameMaterialQuads: 3000 quads of one material submitted one draw call
//   each; CPU time of submission plus flush per frame, and the GL draws the
//   batcher made of them (goal: at most 10).
// - Sprites/N: frames of N moving 32 x 32 alpha-blended sprites through
//   render nodes, culling, the batcher and GL, with the heap allocations of
//   a steady frame (goal: none), against HandWrittenGL/N/Q, the best
//   hand-written GL program for the same picture (draws of Q quads; the
//   fastest Q counts); the ratios are printed at the end (goal: at most 1.3
//   at 5000 sprites). OneBufferEngineDraw/N draws them in one call of the
//   renderer with the engine's material, for comparison.
#include "AllocationCounter.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include "ZRenderer/BufferFlags.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/IRenderHost.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/ITexture2D.h"
#include "ZRenderer/Image2D.h"
#include "ZRenderer/OpenGLES2/Renderer.h"
#include "ZRenderer/OpenGLES2/RendererFactory.h"
#include "ZRenderer/OpenGLES2/Texture2D.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/RenderNode.h"
#include "ZRenderer/RenderNodeTree.h"
#include "ZRenderer/RenderState.h"
#include "ZRenderer/TextureFilter.h"
#include "ZRenderer/TextureFormat.h"
#include "ZRenderer/TextureWrap.h"
#include "ZRenderer/VertexTypes.h"
#include "ZUtil/IMatrixStack.h"

#include <SFML/Window/Window.hpp>
#include <epoxy/gl.h>

#include "HandWrittenGL.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace ZRenderer;

namespace
{
    constexpr unsigned ScreenWidth = 1280;
    constexpr unsigned ScreenHeight = 720;
    constexpr float SpriteSize = 32.0f;
    // Frames drawn and shown before any is measured: the driver compiles its
    // shader variants on first use.
    constexpr int WarmUpFrames = 5;

    // A window with the renderer of the engine drawing into it.
    class Scene : public IRenderHost
    {
    public:
        Scene()
        {
            sf::ContextSettings settings;
            settings.majorVersion = 2;
            settings.minorVersion = 1;
            m_Window = std::make_unique<sf::Window>(sf::VideoMode(ScreenWidth, ScreenHeight), "fenmoor-bench",
                                                    sf::Style::Titlebar, settings);
            m_Window->setActive(true);
            m_Factory = std::make_unique<OpenGLES2::RendererFactory>(this);
            m_Renderer = m_Factory->CreateRenderer();
            m_Renderer->CreateDefaultResources();

            // A soft disc: alpha-blended texels of every value.
            Image2D<ZUtil::Colour<unsigned char>> image(32, 32);
            for (uint32_t y = 0; y < 32; ++y)
                for (uint32_t x = 0; x < 32; ++x)
                {
                    const float dx = float(x) - 15.5f, dy = float(y) - 15.5f;
                    const float d = 1.0f - (dx * dx + dy * dy) / (16.0f * 16.0f);
                    const auto a = static_cast<unsigned char>(d > 0 ? 255.0f * d : 0.0f);
                    image.SetPixel(x, y, ZUtil::Colour<unsigned char>(255, uint8_t(8 * x), uint8_t(8 * y), a));
                }
            m_Texture = m_Factory->CreateTextureFromImage(&image, TextureFormat::RGBA, TextureWrap::Clamp,
                                                          TextureWrap::Clamp, TextureFilter::Linear,
                                                          TextureFilter::Linear);
            std::unique_ptr<IMaterial> material = m_Factory->CreateMaterial(false);
            m_Material.reset(dynamic_cast<IStandardMaterial*>(material.release()));
            m_Material->SetTexture(m_Texture.get());
        }

        ~Scene() override
        {
            m_Material.reset();
            m_Texture.reset();
            m_Renderer.reset();
            m_Factory.reset();
        }

        IRenderer* GetRenderer() const override { return m_Renderer.get(); }
        std::filesystem::path GetResourceDirectory() const override { return FENMOOR_SOURCE_DIR; }
        b2Vec2 GetScreenSize() const override { return b2Vec2(float(ScreenWidth), float(ScreenHeight)); }
        float GetUIScale() const override { return 1.0f; }

        OpenGLES2::Renderer& Renderer() { return static_cast<OpenGLES2::Renderer&>(*m_Renderer); }
        IRendererFactory& Factory() { return *m_Factory; }
        IStandardMaterial* Material() { return m_Material.get(); }
        const ITexture2D* Texture() const { return m_Texture.get(); }
        sf::Window& Window() { return *m_Window; }

        // Screen target, pixel projection, cleared: what the application
        // does before its tasks draw.
        void BeginFrame()
        {
            m_Renderer->SetRenderTarget(nullptr);
            m_Renderer->SetOrthographic(0.0f, float(ScreenWidth), 0.0f, float(ScreenHeight), -1.0f, 1.0f);
            m_Renderer->Clear(ClearFlags::Colour, ZUtil::Colour<float>(0.1f, 0.1f, 0.2f, 1.0f), 1.0f);
        }

        static Scene& Get()
        {
            static Scene scene;
            return scene;
        }

    private:
        std::unique_ptr<sf::Window> m_Window;
        std::unique_ptr<OpenGLES2::RendererFactory> m_Factory;
        std::unique_ptr<IRenderer> m_Renderer;
        std::unique_ptr<ITexture2D> m_Texture;
        std::unique_ptr<IStandardMaterial> m_Material;
    };

    // The four vertices of a white sprite at (x, y), in quad order.
    void WriteSprite(VertexPosUvsCol* out, float x, float y)
    {
        const ZUtil::Colour<unsigned char> white(255, 255, 255, 255);
        out[0] = {b2Vec2(x, y), b2Vec2(0, 0), white};
        out[1] = {b2Vec2(x + SpriteSize, y), b2Vec2(1, 0), white};
        out[2] = {b2Vec2(x, y + SpriteSize), b2Vec2(0, 1), white};
        out[3] = {b2Vec2(x + SpriteSize, y + SpriteSize), b2Vec2(1, 1), white};
    }

    // Sprites that bounce around the screen, the same in both programs.
    struct Motion
    {
        explicit Motion(size_t n)
        {
            std::mt19937 random(7);
            std::uniform_real_distribution<float> x(0, ScreenWidth - SpriteSize), y(0, ScreenHeight - SpriteSize),
                speed(-3, 3);
            for (size_t i = 0; i < n; ++i)
            {
                position.emplace_back(x(random), y(random));
                velocity.emplace_back(speed(random), speed(random));
            }
        }

        void Step()
        {
            for (size_t i = 0; i < position.size(); ++i)
            {
                b2Vec2& p = position[i];
                b2Vec2& v = velocity[i];
                p += v;
                if (p.x < 0 || p.x > ScreenWidth - SpriteSize)
                    v.x = -v.x;
                if (p.y < 0 || p.y > ScreenHeight - SpriteSize)
                    v.y = -v.y;
            }
        }

        std::vector<b2Vec2> position;
        std::vector<b2Vec2> velocity;
    };

    // A draw call per quad, each with its own small vertex buffer.
    struct Quads
    {
        Quads(Scene& scene, size_t n, bool local)
        {
            for (size_t i = 0; i < n; ++i)
            {
                const float x = local ? 0.0f : float(i % 60) * 20.0f, y = local ? 0.0f : float(i / 60) * 2.0f;
                VertexPosUvsCol v[4];
                WriteSprite(v, x, y);
                buffers.push_back(scene.Factory().CreateVertexBuffer(
                    BufferFlags::ClientMemory, VertexPosUvsCol::Format,
                    BufferReadView(v, 4, sizeof v[0], sizeof v[0]), 1));
                calls.push_back(scene.Renderer().CreateDrawCall(PrimitiveType::Quads, BufferRange(buffers.back().get()),
                                                                BufferRange(), scene.Material()));
            }
        }

        std::vector<std::unique_ptr<IBuffer>> buffers;
        std::vector<std::unique_ptr<IDrawCall>> calls;
    };

    // range(0): batching on (1) or off (0), for comparison.
    void SameMaterialQuads(benchmark::State& state)
    {
        Scene& scene = Scene::Get();
        Quads quads(scene, 3000, false);
        IRenderer& renderer = scene.Renderer();
        renderer.SetBatching(state.range(0) != 0);
        int32_t draws = 0;
        for (auto _ : state)
        {
            state.PauseTiming();
            scene.BeginFrame();
            renderer.GetRenderState()->drawCounter = 0;
            state.ResumeTiming();

            for (auto& call : quads.calls)
                renderer.Submit(call.get());
            renderer.EndFrame(0);

            state.PauseTiming();
            draws = renderer.GetRenderState()->drawCounter;
            glFinish();
            state.ResumeTiming();
        }
        renderer.SetBatching(false);
        state.counters["gl_draws"] = draws;
    }

    void Sprites(benchmark::State& state)
    {
        Scene& scene = Scene::Get();
        const auto n = static_cast<size_t>(state.range(0));
        Quads quads(scene, n, true);
        Motion motion(n);
        RenderNodeTree tree;
        std::vector<std::unique_ptr<RenderNode>> nodes;
        for (size_t i = 0; i < n; ++i)
        {
            const b2Vec2 p = motion.position[i];
            nodes.push_back(std::make_unique<RenderNode>(&tree, b2AABB{p, p + b2Vec2(SpriteSize, SpriteSize)}, 0));
            IDrawCall* call = quads.calls[i].get();
            const b2Vec2* position = &motion.position[i];
            nodes.back()->SetCallback([call, position](IRenderer& r) {
                ZUtil::IMatrixStack& model = r.GetModelStack();
                model.Push();
                model.Translate(position->x, position->y, 0.0f);
                r.Submit(call);
                model.Pop();
            });
        }

        IRenderer& renderer = scene.Renderer();
        const b2AABB view{b2Vec2(0, 0), b2Vec2(float(ScreenWidth), float(ScreenHeight))};
        int32_t draws = 0;
        // Where a frame's time goes: moving the nodes, culling and
        // submitting, flushing (the batcher's work and GL's vertex stage),
        // and display (rasterisation).
        using Clock = std::chrono::steady_clock;
        double move = 0, cull = 0, flush = 0, display = 0;
        const auto since = [](Clock::time_point& t) {
            const Clock::time_point now = Clock::now();
            const double ms = std::chrono::duration<double, std::milli>(now - t).count();
            t = now;
            return ms;
        };
        // Steady frames only: the first ones grow the batcher's batches and
        // the visible list, and make the driver compile its shader variants.
        // Each is shown, or the driver would draw them all at the first
        // measured swap.
        for (int i = 0; i < WarmUpFrames; ++i)
        {
            motion.Step();
            for (size_t k = 0; k < n; ++k)
                nodes[k]->SetBounds(b2AABB{motion.position[k], motion.position[k] + b2Vec2(SpriteSize, SpriteSize)});
            scene.BeginFrame();
            renderer.SetBatching(true);
            tree.Render(view, renderer);
            renderer.EndFrame(0);
            scene.Window().display();
        }
        long long allocations = 0;
        for (auto _ : state)
        {
            const long long before = FenmoorBench::Allocations();
            Clock::time_point t = Clock::now();
            motion.Step();
            for (size_t i = 0; i < n; ++i)
                nodes[i]->SetBounds(b2AABB{motion.position[i], motion.position[i] + b2Vec2(SpriteSize, SpriteSize)});
            move += since(t);
            scene.BeginFrame();
            renderer.SetBatching(true);
            renderer.GetRenderState()->drawCounter = 0;
            tree.Render(view, renderer);
            cull += since(t);
            renderer.EndFrame(0);
            draws = renderer.GetRenderState()->drawCounter;
            flush += since(t);
            allocations += FenmoorBench::Allocations() - before;
            scene.Window().display();
            display += since(t);
        }
        renderer.SetBatching(false);
        state.counters["gl_draws"] = draws;
        state.counters["drawn_nodes"] = double(tree.GetVisibleNodes().size());
        const double frames = static_cast<double>(state.iterations());
        state.counters["move_ms"] = move / frames;
        state.counters["cull_submit_ms"] = cull / frames;
        state.counters["flush_ms"] = flush / frames;
        state.counters["display_ms"] = display / frames;
        state.counters["allocations_per_frame"] = double(allocations) / frames;
    }

    // The best hand-written GL for the same picture, the baseline the
    // sprites are measured against: the same moving 32 x 32 textured quads,
    // alpha-blended, sampled through the same texture with its linear
    // filter, from a program of its own that does only that (position to
    // clip space, vertex colour times texel). What llvmpipe rewards was
    // measured, and this is the fastest form found: compact vertices (2-D
    // position, texture coordinates, byte colour: 20 bytes), one vertex
    // buffer object rewritten each frame, 16-bit indices from a static index
    // buffer, in draws of range(1) quads (llvmpipe draws one huge
    // glDrawElements of 32-bit indices about 1.8 times slower than draws of
    // a few hundred quads). Nothing is allocated or looked up per frame.
    void HandWrittenGL(benchmark::State& state)
    {
        Scene& scene = Scene::Get();
        const auto n = static_cast<size_t>(state.range(0));
        const auto perDraw = static_cast<size_t>(state.range(1));
        Motion motion(n);

        const char* vertexSource = "#version 120\n"
                                   "uniform vec2 u_Scale;\n"
                                   "attribute vec2 a_Position; attribute vec4 a_Colour; attribute vec2 a_TexCoords;\n"
                                   "varying vec4 v_Colour; varying vec2 v_TexCoords;\n"
                                   "void main() { gl_Position = vec4(a_Position * u_Scale - 1.0, 0.0, 1.0);"
                                   " v_Colour = a_Colour; v_TexCoords = a_TexCoords; }\n";
        const char* fragmentSource = "#version 120\n"
                                     "uniform sampler2D u_Texture;\n"
                                     "varying vec4 v_Colour; varying vec2 v_TexCoords;\n"
                                     "void main() { gl_FragColor = texture2D(u_Texture, v_TexCoords) * v_Colour; }\n";
        const GLuint program = Bench::UseHandWrittenProgram(vertexSource, fragmentSource);
        glUniform2f(glGetUniformLocation(program, "u_Scale"), 2.0f / ScreenWidth, 2.0f / ScreenHeight);

        struct Vertex
        {
            float x, y, u, v;
            uint8_t colour[4];
        };
        std::vector<Vertex> vertices(4 * n);
        GLuint buffers[2];
        Bench::MakeQuadBuffers(perDraw, buffers);
        const GLsizeiptr bytes = GLsizeiptr(vertices.size() * sizeof(Vertex));
        for (GLuint a : {0u, 1u, 2u})
            glEnableVertexAttribArray(a);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, static_cast<const OpenGLES2::Texture2D*>(scene.Texture())->GetName());
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glViewport(0, 0, ScreenWidth, ScreenHeight);
        glClearColor(0.1f, 0.1f, 0.2f, 1.0f);

        const auto frame = [&] {
            motion.Step();
            for (size_t i = 0; i < n; ++i)
            {
                const float x = motion.position[i].x, y = motion.position[i].y;
                Vertex* q = &vertices[4 * i];
                q[0] = {x, y, 0, 0, {255, 255, 255, 255}};
                q[1] = {x + SpriteSize, y, 1, 0, {255, 255, 255, 255}};
                q[2] = {x, y + SpriteSize, 0, 1, {255, 255, 255, 255}};
                q[3] = {x + SpriteSize, y + SpriteSize, 1, 1, {255, 255, 255, 255}};
            }
            glClear(GL_COLOR_BUFFER_BIT);
            // A fresh store each frame, so the driver never waits for the
            // frame that last read the old one.
            glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
            glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
            for (size_t first = 0; first < n; first += perDraw)
            {
                const size_t quads = std::min(perDraw, n - first);
                const auto base = static_cast<uintptr_t>(4 * first * sizeof(Vertex));
                glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(base));
                glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(base + 8));
                glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                                      reinterpret_cast<void*>(base + 16));
                glDrawElements(GL_TRIANGLES, GLsizei(6 * quads), GL_UNSIGNED_SHORT, nullptr);
            }
            scene.Window().display();
        };
        for (int i = 0; i < WarmUpFrames; ++i)
            frame();
        for (auto _ : state)
            frame();

        // Hand GL back to the renderer in the state its caches expect.
        Bench::DeleteQuadBuffers(buffers, program);
        scene.Renderer().ResetState();
        state.counters["gl_draws"] = double((n + perDraw - 1) / perDraw);
    }

    // The same moving quads from one vertex buffer in one draw of the
    // renderer, with the engine's own material: how much of the gap to the
    // minimal program is the shader's rather than the batcher's.
    void OneBufferEngineDraw(benchmark::State& state)
    {
        Scene& scene = Scene::Get();
        const auto n = static_cast<size_t>(state.range(0));
        Motion motion(n);
        std::unique_ptr<IBuffer> buffer =
            scene.Factory().CreateVertexBuffer(BufferFlags::ClientMemory, VertexPosUvsCol::Format, uint32_t(4 * n), 1);
        IRenderer& renderer = scene.Renderer();
        double draw = 0;
        const auto frame = [&] {
            motion.Step();
            const BufferWriteView view = buffer->LockWrite(BufferAccess::Write);
            auto* vertices = static_cast<VertexPosUvsCol*>(view.GetData());
            for (size_t i = 0; i < n; ++i)
                WriteSprite(vertices + 4 * i, motion.position[i].x, motion.position[i].y);
            buffer->Unlock();
            scene.BeginFrame();
            const auto t = std::chrono::steady_clock::now();
            renderer.Draw(PrimitiveType::Quads, BufferRange(buffer.get()), BufferRange(), scene.Material());
            renderer.EndFrame(0);
            draw += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
            scene.Window().display();
        };
        for (int i = 0; i < WarmUpFrames; ++i)
            frame();
        draw = 0;
        for (auto _ : state)
            frame();
        state.counters["flush_ms"] = draw / static_cast<double>(state.iterations());
    }

    // Draw sizes the hand-written program is tried with; the fastest is the
    // baseline.
    constexpr int64_t HandWrittenQuadsPerDraw[] = {170, 300, 1000};

    BENCHMARK(SameMaterialQuads)->ArgName("batching")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
    BENCHMARK(HandWrittenGL)
        ->ArgsProduct({{1000, 5000, 20000}, {HandWrittenQuadsPerDraw[0], HandWrittenQuadsPerDraw[1],
                                             HandWrittenQuadsPerDraw[2]}})
        ->Unit(benchmark::kMillisecond)
        ->MinTime(FenmoorBench::MinTime(1.0))
        ->UseRealTime();
    BENCHMARK(OneBufferEngineDraw)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(FenmoorBench::MinTime(1.0))->UseRealTime();
    BENCHMARK(Sprites)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(FenmoorBench::MinTime(1.0))->UseRealTime();

    // Prints the sprite ratios of the medians of the frame times against
    // the fastest hand-written form (run with --benchmark_repetitions and
    // --benchmark_enable_random_interleaving on a busy machine; there the
    // CPU-time ratio with LP_NUM_THREADS=0 is the steadier figure).
    void PrintRatios(const FenmoorBench::MeasuringReporter& measured)
    {
        std::printf("\nFrame time of the sprites against the best hand-written GL, medians (goal <= 1.30 at 5000):\n");
        for (const char* n : {"1000", "5000", "20000"})
        {
            const auto ours = measured.Seconds(std::string("Sprites/") + n);
            std::optional<double> best;
            int64_t bestSize = 0;
            for (const int64_t size : HandWrittenQuadsPerDraw)
            {
                const auto t = measured.Seconds(std::string("HandWrittenGL/") + n + "/" + std::to_string(size));
                if (t && (!best || *t < *best))
                {
                    best = t;
                    bestSize = size;
                }
            }
            if (!ours || !best)
                continue;
            const double ratio = *ours / *best;
            std::printf("  %6s sprites: %7.2f ms against %7.2f ms (draws of %lld quads), ratio %5.2f%s\n", n,
                        1000 * *ours, 1000 * *best, static_cast<long long>(bestSize), ratio,
                        std::string(n) == "5000" ? (ratio <= 1.3 ? "  ok" : "  ABOVE GOAL") : "");
            const auto ourCpu = measured.CpuSeconds(std::string("Sprites/") + n);
            const auto bestCpu = measured.CpuSeconds(std::string("HandWrittenGL/") + n + "/" + std::to_string(bestSize));
            if (ourCpu && bestCpu && *bestCpu > 0)
                std::printf("  %6s          CPU time of the drawing thread: %7.2f ms against %7.2f ms, ratio %5.2f\n", "",
                            1000 * *ourCpu, 1000 * *bestCpu, *ourCpu / *bestCpu);
            if (const auto engine = measured.Seconds(std::string("OneBufferEngineDraw/") + n))
                std::printf("  %6s          against the engine's material in one draw (%7.2f ms): ratio %5.2f\n",
                            "", 1000 * *engine, *ours / *engine);
            if (const auto allocations = measured.Counter(std::string("Sprites/") + n, "allocations_per_frame"))
                std::printf("  %6s          heap allocations per frame: %.2f%s\n", "", *allocations,
                            *allocations == 0.0 ? "" : "  ABOVE GOAL (0)");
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
