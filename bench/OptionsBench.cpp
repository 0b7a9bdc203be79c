// The options screen: one steady frame (update and render) of a menu of
// sound, music and cloud toggles, the four graphics options with apply, two
// language buttons, a load-level, a link and an exit button, against the
// same objects without any behaviour, in the same 1280 x 720 window. Prints
// the ratio (goal: at most 1.1) and the frame's heap allocations after
// warm-up (goal: 0).
//
// And the menu level after its loading screen: building it (five classes
// with their animation sets, a texture group, texts in two fonts) once the
// loading screen has preloaded what its entry lists, against building it with
// every cache empty (goal: at most 0.6). Needs an X display.
#include "AllocationCounter.h"
#include "BenchRecords.h"
#include "BenchSupport.h"
#include "LevelSketch.h"
#include "DataBuilder/AnimationSetWriter.h"
#include "DataBuilder/ProjectFileWriter.h"
#include "DataBuilder/TextureGroupWriter.h"
#include "Framework/Assets/AnimationCache.h"
#include "Framework/Assets/TextureGroup.h"
#include "Framework/Assets/TextureGroupCache.h"
#include "Framework/Behaviours/BehaviourRegistrations.h"
#include "Framework/FrameworkHooks.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/UI/Startup/SimpleStartupBehaviour.h"
#include "ZEngine/Application.h"
#include "ZEngine/Text/Font.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/TimeStep.h"
#include "ZUtil/Utf8.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
    namespace DB = Fenmoor::DataBuilder;
    namespace fs = std::filesystem;

    // The window's size. Both options frames and the menu loads share the one window this program
    // makes.
    constexpr unsigned Width = 1280;
    constexpr unsigned Height = 720;
    constexpr int WarmUpFrames = 100;
    // Ids of the two level entries. The project starts at the loading screen, whose startup
    // behaviour names the menu as its next level, and the Play button also loads the menu.
    constexpr uint64_t LoadingLevel = 600;
    constexpr uint64_t MenuLevel = 601;
    // Class ids 801 to 805. Class i uses animation set Set<i>, and the menu's entry preloads each
    // class.
    constexpr uint64_t FirstClass = 801;
    constexpr int Classes = 5;

    using FenmoorBench::Behaviour;

    // The options screen: a 640 x 360 layout seen through its camera, with
    // the input helper; every button a text object (VeraBd 12) with an
    // ordinary button, or a toggle, and its action.
    FenmoorTest::LevelSketch OptionsLevel(bool withBehaviours)
    {
        FenmoorTest::LevelSketch sketch;
        // Instance 21 is both the main camera and the camera instance placed below, at the
        // layout's centre.
        sketch.AddLayout(10, {{"width", "640"}, {"height", "360"}, {"mainCamera", "21"}});
        // The input helper is added only with behaviours, so the baseline has the same objects and
        // lacks only behaviours.
        if (withBehaviours)
            sketch.layouts.back().behaviours.push_back(Behaviour(11, "InputHelper"));
        sketch.AddLayer(20, 10);
        sketch.AddInstance(21, 20, {{"x", "320"}, {"y", "180"}}, 4);
        // A row of the menu: its label, whether it is a toggle, its action behaviour's type and
        // that behaviour's properties.
        struct Button
        {
            const char* label;
            bool toggle;
            const char* action;
            DB::Properties properties;
        };
        // Thirteen buttons, in the order they are stacked from top to bottom.
        const Button buttons[] = {
            {"Sound", true, "ToggleSoundBehaviour", {}},
            {"Music", true, "ToggleMusicBehaviour", {}},
            {"Cloud", true, "ToggleCloudSyncBehaviour", {}},
            {"Resolution", false, "UiGraphicsResolutionButton", {}},
            {"Window", false, "UiGraphicsWindowModeButton", {}},
            {"Anti-aliasing", false, "UiGraphicsAaModeButton", {}},
            {"Vertical sync", false, "UiGraphicsVsyncModeButton", {}},
            {"Apply", false, "UiGraphicsApplyButton", {}},
            {"English", false, "UiLanguageChangeButton", {{"language", "en"}}},
            {"Deutsch", false, "UiLanguageChangeButton", {{"language", "de"}}},
            {"Play", false, "UiLoadLevelBehaviour", {{"level", std::to_string(MenuLevel)}}},
            {"About", false, "UiOpenUrlBehaviour", {{"url", "https://example.org"}}},
            {"Exit", false, "UiExitGameBehaviour", {}},
        };
        // Each button takes ten ids: id for the object and id + 1 and id + 2 for its two
        // behaviours. The last button uses 220 to 222, so no ids overlap.
        uint64_t id = 100;
        // The y value falls by 25 per button, so the 13 buttons sit at 340, 315, ..., 40, all
        // inside the 360-unit layout.
        float y = 340.0f;
        for (const Button& button : buttons)
        {
            sketch.AddInstance(id, 20,
                               {{"x", "320"},
                                {"y", std::to_string(y)},
                                {"width", "200"},
                                {"height", "20"},
                                {"text", button.label},
                                {"textDirect", "1"},
                                {"fontSize", "12"}},
                               3);
            // Every button gets two behaviours: the toggle or ordinary button behaviour, then its
            // action with that row's properties.
            if (withBehaviours)
                sketch.instances.back().object.behaviours = {
                    Behaviour(id + 1, button.toggle ? "UiToggleButtonBehaviour" : "UiButtonBehaviour"),
                    Behaviour(id + 2, button.action, button.properties)};
            id += 10;
            y -= 25.0f;
        }
        return sketch;
    }

    // Writes a 256 x 256 single-colour texture and animation 1, "idle", with one frame covering
    // the whole texture. The shade varies by class, so the five sets differ.
    void WriteSolidSet(const fs::path& file, uint8_t shade)
    {
        DB::AnimationSetRecord set;
        set.group = DB::InlineGroup({DB::SolidTexture(256, 256, shade, 100, 50, 255)});
        DB::AnimationRecord animation;
        animation.id = 1;
        animation.name = "idle";
        animation.frameRate = 10;
        animation.frames.resize(1);
        animation.frames[0].rectangle = {0.0f, 0.0f, 1.0f, 1.0f};
        set.animations.push_back(animation);
        DB::WriteAnimationSetFile(file, set);
    }

    // The menu the loading screen leads to: sprites of the five classes,
    // texts in both listed fonts and a backdrop of the shared texture group.
    FenmoorTest::LevelSketch MenuSketch()
    {
        FenmoorTest::LevelSketch sketch;
        sketch.AddLayout(10, {{"width", "640"}, {"height", "360"}, {"mainCamera", "21"}});
        sketch.AddLayer(20, 10);
        sketch.AddInstance(21, 20, {{"x", "320"}, {"y", "180"}}, 4);
        for (int i = 0; i < Classes; ++i)
        {
            // Sprites at x 100, 200, ..., 500, all at y 100. Each takes class FirstClass + i, so
            // its animation set comes from that class, and it starts on animation 1, the one
            // WriteSolidSet writes.
            sketch.AddInstance(100 + i, 20,
                               {{"x", std::to_string(100 + 100 * i)}, {"y", "100"}, {"defaultAnimation", "1"}}, 1);
            sketch.instances.back().object.classId = FirstClass + i;
        }
        // Sizes 48 and 24 in the level. The entry's font list below gives half of each.
        const std::pair<const char*, const char*> texts[] = {{"VeraBd", "48"}, {"Vera", "24"}};
        uint64_t id = 200;
        for (const auto& [face, size] : texts)
            sketch.AddInstance(id++, 20,
                               {{"x", "320"},
                                {"y", "300"},
                                {"text", "Fenmoor: the menu"},
                                {"textDirect", "1"},
                                {"fontFace", face},
                                {"fontSize", size}},
                               3);
        // The group is named, not inline, so the menu shares the 512 x 512 MenuGroup file that its
        // level entry also names.
        sketch.staticGeometry.group = DB::SharedGroup("MenuGroup");
        return sketch;
    }

    // A program folder with the build's shaders and fonts, the loading
    // screen as start level and the menu, and one window and application
    // over it, closed before main returns.
    struct Game
    {
        // A fixed folder under the system temp directory, removed on both construction and
        // destruction.
        fs::path program = fs::temp_directory_path() / "fenmoor-bench-options";
        std::unique_ptr<sf::RenderWindow> window;
        std::unique_ptr<ZEngine::Application> app = std::make_unique<ZEngine::Application>();

        Game()
        {
            // Clears any folder left behind first, so the directory creation and symlinks below
            // start from nothing.
            fs::remove_all(program);
            const fs::path media = program / "Media";
            fs::create_directories(media / "Levels");
            fs::create_directories(media / "Texture Groups");
            // Links the build's Shaders and Font folders into the program folder rather than
            // copying them.
            for (const char* folder : {"Shaders", "Font"})
                fs::create_directory_symlink(fs::path(FENMOOR_BINARY_DIR) / "Media" / folder, media / folder);
            DB::ProjectRecord project;
            project.id = 1;
            // The application starts the project at the loading screen's entry.
            project.properties = {{"startLevel", std::to_string(LoadingLevel)}};
            DB::LevelEntryRecord loading;
            loading.id = LoadingLevel;
            loading.levelFile = "loading.plevel";
            DB::LevelEntryRecord menu;
            menu.id = MenuLevel;
            menu.levelFile = "menu.plevel";
            // The entry ties the menu to texture group MenuGroup under the tag "menu".
            menu.textureGroupTag = "menu";
            menu.textureGroupName = "MenuGroup";
            for (int i = 0; i < Classes; ++i)
            {
                DB::ObjectRecord cls;
                cls.id = FirstClass + i;
                cls.typeId = 1;
                cls.animationSet = "Set" + std::to_string(i);
                project.classes.push_back(cls);
                // The menu's entry lists each class for preloading. The loading screen works
                // through this list before the menu is built.
                menu.preloads.push_back({FirstClass + i, ""});
                WriteSolidSet(media / "Anims" / cls.animationSet, uint8_t(40 * i));
            }
            // Sizes at the window's UI scale of 2.
            menu.fonts = {{"VeraBd", 24}, {"Vera", 12}};
            // Two level entries, each pointing at a file written into Media/Levels below.
            project.levels = {loading, menu};
            DB::WriteProjectFile(media / "project.pgame", project);
            // MenuGroup is the menu's large texture group. Other is a 4 x 4 group that EmptyCaches
            // loads to push MenuGroup out.
            DB::WriteTextureGroupFile(media / "Texture Groups" / "MenuGroup", {DB::SolidTexture(512, 512, 9, 9, 9, 255)});
            DB::WriteTextureGroupFile(media / "Texture Groups" / "Other", {DB::SolidTexture(4, 4, 9, 9, 9, 255)});
            FenmoorTest::LevelSketch loadingLevel;
            loadingLevel.AddLayout(10, {});
            // The startup behaviour's nextLevel is the menu. Its delays are passed as written.
            loadingLevel.layouts.back().behaviours.push_back(Behaviour(
                11, "SimpleStartupBehaviour",
                {{"nextLevel", std::to_string(MenuLevel)}, {"loadDelay", "0"}, {"changeDelay", "1000"}}));
            DB::WriteLevelFileTo(media / "Levels" / "loading.plevel", loadingLevel.ToLevelFile());
            DB::WriteLevelFileTo(media / "Levels" / "menu.plevel", MenuSketch().ToLevelFile());

            // A window of the same size as the other benchmarks use, with vsync off and its
            // context current before Initialise.
            window = std::make_unique<sf::RenderWindow>(sf::VideoMode(Width, Height), "options");
            window->setVerticalSyncEnabled(false);
            window->setActive(true);
            const std::wstring data = ZUtil::FromUtf8((program / "data").string());
            // Created before Initialise, which receives it as both data folders.
            fs::create_directories(program / "data");
            app->Initialise(0, float(Width), float(Height), 1.0f, "Linux", ZUtil::FromUtf8(program.string()), data,
                            data, {"en"}, ",desktop,keyboard", false);
        }

        ~Game()
        {
            // The context is made current again for Shutdown, and the program folder is removed
            // only after the application is gone.
            window->setActive(true);
            app->Shutdown();
            app.reset();
            fs::remove_all(program);
        }

        App::ProjectRuntime& Project() { return *App::GetRunningProject(); }

        // Builds a runtime from in-memory level bytes against the running project, then starts its
        // deferred calls.
        std::unique_ptr<App::LevelRuntime> Load(const std::vector<char>& bytes)
        {
            const auto reader = ZUtil::BinaryReader::FromVector(bytes);
            auto level = std::make_unique<App::LevelRuntime>(app.get(), &Project(), *reader);
            level->StartDeferredCalls();
            return level;
        }

        std::unique_ptr<App::LevelRuntime> LoadFile(const char* name)
        {
            // Reads the named file from the program's Levels folder through a gzip reader.
            const auto reader = ZUtil::BinaryReader::OpenGzipFile(ZUtil::FromUtf8((program / "Media" / "Levels" / name).string()));
            auto level = std::make_unique<App::LevelRuntime>(app.get(), &Project(), *reader);
            level->StartDeferredCalls();
            return level;
        }

        // Nothing of the menu left in any cache.
        void EmptyCaches()
        {
            // Clears the font cache, purges unused animations and clears the texture group cache,
            // so the next menu load finds none of its assets.
            ZEngine::Font::ClearCache();
            Project().GetAnimationCache()->PurgeUnused();
            Project().GetTextureGroupCache()->Clear();
            // A single-slot miss empties the slot first.
            boost::shared_ptr<App::TextureGroup> other;
            // Asks for Other, so the cache's single slot then holds the 4 x 4 group instead of
            // MenuGroup.
            Project().GetTextureGroupCache()->GetTextureGroup(other, "", "Other", true);
        }
    };

    std::unique_ptr<Game>& GameSlot()
    {
        // Like the window slot in the level-frame benchmarks: made on first use and reset by main
        // before printing.
        static std::unique_ptr<Game> game;
        return game;
    }

    Game& SharedGame()
    {
        if (!GameSlot())
            GameSlot() = std::make_unique<Game>();
        return *GameSlot();
    }

    void OptionsFrames(benchmark::State& state, bool withBehaviours)
    {
        Game& game = SharedGame();
        // Each run loads a fresh options level from in-memory bytes, with or without behaviours.
        std::unique_ptr<App::LevelRuntime> level = game.Load(OptionsLevel(withBehaviours).FileBytes());
        ZEngine::Application& app = *game.app;
        ZRenderer::IRenderer* renderer = app.GetRenderer();
        const ZUtil::TimeStep step(1.0f / 60.0f, 1, 1.0f / 60.0f, 1.0f);
        // The same frame as the idle level benchmark: update, render, then glFinish so the GPU's
        // work is timed.
        const auto frame = [&] {
            level->Update(step);
            app.BeginRender(nullptr, float(Width), float(Height));
            level->Render(renderer);
            app.EndRender(nullptr);
            glFinish();
        };
        for (int i = 0; i < WarmUpFrames; ++i)
            frame();
        // main reads allocs_per_frame from the run with behaviours.
        FenmoorBench::CountedFrames(state, frame);
    }

    void BM_OptionsFrame(benchmark::State& state) { OptionsFrames(state, true); }
    BENCHMARK(BM_OptionsFrame)->Unit(benchmark::kMicrosecond);

    void BM_OptionsFrameWithoutBehaviours(benchmark::State& state) { OptionsFrames(state, false); }
    BENCHMARK(BM_OptionsFrameWithoutBehaviours)->Unit(benchmark::kMicrosecond);

    void BM_MenuLoadCold(benchmark::State& state)
    {
        Game& game = SharedGame();
        for (auto _ : state)
        {
            // Timing is paused while the caches are emptied, so only opening and building the menu
            // is measured.
            state.PauseTiming();
            game.EmptyCaches();
            state.ResumeTiming();
            std::unique_ptr<App::LevelRuntime> menu = game.LoadFile("menu.plevel");
            // The menu's destruction is paused as well and left out of the time.
            state.PauseTiming();
            menu.reset();
            state.ResumeTiming();
        }
    }
    BENCHMARK(BM_MenuLoadCold)->Unit(benchmark::kMillisecond);

    void BM_MenuLoadAfterPreloading(benchmark::State& state)
    {
        Game& game = SharedGame();
        const ZUtil::TimeStep step(1.0f / 60.0f, 1, 1.0f / 60.0f, 1.0f);
        for (auto _ : state)
        {
            state.PauseTiming();
            // Each iteration starts from empty caches, as the cold benchmark does, before the
            // loading screen preloads.
            game.EmptyCaches();
            {
                // The loading screen's own preloading: eight items, four a frame.
                std::unique_ptr<App::LevelRuntime> loading = game.LoadFile("loading.plevel");
                // The eight items are the menu entry's five class preloads, its two fonts and its
                // texture group.
                for (int i = 0; i < 3; ++i)
                    loading->Update(step);
            }
            state.ResumeTiming();
            // The only timed step: the same menu load as the cold benchmark, now after the loading
            // screen ran.
            std::unique_ptr<App::LevelRuntime> menu = game.LoadFile("menu.plevel");
            state.PauseTiming();
            menu.reset();
            state.ResumeTiming();
        }
    }
    BENCHMARK(BM_MenuLoadAfterPreloading)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    FenmoorBench::MeasuringReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Closes the window and application before printing, while main is still running.
    GameSlot().reset();
    // Goals: the options frame within 1.1 times the frame without behaviours, and the preloaded
    // menu load at most 0.6 times the cold load.
    FenmoorBench::PrintRatioTable(reporter, {
        {"options frame / same objects, no behaviours", "BM_OptionsFrame", "BM_OptionsFrameWithoutBehaviours", 1.0, 1.1},
        {"menu load after preloading / cold", "BM_MenuLoadAfterPreloading", "BM_MenuLoadCold", 1.0, 0.6},
    });
    // Printed only if the reporter has the counter. Any nonzero average is flagged ABOVE GOAL.
    if (const auto allocs = reporter.Counter("BM_OptionsFrame", "allocs_per_frame"))
        std::printf("  %-40s %6.2f  (goal 0) %s\n", "heap allocations per options frame", *allocs,
                    *allocs == 0.0 ? "ok" : "ABOVE GOAL");
    benchmark::Shutdown();
    return reporter.ExitStatus();
}
