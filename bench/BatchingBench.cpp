// The dynamic batcher on the real OpenGL back end (run it on a display,
// e.g. under xvfb-run):
// - SameMaterialQuads: 3000 quads of one material submitted one draw call
//   each; CPU time of submission plus flush per frame, and the GL draws the
//   batcher made of them (goal: at most 10).
// - Sprites/N: frames of N moving 32 x 32 alpha-blended sprites through
//   render nodes, culling, the batcher and GL, against OneBufferOneDraw/N,
//   a minimal program drawing the same quads from one vertex buffer in one
//   glDrawElements; the ratios are printed at the end (goal: at most 1.3 at
//   5000 sprites). OneBufferEngineDraw/N draws them in one call of the
//   renderer with the engine's material, for comparison.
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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace ZRenderer;

namespace
{
    constexpr unsigned ScreenWidth = 1280;
    constexpr unsigned ScreenHeight = 720;
    constexpr float SpriteSize = 32.0f;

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

    std::vector<VertexPosUvsCol> SpriteVertices(float x, float y)
    {
        const ZUtil::Colour<unsigned char> white(255, 255, 255, 255);
        return {{b2Vec2(x, y), b2Vec2(0, 0), white},
                {b2Vec2(x + SpriteSize, y), b2Vec2(1, 0), white},
                {b2Vec2(x, y + SpriteSize), b2Vec2(0, 1), white},
                {b2Vec2(x + SpriteSize, y + SpriteSize), b2Vec2(1, 1), white}};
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
                const std::vector<VertexPosUvsCol> v = SpriteVertices(x, y);
                buffers.push_back(scene.Factory().CreateVertexBuffer(
                    BufferFlags::ClientMemory, VertexPosUvsCol::Format,
                    BufferReadView(v.data(), 4, sizeof v[0], sizeof v[0]), 1));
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
        for (auto _ : state)
        {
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
            scene.Window().display();
            display += since(t);
        }
        renderer.SetBatching(false);
        state.counters["gl_draws"] = draws;
        const double frames = static_cast<double>(state.iterations());
        state.counters["move_ms"] = move / frames;
        state.counters["cull_submit_ms"] = cull / frames;
        state.counters["flush_ms"] = flush / frames;
        state.counters["display_ms"] = display / frames;
    }

    // The practical limit: the same moving quads from one vertex buffer in
    // one draw, with a program of its own.
    void OneBufferOneDraw(benchmark::State& state)
    {
        Scene& scene = Scene::Get();
        const auto n = static_cast<size_t>(state.range(0));
        Motion motion(n);

        const char* vertexSource = "#version 120\n"
                                   "uniform mat4 u_Projection;\n"
                                   "attribute vec4 a_Position; attribute vec4 a_Colour; attribute vec2 a_TexCoords;\n"
                                   "varying vec4 v_Colour; varying vec2 v_TexCoords;\n"
                                   "void main() { gl_Position = u_Projection * a_Position; v_Colour = a_Colour;"
                                   " v_TexCoords = a_TexCoords; }\n";
        const char* fragmentSource = "#version 120\n"
                                     "uniform sampler2D u_Texture;\n"
                                     "varying vec4 v_Colour; varying vec2 v_TexCoords;\n"
                                     "void main() { gl_FragColor = texture2D(u_Texture, v_TexCoords) * v_Colour; }\n";
        const GLuint program = glCreateProgram();
        for (const auto& [type, source] : {std::make_pair(GLenum(GL_VERTEX_SHADER), vertexSource),
                                           std::make_pair(GLenum(GL_FRAGMENT_SHADER), fragmentSource)})
        {
            const GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            glDeleteShader(shader);
        }
        glBindAttribLocation(program, 0, "a_Position");
        glBindAttribLocation(program, 1, "a_Colour");
        glBindAttribLocation(program, 2, "a_TexCoords");
        glLinkProgram(program);

        std::vector<VertexPosUvsCol> vertices(4 * n);
        std::vector<uint32_t> indices;
        for (uint32_t q = 0; q < n; ++q)
            for (uint32_t k : {0u, 1u, 2u, 3u, 2u, 1u})
                indices.push_back(4 * q + k);
        GLuint buffers[2];
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof vertices[0]), nullptr, GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);

        for (auto _ : state)
        {
            motion.Step();
            for (size_t i = 0; i < n; ++i)
            {
                const std::vector<VertexPosUvsCol> quad = SpriteVertices(motion.position[i].x, motion.position[i].y);
                std::copy(quad.begin(), quad.end(), vertices.begin() + long(4 * i));
            }
            glViewport(0, 0, ScreenWidth, ScreenHeight);
            glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glUseProgram(program);
            const float projection[16] = {2.0f / ScreenWidth, 0, 0, 0, 0, 2.0f / ScreenHeight, 0, 0, 0, 0, -1, 0,
                                          -1, -1, 0, 1};
            glUniformMatrix4fv(glGetUniformLocation(program, "u_Projection"), 1, GL_FALSE, projection);
            glUniform1i(glGetUniformLocation(program, "u_Texture"), 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, static_cast<const OpenGLES2::Texture2D*>(scene.Texture())->GetName());
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
            glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices.size() * sizeof vertices[0]), vertices.data());
            const GLsizei stride = sizeof(VertexPosUvsCol);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
            glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(16));
            for (GLuint a : {0u, 1u, 2u})
                glEnableVertexAttribArray(a);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
            glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
            scene.Window().display();
        }

        // Hand GL back to the renderer in the state its caches expect.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glDeleteBuffers(2, buffers);
        glDeleteProgram(program);
        scene.Renderer().ResetState();
        state.counters["gl_draws"] = 1;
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
        for (auto _ : state)
        {
            motion.Step();
            const BufferWriteView view = buffer->LockWrite(BufferAccess::Write);
            auto* vertices = static_cast<VertexPosUvsCol*>(view.GetData());
            for (size_t i = 0; i < n; ++i)
            {
                const std::vector<VertexPosUvsCol> quad = SpriteVertices(motion.position[i].x, motion.position[i].y);
                std::copy(quad.begin(), quad.end(), vertices + 4 * i);
            }
            buffer->Unlock();
            scene.BeginFrame();
            const auto t = std::chrono::steady_clock::now();
            renderer.Draw(PrimitiveType::Quads, BufferRange(buffer.get()), BufferRange(), scene.Material());
            renderer.EndFrame(0);
            draw += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
            scene.Window().display();
        }
        state.counters["flush_ms"] = draw / static_cast<double>(state.iterations());
    }

    BENCHMARK(SameMaterialQuads)->ArgName("batching")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
    BENCHMARK(OneBufferOneDraw)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
    BENCHMARK(OneBufferEngineDraw)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
    BENCHMARK(Sprites)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

    // Prints the sprite ratios of the medians of the frame times (run with
    // --benchmark_repetitions and --benchmark_enable_random_interleaving on a
    // busy machine).
    void PrintRatios(const FenmoorBench::MeasuringReporter& measured)
    {
        std::printf("\nFrame time of the sprites against one buffer in one draw, medians (goal <= 1.30 at 5000):\n");
        for (const char* n : {"1000", "5000", "20000"})
        {
            const auto ours = measured.Seconds(std::string("Sprites/") + n);
            const auto best = measured.Seconds(std::string("OneBufferOneDraw/") + n);
            if (!ours || !best)
                continue;
            const double ratio = *ours / *best;
            std::printf("  %6s sprites: %7.2f ms against %7.2f ms, ratio %5.2f%s\n", n, 1000 * *ours, 1000 * *best,
                        ratio, std::string(n) == "5000" ? (ratio <= 1.3 ? "  ok" : "  ABOVE GOAL") : "");
            if (const auto engine = measured.Seconds(std::string("OneBufferEngineDraw/") + n))
                std::printf("  %6s          against the engine's material in one draw (%7.2f ms): ratio %5.2f\n",
                            "", 1000 * *engine, *ours / *engine);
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
