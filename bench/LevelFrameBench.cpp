// An idle level frame: 1,000 update listeners that do nothing, four layers
// and 50 tile sets of one quad each, updated and drawn through the level's
// render pass, against the same 50 quads submitted directly to the renderer
// with one projection, in the same 1280 x 720 window. Prints the ratio (goal:
// at most 1.2) and the heap allocations of a frame after warm-up (goal: 0).
// Also the level's lookup of a component by type: a miss (no component of
// the type among 10,000) against a hit, and the scan a miss would cost
// without its cache. Needs an X display.
#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "LevelSketch.h"
#include "Framework/Assets/TextureGroup.h"
#include "Framework/Components/CameraComponent.h"
#include "Framework/FrameworkHooks.h"
#include "Framework/Level/LevelStaticGeometry.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZEngine/Application.h"
#include "ZRenderer/BufferFlags.h"
#include "ZRenderer/BufferRange.h"
#include "ZRenderer/IBuffer.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/VertexTypes.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/TimeStep.h"
#include "ZUtil/Utf8.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace
{
    namespace DB = Fenmoor::DataBuilder;

    // The window's size in pixels. The level frame and the direct draw both pass it to
    // BeginRender, so both fill the same 1280 x 720 backbuffer.
    constexpr unsigned Width = 1280;
    constexpr unsigned Height = 720;
    // Shared by the level's tile sets and the direct benchmark's quads and draw calls, so both
    // sides draw the same 50 quads. Quad i sits at column i % 10 and row i / 10.
    constexpr int TileSets = 50;
    // Each listener only increments a counter, so what the frame pays for them is the level's
    // dispatch of 1,000 calls.
    constexpr int Listeners = 1000;
    // Untimed frames run before measuring, so work done only on the first frames stays out of both
    // the timing and the allocation count.
    constexpr int WarmUpFrames = 100;

    // 50 quads of 48 x 48 on a 10 x 5 grid, the view (640 x 360 world
    // units at UI scale 2) seen from (320, 180).
    DB::StaticVertex Vertex(float x, float y, float u, float v)
    {
        DB::StaticVertex vertex;
        vertex.x = x;
        vertex.y = y;
        vertex.u = u;
        vertex.v = v;
        return vertex;
    }

    // Builds a level from layout 10, four layers in it, the camera instance 50 and one static
    // geometry record. The geometry record holds one texture group and 200 vertices, which form 50
    // single-quad tile sets.
    FenmoorTest::LevelSketch FrameLevel()
    {
        FenmoorTest::LevelSketch sketch;
        sketch.AddLayout(10, {{"width", "640"}, {"height", "360"}, {"mainCamera", "50"}});
        for (uint64_t layer = 0; layer < 4; ++layer)
            sketch.AddLayer(100 + layer, 10, {{"z", std::to_string(layer)}});
        // Instance 50 is the one the layout names as its main camera. At (320, 180) it sits at the
        // centre of the 640 x 360 layout.
        sketch.AddInstance(50, 100, {{"x", "320"}, {"y", "180"}}, 4);
        DB::StaticGeometryRecord& geometry = sketch.staticGeometry;
        // One 4 x 4 single-colour inline texture. Every tile set samples all of it through uvs 0
        // to 1.
        geometry.group = DB::InlineGroup({DB::SolidTexture(4, 4, 200, 160, 90, 255)});
        for (int i = 0; i < TileSets; ++i)
        {
            // A 64-unit pitch leaves 16 units between 48-unit quads. For example, i = 23 gives
            // (192, 128), and the last quad, i = 49, spans (576, 256) to (624, 304), which is
            // inside the 640 x 360 view.
            const float x = float(i % 10) * 64.0f, y = float(i / 10) * 64.0f;
            // Corners go in row order: (x, y), (x + 48, y), (x, y + 48), (x + 48, y + 48). The
            // direct benchmark uses the same order, and quad i occupies vertices 4i to 4i + 3.
            geometry.vertices.push_back(Vertex(x, y, 0, 0));
            geometry.vertices.push_back(Vertex(x + 48, y, 1, 0));
            geometry.vertices.push_back(Vertex(x, y + 48, 0, 1));
            geometry.vertices.push_back(Vertex(x + 48, y + 48, 1, 1));
            DB::TileSetRecord tiles;
            // Spreads the sets over the four layers by i % 4. Layers 100 and 101 get 13 sets each,
            // and 102 and 103 get 12 each.
            tiles.layerId = 100 + uint64_t(i % 4);
            // firstQuad counts quads, not vertices: set i starts at vertex 4i, and each set holds
            // just that one quad.
            tiles.firstQuad = uint32_t(i);
            tiles.quadCount = 1;
            // The quad's own extent, from (x, y) to (x + 48, y + 48).
            tiles.bounds = {x, y, x + 48, y + 48};
            geometry.tileSets.push_back(tiles);
        }
        return sketch;
    }

    // Owns the window, the application and a temporary data folder for the frame benchmarks. The
    // window's OpenGL context is made current before Initialise and again before Shutdown. Because
    // the window member is declared first, it is destroyed after the application.
    struct Window
    {
        std::unique_ptr<sf::RenderWindow> window;
        std::unique_ptr<ZEngine::Application> app = std::make_unique<ZEngine::Application>();
        std::filesystem::path data;

        Window()
        {
            // The window comes first, and setActive then makes its OpenGL context current on this
            // thread before the application initialises.
            window = std::make_unique<sf::RenderWindow>(sf::VideoMode(Width, Height), "level frame");
            // With vertical sync off, frame times are not held to the display's refresh rate.
            window->setVerticalSyncEnabled(false);
            window->setActive(true);
            // The folder is removed again in the destructor, after the application is gone.
            data = std::filesystem::temp_directory_path() / "fenmoor-bench-level-frame";
            std::filesystem::create_directories(data);
            // The application takes wide strings, so the UTF-8 path is converted once. The same
            // folder is then passed for both data arguments.
            const std::wstring dataFolder = ZUtil::FromUtf8(data.string());
            // Passes the window's size as floats, a scale argument of 1.0 and the build's binary
            // directory as the program folder.
            app->Initialise(0, float(Width), float(Height), 1.0f, "Linux", ZUtil::FromUtf8(FENMOOR_BINARY_DIR),
                            dataFolder, dataFolder, {"en"}, ",desktop,keyboard", false);
        }

        ~Window()
        {
            // Makes the context current again so the application's Shutdown runs with this
            // window's context. The reset before remove_all means nothing of the application is
            // left when its data folder goes.
            window->setActive(true);
            app->Shutdown();
            app.reset();
            std::filesystem::remove_all(data);
        }

        // Serialises the sketch to level-file bytes and builds a runtime over them against the
        // running project. Deferred calls are started before the level is returned, so every
        // caller gets a level that is past that step.
        std::unique_ptr<App::LevelRuntime> Load(const FenmoorTest::LevelSketch& sketch)
        {
            const std::vector<char> bytes = sketch.FileBytes();
            const auto reader = ZUtil::BinaryReader::FromVector(bytes);
            auto level = std::make_unique<App::LevelRuntime>(app.get(), App::GetRunningProject(), *reader);
            level->StartDeferredCalls();
            return level;
        }
    };

    // One window and application for the frame benchmarks, closed before
    // main returns.
    std::unique_ptr<Window>& WindowSlot()
    {
        // A function-local static, so the window is made on first use by a frame benchmark and
        // main can reset it before printing. The component benchmarks never call SharedWindow.
        static std::unique_ptr<Window> window;
        return window;
    }

    Window& SharedWindow()
    {
        // Creates the window on the first call only. Later calls reuse it, so both frame
        // benchmarks draw into the same window and context.
        if (!WindowSlot())
            WindowSlot() = std::make_unique<Window>();
        return *WindowSlot();
    }

    void BM_IdleLevelFrame(benchmark::State& state)
    {
        Window& rig = SharedWindow();
        // Each run loads a fresh level. It lives until the function returns, and the listeners
        // below belong to it alone.
        std::unique_ptr<App::LevelRuntime> level = rig.Load(FrameLevel());
        long long calls = 0;
        for (int i = 0; i < Listeners; ++i)
            level->AddUpdateListener([&calls](const ZUtil::TimeStep&) { ++calls; }, i % 7);
        ZEngine::Application& app = *rig.app;
        ZRenderer::IRenderer* renderer = app.GetRenderer();
        // One fixed step of 1/60 second, built once and passed to every frame.
        const ZUtil::TimeStep step(1.0f / 60.0f, 1, 1.0f / 60.0f, 1.0f);
        // One frame is update, begin render, level render, then end render. glFinish then blocks
        // until GL has finished, so the time includes the GPU's work and not only its queueing.
        const auto frame = [&] {
            level->Update(step);
            app.BeginRender(nullptr, float(Width), float(Height));
            level->Render(renderer);
            app.EndRender(nullptr);
            glFinish();
        };
        for (int i = 0; i < WarmUpFrames; ++i)
            frame();
        // The timed loop is left to CountedFrames. main later reads allocs_per_frame from this
        // benchmark's results.
        FenmoorBench::CountedFrames(state, frame);
        // Keeps the listeners' increments observable, so the compiler cannot drop them as unused.
        benchmark::DoNotOptimize(calls);
    }
    BENCHMARK(BM_IdleLevelFrame)->Unit(benchmark::kMicrosecond);

    // The same quads, texture and projection, one draw call each.
    void BM_DirectQuads(benchmark::State& state)
    {
        Window& rig = SharedWindow();
        ZEngine::Application& app = *rig.app;
        ZRenderer::IRenderer& renderer = *app.GetRenderer();
        ZRenderer::IRendererFactory& factory = *app.GetRendererFactory();
        // The level is neither updated nor rendered here. Only its static geometry's texture group
        // is used.
        std::unique_ptr<App::LevelRuntime> level = rig.Load(FrameLevel()); // for its texture
        const App::LevelStaticGeometry& geometry = *level->GetStaticGeometry();

        // The same 50 quads as FrameLevel, with the same positions and uvs and every vertex white.
        std::vector<ZRenderer::VertexPosUvsCol> vertices;
        for (int i = 0; i < TileSets; ++i)
        {
            const float x = float(i % 10) * 64.0f, y = float(i / 10) * 64.0f;
            const ZUtil::Colour<unsigned char> white(255, 255, 255, 255);
            vertices.push_back({b2Vec2(x, y), b2Vec2(0, 0), white});
            vertices.push_back({b2Vec2(x + 48, y), b2Vec2(1, 0), white});
            vertices.push_back({b2Vec2(x, y + 48), b2Vec2(0, 1), white});
            vertices.push_back({b2Vec2(x + 48, y + 48), b2Vec2(1, 1), white});
        }
        // One static buffer for all 200 vertices. The count passed is the number of vertices, and
        // both size arguments are one vertex's size.
        const std::unique_ptr<ZRenderer::IBuffer> buffer = factory.CreateVertexBuffer(
            ZRenderer::BufferFlags::Static, ZRenderer::VertexPosUvsCol::Format,
            ZRenderer::BufferReadView(vertices.data(), uint32_t(vertices.size()), sizeof(vertices[0]),
                                      sizeof(vertices[0])),
            0);
        // The draw calls get raw pointers to these materials, so the vector keeps them alive. Both
        // vectors outlive the frame loop.
        std::vector<std::unique_ptr<ZRenderer::IStandardMaterial>> materials;
        std::vector<std::unique_ptr<ZRenderer::IDrawCall>> calls;
        for (int i = 0; i < TileSets; ++i)
        {
            // CreateMaterial returns the base interface. The cast hands ownership to the
            // standard-material pointer, whose DisableBlending, SetTexture and SetColour are used
            // below.
            std::unique_ptr<ZRenderer::IMaterial> made = factory.CreateMaterial(false);
            materials.emplace_back(dynamic_cast<ZRenderer::IStandardMaterial*>(made.release()));
            materials.back()->DisableBlending();
            // Texture 0 of the level's static geometry group: the one inline texture that
            // FrameLevel gives it.
            materials.back()->SetTexture(geometry.GetTextureGroup()->GetTexture(0));
            // Draw call i covers vertices 4i to 4i + 3 of the shared buffer with an empty index
            // range. That makes 50 separate submissions, against the level drawing the same quads
            // through its render pass.
            calls.push_back(renderer.CreateDrawCall(ZRenderer::PrimitiveType::Quads,
                                                    ZRenderer::BufferRange(buffer.get(), uint32_t(4 * i), 4),
                                                    ZRenderer::BufferRange(), materials.back().get()));
        }
        const auto frame = [&] {
            app.BeginRender(nullptr, float(Width), float(Height));
            // Clears colour to opaque black and depth to 1 on every frame.
            renderer.Clear(ZRenderer::ClearFlags::Colour | ZRenderer::ClearFlags::Depth,
                           ZUtil::Colour<float>(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
            // The projection spans 0 to 640 by 0 to 360, the view the level's layout gives, with
            // depth from -100 to 100.
            renderer.SetOrthographic(0.0f, 640.0f, 0.0f, 360.0f, -100.0f, 100.0f);
            for (int i = 0; i < TileSets; ++i)
            {
                // Every frame sets each material's colour to opaque white before its draw call is
                // submitted.
                materials[size_t(i)]->SetColour(ZUtil::Colour<float>(1.0f, 1.0f, 1.0f, 1.0f));
                renderer.Submit(calls[size_t(i)].get());
            }
            app.EndRender(nullptr);
            glFinish();
        };
        for (int i = 0; i < WarmUpFrames; ++i)
            frame();
        // A plain timed loop rather than CountedFrames, so main reads no allocation counter from
        // this benchmark.
        for (auto _ : state)
            frame();
    }
    BENCHMARK(BM_DirectQuads)->Unit(benchmark::kMicrosecond);

    // 10,000 camera components; the lookups ask for a type none of them is.
    struct NotAComponentOfThisLevel : App::ComponentBase
    {
        using ComponentBase::ComponentBase;
        std::string GetDebugName() const override { return "none"; }
    };

    // The level has no application and no project. It serves only component lookups, so the shared
    // window is never made for these benchmarks.
    std::unique_ptr<App::LevelRuntime> ManyComponents()
    {
        FenmoorTest::LevelSketch sketch;
        sketch.AddLayout(10, {{"mainCamera", "1"}});
        sketch.AddLayer(100, 10);
        // Ids of their own: past the layout's and the layer's.
        for (uint64_t i = 0; i < 10000; ++i)
            sketch.AddInstance(1000 + i, 100, {}, 4);
        const std::vector<char> bytes = sketch.FileBytes();
        const auto reader = ZUtil::BinaryReader::FromVector(bytes);
        auto level = std::make_unique<App::LevelRuntime>(nullptr, nullptr, *reader);
        level->StartDeferredCalls();
        return level;
    }

    void BM_GetComponentHit(benchmark::State& state)
    {
        // Each iteration looks up a type the level holds. DoNotOptimize keeps the call from being
        // removed.
        const auto level = ManyComponents();
        for (auto _ : state)
            benchmark::DoNotOptimize(level->GetComponent<App::CameraComponent>());
    }
    BENCHMARK(BM_GetComponentHit);

    void BM_GetComponentMiss(benchmark::State& state)
    {
        // Each iteration asks for a type that no component of the level has.
        const auto level = ManyComponents();
        for (auto _ : state)
            benchmark::DoNotOptimize(level->GetComponent<NotAComponentOfThisLevel>());
    }
    BENCHMARK(BM_GetComponentMiss);

    // What every miss cost before misses were kept: the scan of all
    // components.
    void BM_GetComponentScan(benchmark::State& state)
    {
        // Does the miss by hand: a dynamic_cast of every component. With none matching, all 10,000
        // are visited on each iteration and found stays null.
        const auto level = ManyComponents();
        for (auto _ : state)
        {
            App::ComponentBase* found = nullptr;
            for (App::ComponentBase* component : level->GetComponents())
                if (dynamic_cast<NotAComponentOfThisLevel*>(component))
                {
                    found = component;
                    break;
                }
            benchmark::DoNotOptimize(found);
        }
    }
    BENCHMARK(BM_GetComponentScan);
}

int main(int argc, char** argv)
{
    // Lets the benchmark library take its own flags, such as filters, from the command line.
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Closes the window and the application once the benchmarks have run and before the table is
    // printed, while main is still running.
    WindowSlot().reset();
    // Each row is a ratio of the first benchmark's time to the second's. Its last number is the
    // goal: 1.2 for the frame and 10 for each lookup.
    FenmoorBench::PrintRatioTable(reporter, {
        {"idle level frame / direct quads", "BM_IdleLevelFrame", "BM_DirectQuads", 1.0, 1.2},
        {"GetComponent miss / hit", "BM_GetComponentMiss", "BM_GetComponentHit", 1.0, 10.0},
        {"uncached miss (scan) / hit", "BM_GetComponentScan", "BM_GetComponentHit", 1.0, 10.0},
    });
    // Prints only when the reporter has the counter. Any nonzero average per frame is flagged
    // ABOVE GOAL.
    if (const auto allocs = reporter.Counter("BM_IdleLevelFrame", "allocs_per_frame"))
        std::printf("  %-40s %6.2f  (goal 0) %s\n", "heap allocations per idle frame", *allocs,
                    *allocs == 0.0 ? "ok" : "ABOVE GOAL");
    benchmark::Shutdown();
    // The process's exit status comes from the reporter.
    return reporter.ExitStatus();
}
