#pragma once
// What the benchmarks of whole level frames share: a real application on a
// screen-sized window with the build's shaders and fonts and an animation set
// "Sprites", a screen-sized level seen by one camera, and frames of the
// level's update, render pass, batcher and GL with the heap allocations and
// GL draws of a steady frame as counters. A program including this defines
// BenchProgramName (its temporary folders' name) first.
#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include "DataBuilder/AnimationSetWriter.h"
#include "DataBuilder/ProjectFileWriter.h"
#include "Framework/FrameworkHooks.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "GLTestContext.h"
#include "LevelSketch.h"
#include "TestFolders.h"
#include "ZEngine/Application.h"
#include "ZEngine/ComputeUIScale.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/RenderState.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/TimeStep.h"
#include "ZUtil/Utf8.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace LevelFrameBench
{
    namespace DB = Fenmoor::DataBuilder;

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
        explicit BenchApp(const char* name) : m_Program(FenmoorTest::MakeTempDir(name))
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

        // One per benchmark program, made on first use.
        static BenchApp& Get()
        {
            static BenchApp app(BenchProgramName);
            return app;
        }

    private:
        std::filesystem::path m_Program;
        std::unique_ptr<FenmoorTest::GLTestContext> m_GL;
        std::unique_ptr<ZEngine::Application> m_App;
    };

    // A screen-sized layout with the camera at its centre, zoomed so that a
    // world unit is one window pixel: the window's UI scale (2 at 1280 x
    // 720) would otherwise draw every object twice as large as the
    // hand-written baselines draw it, over four times the pixels. Its main
    // layout batches draw calls, as the game's levels do (the property is
    // off unless a level turns it on, and without it every sprite is a draw
    // of its own).
    FenmoorTest::LevelSketch ScreenLevel(bool batchDrawCalls = true)
    {
        FenmoorTest::LevelSketch sketch;
        sketch.AddLayout(10, {{"width", std::to_string(ScreenWidth)},
                              {"height", std::to_string(ScreenHeight)},
                              {"batchDrawCalls", batchDrawCalls ? "1" : "0"},
                              {"mainCamera", "50"}});
        sketch.AddLayer(20, 10);
        const float zoom = 1.0f / ZEngine::ComputeUIScale(b2Vec2(float(ScreenWidth), float(ScreenHeight)));
        sketch.AddInstance(50, 20,
                           {{"x", std::to_string(ScreenWidth / 2)},
                            {"y", std::to_string(ScreenHeight / 2)},
                            {"zoom", std::to_string(zoom)}},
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
}
