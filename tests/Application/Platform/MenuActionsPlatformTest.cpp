// The link, exit and graphics buttons of a menu over the desktop platform
// support itself: a click through the application's pointer events opens
// the link with the desktop opener (a stand-in on PATH here) and ends the
// process at once, losing nothing stored; applied graphics settings rebuild
// the window and hold at the next start.
#include "GLTestContext.h"
#include "GameRig.h"
#include "GameplayScene.h"
#include "LevelSketch.h"
#include "Platform/FrameLoop.h"
#include "Platform/PlatformSaveData.h"
#include "Platform/PlatformSession.h"
#include "Platform/SFMLPlatformSupport.h"
#include "Platform/UrlOpener.h"
#include "TestFolders.h"

#include "DataBuilder/ProjectFileWriter.h"
#include "Framework/FrameworkHooks.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/Settings/PersistentData.h"
#include "ZEngine/Application.h"
#include "ZUtil/TimeStep.h"
#include "ZUtil/Utf8.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
namespace DB = Fenmoor::DataBuilder;
using namespace Fenmoor::Platform;
using FenmoorTest::Behaviour;

namespace
{
    constexpr uint64_t Link = 1000;
    constexpr uint64_t Exit = 1100;
    constexpr float LinkY = 300.0f;
    constexpr float ExitY = 100.0f;

    // A program folder with the build's shaders and fonts and a project of
    // one 400 x 400 menu whose layer units are the window's pixels: a link
    // button for url and an exit button.
    fs::path MenuProgram(const std::string& url)
    {
        const fs::path program = FenmoorTest::MakeTempDir("program");
        const fs::path media = program / "Media";
        fs::create_directories(media / "Levels");
        for (const char* folder : {"Shaders", "Font"})
            fs::create_directory_symlink(FenmoorTest::BuildMediaDir() / folder, media / folder);
        FenmoorTest::WriteSolidAnimationSet(media / "Anims" / "Button", 200, 200, 200, {"idle", "up", "down"});

        DB::ProjectRecord project;
        project.id = 1;
        project.properties = {{"startLevel", "500"}};
        DB::LevelEntryRecord entry;
        entry.id = 500;
        entry.levelFile = "menu.plevel";
        project.levels = {entry};
        DB::WriteProjectFile(media / "project.pgame", project);

        FenmoorTest::LevelSketch level;
        level.AddLayout(10, {{"name", "Menu"}, {"width", "400"}, {"height", "400"}, {"mainCamera", "21"}});
        level.layouts.back().behaviours.push_back(Behaviour(11, "InputHelper"));
        level.AddLayer(20, 10);
        level.AddInstance(21, 20, {{"x", "200"}, {"y", "200"}, {"zoom", "1"}}, 4);
        const std::pair<uint64_t, DB::BehaviourRecord> buttons[] = {
            {Link, Behaviour(Link + 2, "UiOpenUrlBehaviour", {{"url", url}, {"url2", "https://example.org/second"}})},
            {Exit, Behaviour(Exit + 2, "UiExitGameBehaviour")}};
        for (const auto& [id, action] : buttons)
        {
            level.AddInstance(id, 20,
                              {{"x", "200"},
                               {"y", id == Link ? "300" : "100"},
                               {"width", "100"},
                               {"height", "40"},
                               {"defaultAnimation", "1"}},
                              1);
            level.instances.back().object.animationSet = "Button";
            level.instances.back().object.behaviours = {Behaviour(id + 1, "UiButtonBehaviour"), action};
        }
        DB::WriteLevelFileTo(media / "Levels" / "menu.plevel", level.ToLevelFile());
        return program;
    }

    // A program whose start level is a graphics options screen (the
    // initial screen of a screen manager) with the four option buttons and
    // apply, one above the other from y 350 down in steps of 70.
    fs::path OptionsProgram()
    {
        const fs::path program = MenuProgram("https://example.org");
        FenmoorTest::LevelSketch level;
        level.AddLayout(10, {{"name", "Menu"}, {"width", "400"}, {"height", "400"}, {"mainCamera", "21"}});
        level.layouts.back().behaviours = {Behaviour(11, "InputHelper"), Behaviour(12, "UiScreenManager"),
                                           Behaviour(13, "UiInitialScreenBehaviour", {{"screen", "100"}})};
        level.AddLayer(20, 10);
        level.AddInstance(21, 20, {{"x", "200"}, {"y", "200"}, {"zoom", "1"}}, 4);
        level.AddLayout(100, {{"width", "400"}, {"height", "400"}});
        level.layouts.back().behaviours = {Behaviour(102, "UiScreenBehaviour")};
        level.AddLayer(101, 100);
        const char* const options[] = {"UiGraphicsResolutionButton", "UiGraphicsWindowModeButton",
                                       "UiGraphicsAaModeButton", "UiGraphicsVsyncModeButton", "UiGraphicsApplyButton"};
        uint64_t id = 1000;
        float y = 350.0f;
        for (const char* option : options)
        {
            level.AddInstance(id, 101,
                              {{"x", "200"}, {"y", std::to_string(y)}, {"width", "300"}, {"height", "40"},
                               {"text", ""}, {"textDirect", "1"}},
                              3);
            level.instances.back().object.behaviours = {Behaviour(id + 1, "UiButtonBehaviour"),
                                                        Behaviour(id + 2, option)};
            id += 100;
            y -= 70.0f;
        }
        DB::WriteLevelFileTo(program / "Media" / "Levels" / "menu.plevel", level.ToLevelFile());
        return program;
    }

    // The game as the main routine runs it, over the menu program.
    class MenuGame
    {
    public:
        MenuGame(const fs::path& program, const fs::path& data, const WindowSettings& settings)
        {
            m_Session.Settings() = settings;
            m_Session.OpenStore(data);
            m_Session.CreateMainWindow();
            auto& app = m_Session.Application();
            app = std::make_unique<ZEngine::Application>();
            const WindowSize size = m_Session.GetWindow()->GetSize();
            const std::wstring dataPath = ZUtil::FromUtf8(data.string());
            app->Initialise(0, float(size.width), float(size.height), 1.0f, "Linux",
                            ZUtil::FromUtf8(program.string()), dataPath, dataPath, {"en"}, ",desktop,keyboard", false);
            app->Start();
            Frames(3);
        }

        ~MenuGame()
        {
            if (auto& app = m_Session.Application())
            {
                app->Stop();
                app->Shutdown();
                app.reset();
            }
        }

        PlatformSession& Session() { return m_Session; }
        ZEngine::Application& App() { return *m_Session.Application(); }

        void Frames(int count)
        {
            for (int i = 0; i < count; ++i)
            {
                ++m_Frame;
                App().Update(ZUtil::TimeStep(1.0f / 60.0f, 1, 1.0f / 60.0f, 1.0f));
            }
        }

        // A left click at a point of the menu (window pixels, y up), pressed
        // in one frame and released in the next.
        void Click(float x, float y)
        {
            Press(x, y);
            Frames(1);
            Release(x, y);
            Frames(1);
        }
        void Press(float x, float y) { App().OnPointerPressed(1, 1, x, 400.0f - y, m_Frame / 60.0f); }
        void Release(float x, float y) { App().OnPointerReleased(1, 1, x, 400.0f - y, m_Frame / 60.0f); }

    private:
        PlatformSession m_Session;
        int m_Frame = 0;
    };

    // A stand-in for the desktop's opener, first on PATH, that writes its
    // arguments one per line.
    fs::path InstallRecordingOpener(const fs::path& folder)
    {
        const fs::path record = folder / "arguments.txt";
        const fs::path script = folder / UrlOpenerProgram;
        FenmoorTest::WriteFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                           record.string() + ".tmp\"\nmv \"" + record.string() + ".tmp\" \"" +
                                           record.string() + "\"\n");
        fs::permissions(script, fs::perms::owner_all);
        setenv("PATH", (folder.string() + ":/usr/bin:/bin").c_str(), 1);
        return record;
    }

    bool WaitFor(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 1000; ++i)
        {
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
}

TEST(MenuActionsPlatform, ALinkReachesTheOpenerAsOneArgumentThatNoShellSees)
{
    FENMOOR_REQUIRE_DISPLAY();
    const fs::path folder = FenmoorTest::MakeTempDir("opener");
    const fs::path record = InstallRecordingOpener(folder);
    const fs::path marker = folder / "y";
    const std::string url = "https://x/$(touch${IFS}" + marker.string() + ")";
    MenuGame game(MenuProgram(url), FenmoorTest::MakeTempDir("data"), GameTest::SmallWindow(400, 400));
    game.Click(200.0f, LinkY);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(record); })) << "the opener was started";
    EXPECT_EQ(url + "\n", FenmoorTest::ReadFile(record)) << "the first candidate, as one argument";
    EXPECT_FALSE(fs::exists(marker));
}

TEST(MenuActionsPlatformDeathTest, ExitEndsAtOnceWithStatusZeroAndKeepsWhatWasStored)
{
    FENMOOR_REQUIRE_DISPLAY();
    const fs::path program = MenuProgram("https://example.org");
    const fs::path data = FenmoorTest::MakeTempDir("data");
    const fs::path ranLater = data / "ran-later";
    EXPECT_EXIT(
        {
            MenuGame game(program, data, GameTest::SmallWindow(400, 400));
            App::ProjectRuntime* project = App::GetRunningProject();
            // Written, not committed: the exit must not lose it.
            project->GetPersistentData()->SetString("unsaved", "kept", 0, false);
            game.Press(200.0f, ExitY);
            game.Frames(1);
            // Work queued for later in the frame of the press (after the
            // buttons' updates) and for the next flush: none of it runs.
            auto later = [ranLater] { std::ofstream(ranLater.string()) << "ran"; };
            project->GetCurrentLevel()->AddUpdateListener([later](const ZUtil::TimeStep&) { later(); }, 1, true);
            project->GetCurrentLevel()->AddDeferredCall(later, 0);
            game.Release(200.0f, ExitY);
            game.Frames(1);
            std::_Exit(7); // not reached
        },
        testing::ExitedWithCode(0), "");
    EXPECT_FALSE(fs::exists(ranLater));

    // Started again on the same folder: the key is there. In a child of its
    // own too: the display and driver threads a game leaves in this process
    // would be copied into the children of later death tests, where they can
    // deadlock the driver.
    EXPECT_EXIT(
        {
            MenuGame game(program, data, GameTest::SmallWindow(400, 400));
            const std::string kept = App::GetRunningProject()->GetPersistentData()->GetString("unsaved", "<lost>");
            std::fprintf(stderr, "unsaved: %s\n", kept.c_str());
            std::_Exit(kept == "kept" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "unsaved: kept");
}

TEST(MenuActionsPlatform, AppliedOptionsRebuildTheWindowBeforeTheNextFrameAndHoldAtTheNextStart)
{
    FENMOOR_REQUIRE_DISPLAY();
    const fs::path program = OptionsProgram();
    const fs::path data = FenmoorTest::MakeTempDir("data");
    WindowSettings small = GameTest::SmallWindow(400, 400);
    small.aaLevel = 0;
    {
        MenuGame game(program, data, small);
        FrameLoop loop(game.Session(), 20, false);
        game.Click(200.0f, 210.0f); // anti-aliasing on
        game.Click(200.0f, 70.0f);  // apply
        EXPECT_TRUE(game.Session().IsRebuildRequested());
        EXPECT_EQ("400 400 0 1 2 0", GameTest::Describe(game.Session().Settings()))
            << "windowed at its size, anti-aliasing on, vertical sync off as it was";
        loop.RunPass();
        EXPECT_FALSE(game.Session().IsRebuildRequested()) << "rebuilt in the next pass";
        EXPECT_EQ(sf::Vector2u(400, 400), game.Session().GetWindow()->GetWindow().getSize());
        EXPECT_FALSE(game.Session().Settings().fullscreen);
    }
    // What a restarted game reads before it opens its window.
    PlatformSaveData store(data);
    WindowSettings stored;
    ASSERT_TRUE(store.LoadWindowSettings(stored));
    EXPECT_EQ("400 400 0 1 2 0", GameTest::Describe(stored));
}
