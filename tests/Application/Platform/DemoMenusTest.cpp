// The demo's start-up level and menus used as a player uses them: keys
// through the window's event handling into the running game, which advances
// in fixed 1/60 s steps; what the player sees read back as pixels of the
// frames the game draws; settings read back after the game is started again
// on the same data folder.
#include "DataBuilder/DemoLevel.h"
#include "DataBuilder/DemoMenu.h"
#include "DataBuilder/DemoMenuExtras.h"
#include "DataBuilder/DemoStartup.h"
#include "DataBuilder/DemoStrings.h"
#include "DataBuilder/DemoProject.h"
#include "DataBuilder/ProjectFileWriter.h"
#include "DataBuilder/DemoUi.h"
#include "GLTestContext.h"
#include "DemoGameRig.h"
#include "GameRig.h"
#include "LogCapture.h"
#include "TestFolders.h"

#include "Framework/Behaviours/InputHelper.h"
#include "Framework/Components/TextComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/FrameworkHooks.h"
#include "Framework/Runtime/FadeTask.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/Settings/PersistentData.h"
#include "Framework/UI/UiScreenManager.h"
#include "Platform/PlatformSession.h"
#include "ZAudio/IMusicManager.h"
#include "ZEngine/Application.h"
#include "ZUtil/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
    namespace fs = std::filesystem;
    namespace DB = Fenmoor::DataBuilder;
    using Rgb = DB::Rgba8;

    constexpr uint32_t Width = 640, Height = 480;

    // The built demo as the main routine runs it, on a data folder of the
    // test's choosing, in a 640 x 480 window.
    class DemoGame : public GameTest::DemoGameRig
    {
    public:
        // program: the folder holding the game's Media, the build's own
        // without one.
        explicit DemoGame(const fs::path& data, const fs::path& program = FenmoorTest::BuildMediaDir().parent_path())
        {
            m_Session.Settings() = GameTest::SmallWindow(Width, Height);
            m_Session.OpenStore(data);
            m_Session.CreateMainWindow();
            auto& app = m_Session.Application();
            app = std::make_unique<ZEngine::Application>();
            const Fenmoor::Platform::WindowSize size = m_Session.GetWindow()->GetSize();
            const std::wstring folder = ZUtil::FromUtf8(data.string());
            app->Initialise(0, float(size.width), float(size.height), 1.0f, "Linux", ZUtil::FromUtf8(program.string()),
                            folder, folder, {"en"},
                            ",desktop,keyboard,norate,noads", false);
            app->Start();
            Drive(m_Session, Width, Height);
        }

        ~DemoGame()
        {
            StopDriving();
            if (auto& app = m_Session.Application())
            {
                app->Stop();
                app->Shutdown();
                app.reset();
            }
        }

        ZEngine::Application& App() { return *m_Session.Application(); }

        static App::InstanceEntity* Focus()
        {
            const App::InputHelper* input = Level() ? Level()->GetComponent<App::InputHelper>() : nullptr;
            return input ? input->GetActiveFocus() : nullptr;
        }
        static std::string Text(uint64_t id)
        {
            const App::InstanceEntity* object = Object(id);
            const App::TextComponent* text = object ? object->GetTextComponent() : nullptr;
            return text ? text->GetText() : "<no text>";
        }

        // No screen change under way and no fade covering the level.
        static bool Settled() { return Manager() && Manager()->IsIdle() && FadedIn(); }
        // The screen is on top of the menu level and nothing moves.
        bool OnScreen(uint64_t layout)
        {
            return FramesUntil([&] { return LevelName() == "Menu" && Shown(layout) && Settled(); });
        }

        // Taps the arrow until the keyboard focus is on the object (the first
        // arrow may only show the focus where it is).
        bool FocusOn(sf::Keyboard::Key arrow, uint64_t id)
        {
            for (int i = 0; i < 12 && Focus() != Object(id); ++i)
            {
                Tap(arrow);
                Frames(2);
            }
            return Focus() && Focus() == Object(id);
        }

        // How many pixels of the frame drawn last within the object's box
        // are of the colour (within 3 a channel); the whole window without
        // an object.
        int Count(const App::InstanceEntity* object, Rgb colour) const
        {
            return CountIn(object ? ScreenBox(object) : Window(), colour);
        }

        // From the main screen to the options (the Sound tab first).
        bool OpenOptions()
        {
            return OnScreen(DB::DemoMenuMainScreenId) && FocusOn(sf::Keyboard::Down, DB::DemoMenuOptionsId) &&
                   (Tap(sf::Keyboard::Return), OnScreen(DB::DemoMenuSoundScreenId));
        }
        // From a tab's screen to another tab's, by keys: up to the tab bar,
        // along it, Return.
        bool OpenTab(uint64_t from, uint64_t tab, uint64_t screen)
        {
            return FocusOn(sf::Keyboard::Up, from) && FocusOn(sf::Keyboard::Right, tab) &&
                   (Tap(sf::Keyboard::Return), OnScreen(screen));
        }

    private:
        Fenmoor::Platform::PlatformSession m_Session;
    };

    // In a child process that must end by the menu's Exit: a step that
    // fails ends it at once with a status that is not 0, saying which.
    void Require(bool holds, const char* what)
    {
        if (holds)
            return;
        std::fprintf(stderr, "failed: %s\n", what);
        std::fflush(stderr);
        std::_Exit(3);
    }

    // A toggle shows off: its plate's face is the button's, not the green of on.
    bool ShowsOff(DemoGame& game, uint64_t toggle)
    {
        game.Draw();
        const App::InstanceEntity* plate = DemoGame::Object(toggle);
        return game.Count(plate, DB::DemoButtonFace) > 400 && game.Count(plate, DB::DemoButtonFaceOn) == 0;
    }
    bool ShowsOn(DemoGame& game, uint64_t toggle)
    {
        game.Draw();
        const App::InstanceEntity* plate = DemoGame::Object(toggle);
        return game.Count(plate, DB::DemoButtonFaceOn) > 400 && game.Count(plate, DB::DemoButtonFace) == 0;
    }
    // The main menu in this 4:3 window: the game's name, the buttons and
    // the corner buttons each stand clear of the others, and every label
    // fits its plate.
    void ExpectMainMenuUncluttered()
    {
        namespace X = DB::DemoMenuExtrasIds;
        const uint64_t buttons[] = {DB::DemoMenuPlayId,
                                    DB::DemoMenuLevelsId,
                                    DB::DemoMenuOptionsId,
                                    DB::DemoMenuAboutId,
                                    DB::DemoMenuExitId,
                                    DB::DemoMenuFreeIds + X::CreditsButton,
                                    DB::DemoMenuFreeIds + X::AchievementsButton,
                                    DB::DemoMenuFreeIds + X::SignInButton};
        std::vector<std::pair<uint64_t, b2AABB>> boxes;
        const App::InstanceEntity* name = DemoGame::Object(DB::DemoMenuTitleId);
        ASSERT_TRUE(name && name->GetTextComponent());
        boxes.emplace_back(DB::DemoMenuTitleId, name->GetTextComponent()->GetTextBounds());
        for (uint64_t id : buttons)
        {
            const App::InstanceEntity* plate = DemoGame::Object(id);
            const App::InstanceEntity* label = DemoGame::Object(id + 1);
            ASSERT_TRUE(plate && label && label->GetTextComponent()) << id;
            const b2AABB box = plate->GetBounds();
            const b2AABB words = label->GetTextComponent()->GetTextBounds();
            EXPECT_TRUE(words.lowerBound.x >= box.lowerBound.x && words.upperBound.x <= box.upperBound.x)
                << DemoGame::Text(id + 1) << " is wider than its plate";
            const b2AABB view = plate->GetLayer()->GetViewRect();
            EXPECT_TRUE(box.lowerBound.x >= view.lowerBound.x && box.upperBound.x <= view.upperBound.x &&
                        box.lowerBound.y >= view.lowerBound.y && box.upperBound.y <= view.upperBound.y)
                << DemoGame::Text(id + 1) << " is cut off";
            boxes.emplace_back(id, box);
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(b2TestOverlap(boxes[i].second, boxes[j].second))
                    << boxes[i].first << " overlaps " << boxes[j].first;
    }

}

// The whole way through the menus, as the demo is meant to be used: the
// start-up level shows the game's name and gives way to the menu; the music
// is switched off in the options; level 2 is chosen from the level list;
// Escape in it returns through the start-up level to the menu, whose Exit
// ends the game with status 0. Started again on the same data folder, the
// music is still off and the toggle says so.
TEST(DemoMenusDeathTest, MusicSwitchedOffBeforeLevelTwoAndExitStaysOffAtTheNextStart)
{
    FENMOOR_REQUIRE_DISPLAY();
    const fs::path data = FenmoorTest::MakeTempDir("data");
    EXPECT_EXIT(
        {
            DemoGame game(data);
            game.Frames(2);
            Require(DemoGame::LevelName() == "Start-up", "the game starts on the start-up level");
            game.Frames(10);
            game.Draw();
            Require(game.Count(nullptr, DB::DemoStartupNameColour) > 500, "the game's name is drawn");

            Require(game.OnScreen(DB::DemoMenuMainScreenId), "the start-up level gives way to the menu");
            game.Draw();
            Require(game.Count(nullptr, DB::DemoMenuNameColour) > 500, "the menu shows the game's name");
            Require(game.Count(DemoGame::Object(DB::DemoMenuPlayId), DB::DemoButtonFace) > 1000,
                    "the menu's Play is drawn");
            Require(game.FocusOn(sf::Keyboard::Down, DB::DemoMenuOptionsId), "the arrows reach Options");
            game.Draw();
            Require(game.Count(nullptr, DB::DemoFocusColour) > 20, "the focus highlight is drawn");

            game.Tap(sf::Keyboard::Return);
            Require(game.OnScreen(DB::DemoMenuSoundScreenId), "Options opens on the Sound tab");
            Require(DemoGame::Project()->IsMusicEnabled() && ShowsOn(game, DB::DemoMenuMusicToggleId),
                    "the music is on, and its toggle shows it");
            Require(game.FocusOn(sf::Keyboard::Down, DB::DemoMenuMusicToggleId), "the arrows reach Music");
            game.Tap(sf::Keyboard::Return);
            game.Frames(2);
            Require(!DemoGame::Project()->IsMusicEnabled(), "Return switches the music off");
            Require(ShowsOff(game, DB::DemoMenuMusicToggleId), "the toggle shows off");
            Require(ShowsOn(game, DB::DemoMenuSoundToggleId), "the sound stays on");

            game.Tap(sf::Keyboard::Escape);
            Require(game.OnScreen(DB::DemoMenuMainScreenId), "Escape goes back to the main screen");
            Require(game.FocusOn(sf::Keyboard::Down, DB::DemoMenuLevelsId), "the arrows reach Levels");
            game.Tap(sf::Keyboard::Return);
            Require(game.OnScreen(DB::DemoMenuLevelsScreenId), "Levels lists the levels");
            Require(game.FocusOn(sf::Keyboard::Down, DB::DemoMenuLevelButtonIds[1]), "the arrows reach level 2");
            game.Tap(sf::Keyboard::Return);
            Require(game.FramesUntil([] { return DemoGame::LevelName() == "Night" && DemoGame::Object(DB::DemoHeroId) &&
                                                 DemoGame::Project()->GetFadeTask()->GetColour().a <= 0.0f; }),
                    "level 2 is played");
            Require(!game.App().GetMusicManager()->IsMusicEnabled(), "its music stays off");

            game.Frames(10);
            game.Tap(sf::Keyboard::Escape);
            Require(game.FramesUntil([] { return DemoGame::LevelName() == "Start-up"; }),
                    "Escape leaves the level for the start-up level");
            Require(game.OnScreen(DB::DemoMenuMainScreenId), "and on to the menu");
            Require(game.FocusOn(sf::Keyboard::Down, DB::DemoMenuExitId), "the arrows reach Exit");
            game.Tap(sf::Keyboard::Return);
            game.Frames(2);
            Require(false, "Exit ended the game");
        },
        testing::ExitedWithCode(0), "");

    // Started again in a child of its own too: a display the test process
    // kept open would be shared with the children of later death tests.
    EXPECT_EXIT(
        {
            DemoGame game(data);
            Require(!DemoGame::Project()->IsMusicEnabled(), "the music is off from the start");
            Require(game.OpenOptions(), "the options open");
            Require(ShowsOff(game, DB::DemoMenuMusicToggleId), "the music's toggle shows off");
            Require(ShowsOn(game, DB::DemoMenuSoundToggleId), "the sound's shows on");
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
}

// A program folder of the built demo whose English table gives the keys
// the texts given: the demo's own data, its project written again.
fs::path DemoWithEnglishTexts(const std::vector<std::pair<std::string, std::string>>& texts)
{
    const fs::path program = FenmoorTest::MakeTempDir("program");
    const fs::path media = program / "Media";
    fs::create_directories(media);
    for (const fs::directory_entry& entry : fs::directory_iterator(FenmoorTest::BuildMediaDir()))
        if (entry.path().filename() != "project.pgame")
            fs::create_symlink(entry.path(), media / entry.path().filename());
    DB::ProjectRecord project = DB::DemoProject();
    std::size_t changed = 0;
    for (DB::ObjectRecord& table : project.classes)
        if (table.id == DB::DemoEnglishClass)
            for (DB::Property& property : table.properties)
                for (const auto& [key, text] : texts)
                    if (property.name == key)
                    {
                        property.value = text;
                        ++changed;
                    }
    EXPECT_EQ(changed, texts.size()) << "every key is one of the demo's";
    DB::WriteProjectFile(media / "project.pgame", project);
    return program;
}

// Translated labels of formats on which Boost fails ("%n" hands its flags
// and width to the directive after it) cost those labels only: the demo
// comes to its menu, the graphics options open and show those labels
// empty, and the log says so once for each key.
TEST(DemoMenus, FormatsBoostFailsOnShowEmptyLabelsWithOneLineEach)
{
    FENMOOR_REQUIRE_DISPLAY();
    const fs::path program = DemoWithEnglishTexts({{"PC_TOGGLE_OPTION", "% n%_8.0s"},
                                                   {"WINDOW_RESOLUTION", "%_8n% .0s"},
                                                   {"WINDOW_RESOLUTION_NATIVE", "%_8n% .0s"}});
    FenmoorTest::LogCapture log;
    DemoGame game(FenmoorTest::MakeTempDir("data"), program);
    ASSERT_TRUE(game.OnScreen(DB::DemoMenuMainScreenId)) << "the menu is shown";
    ASSERT_TRUE(game.OpenOptions());
    ASSERT_TRUE(game.OpenTab(DB::DemoMenuSoundTabId, DB::DemoMenuGraphicsTabId, DB::DemoMenuGraphicsScreenId));
    game.Frames(2);
    EXPECT_NE(DemoGame::Text(DB::DemoMenuWindowModeId), "") << "a label of another format";
    EXPECT_EQ(DemoGame::Text(DB::DemoMenuVsyncId), "");
    EXPECT_EQ(DemoGame::Text(DB::DemoMenuAaId), "");
    EXPECT_EQ(DemoGame::Text(DB::DemoMenuResolutionId), "");
    int toggle = 0, resolution = 0, native = 0;
    for (const ZLog::LogEntry& entry : log.entries)
    {
        const bool warning = entry.level >= ZLog::LOG_WARNING;
        toggle += warning && entry.message.find("\"PC_TOGGLE_OPTION\"") != std::string::npos;
        resolution += warning && entry.message.find("\"WINDOW_RESOLUTION\"") != std::string::npos;
        native += warning && entry.message.find("\"WINDOW_RESOLUTION_NATIVE\"") != std::string::npos;
    }
    EXPECT_EQ(toggle, 1);
    EXPECT_EQ(resolution + native, 1) << "the resolution shown, native or not";
}

// The demo's own data is sound: from the start through its start-up level to
// the menu, the game says nothing is wrong with it.
TEST(DemoMenus, TheDemoStartsWithoutAWarning)
{
    FENMOOR_REQUIRE_DISPLAY();
    const fs::path data = FenmoorTest::MakeTempDir("data");
    FenmoorTest::LogCapture log;
    DemoGame game(data);
    ASSERT_TRUE(game.OnScreen(DB::DemoMenuMainScreenId));
    for (const ZLog::LogEntry& entry : log.entries)
        EXPECT_LT(entry.level, ZLog::LOG_WARNING) << "[" << entry.tag << "] " << entry.message;
}

// Deutsch on the Language tab stores the choice and builds the menu again
// in German; the next start is in German too.
TEST(DemoMenus, DeutschShowsTheMenuInGermanNowAndAtTheNextStart)
{
    FENMOOR_REQUIRE_DISPLAY();
    const fs::path data = FenmoorTest::MakeTempDir("data");
    const uint64_t playLabel = DB::DemoMenuPlayId + 1;
    {
        DemoGame game(data);
        ASSERT_TRUE(game.OnScreen(DB::DemoMenuMainScreenId));
        ExpectMainMenuUncluttered();
        ASSERT_TRUE(game.OpenOptions());
        EXPECT_EQ("Play", DemoGame::Text(playLabel));
        ASSERT_TRUE(game.OpenTab(DB::DemoMenuSoundTabId, DB::DemoMenuLanguageTabId, DB::DemoMenuLanguageScreenId));
        ASSERT_TRUE(game.FocusOn(sf::Keyboard::Down, DB::DemoMenuGermanId));
        const GameTest::LevelReplaced rebuilt;
        game.Tap(sf::Keyboard::Return);
        ASSERT_TRUE(game.FramesUntil([&] { return rebuilt(); })) << "the menu is built again";
        ASSERT_TRUE(game.OnScreen(DB::DemoMenuMainScreenId));
        EXPECT_EQ("Spielen", DemoGame::Text(playLabel));
        EXPECT_EQ("Beenden", DemoGame::Text(DB::DemoMenuExitId + 1));
        game.Draw();
        EXPECT_GT(game.Count(DemoGame::Object(playLabel), DB::DemoButtonLabelColour), 40) << "the word is drawn";
        std::string stored;
        EXPECT_TRUE(DemoGame::Project()->GetPersistentData()->TryGetString("localeOverride", stored));
        EXPECT_EQ("de", stored);
    }
    DemoGame game(data);
    game.Frames(2);
    EXPECT_EQ("L\xC3\xA4" "dt ...", DemoGame::Text(DB::DemoStartupLoadingId)) << "the start-up level";
    ASSERT_TRUE(game.OnScreen(DB::DemoMenuMainScreenId));
    EXPECT_EQ("Spielen", DemoGame::Text(playLabel));
    ExpectMainMenuUncluttered();
}

// A key slot of the Controls tab: Return shows the "press a key" screen,
// the next key becomes the binding (shown in the slot) and the screen goes;
// Escape there keeps the binding as it was.
TEST(DemoMenus, AControlsSlotTakesTheNextKeyAndEscapeKeepsIt)
{
    FENMOOR_REQUIRE_DISPLAY();
    DemoGame game(FenmoorTest::MakeTempDir("data"));
    ASSERT_TRUE(game.OpenOptions());
    ASSERT_TRUE(game.OpenTab(DB::DemoMenuSoundTabId, DB::DemoMenuControlsTabId, DB::DemoMenuControlsScreenId));
    // The eight actions, two slots each, all named.
    for (int action = 0; action < 8; ++action)
        for (int slot = 0; slot < 2; ++slot)
        {
            const std::string shown = DemoGame::Text(DB::DemoMenuKeySlotId(action, slot));
            EXPECT_TRUE(!shown.empty() && shown != "???") << DB::DemoMenuActions[action] << " " << slot << ": " << shown;
        }

    const uint64_t right = DB::DemoMenuKeySlotId(1, 0);
    ASSERT_TRUE(game.FocusOn(sf::Keyboard::Down, right));
    EXPECT_EQ("D", DemoGame::Text(right));
    game.Tap(sf::Keyboard::Return);
    ASSERT_TRUE(game.OnScreen(DB::DemoMenuPressKeyScreenId)) << "the help screen shows";
    EXPECT_FALSE(DemoGame::Shown(DB::DemoMenuTabBarId)) << "without the tab bar, whose Back would take Escape";
    game.Tap(sf::Keyboard::K);
    ASSERT_TRUE(game.OnScreen(DB::DemoMenuControlsScreenId));
    EXPECT_FALSE(DemoGame::Shown(DB::DemoMenuPressKeyScreenId));
    EXPECT_EQ("K", DemoGame::Text(right));

    ASSERT_TRUE(game.FocusOn(sf::Keyboard::Down, right));
    game.Tap(sf::Keyboard::Return);
    ASSERT_TRUE(game.OnScreen(DB::DemoMenuPressKeyScreenId));
    game.Tap(sf::Keyboard::Escape);
    ASSERT_TRUE(game.OnScreen(DB::DemoMenuControlsScreenId)) << "Escape closes the help screen";
    EXPECT_TRUE(DemoGame::Shown(DB::DemoMenuTabBarId)) << "and the options stay open";
    EXPECT_EQ("K", DemoGame::Text(right));
}

// The end of the demo is no dead end: its Menu button leads straight to the
// menu (no start-up level on the way).
TEST(DemoMenus, TheEndsMenuButtonLeadsToTheMenu)
{
    FENMOOR_REQUIRE_DISPLAY();
    DemoGame game(FenmoorTest::MakeTempDir("data"));
    game.Frames(1);
    DemoGame::LoadLevel(DB::DemoEndLevelId);
    ASSERT_TRUE(game.FramesUntil([] { return DemoGame::LevelName() == "End" && DemoGame::Object(DB::DemoEndMenuButtonId); }));
    game.Frames(10);
    game.Draw();
    EXPECT_GT(game.Count(DemoGame::Object(DB::DemoEndMenuButtonId), DB::DemoButtonFace), 400) << "the button is drawn";
    EXPECT_EQ("Menu", DemoGame::Text(DB::DemoEndMenuButtonId + 1));
    // In this 4:3 window the view begins at the level's left edge: the
    // closing words must still be seen whole.
    for (uint64_t id : {DB::DemoClosingTextId, DB::DemoPlayAgainTextId})
    {
        SCOPED_TRACE(id);
        const App::InstanceEntity* text = DemoGame::Object(id);
        ASSERT_TRUE(text && text->GetTextComponent());
        const b2AABB bounds = text->GetTextComponent()->GetTextBounds();
        const b2AABB view = text->GetLayer()->GetViewRect();
        EXPECT_GT(bounds.upperBound.x - bounds.lowerBound.x, 100.0f) << "the words are laid out";
        EXPECT_GE(bounds.lowerBound.x, view.lowerBound.x);
        EXPECT_LE(bounds.upperBound.x, view.upperBound.x);
        EXPECT_GE(bounds.lowerBound.y, view.lowerBound.y);
        EXPECT_LE(bounds.upperBound.y, view.upperBound.y);
    }
    // A left click on the button, pressed in one frame and released in the next.
    game.ClickAt(game.WindowPoint(DemoGame::Object(DB::DemoEndMenuButtonId)));
    std::vector<std::string> levels;
    game.FramesUntil([&] {
        if (levels.empty() || levels.back() != DemoGame::LevelName())
            levels.push_back(DemoGame::LevelName());
        return DemoGame::LevelName() == "Menu";
    });
    EXPECT_EQ((std::vector<std::string>{"End", "Menu"}), levels);
    EXPECT_TRUE(game.OnScreen(DB::DemoMenuMainScreenId));
}

// Options left from another tab open on Sound the next time with the Sound
// tab lit, not the tab that was on when they were left.
TEST(DemoMenus, OptionsLeftFromAnotherTabOpenAgainOnSoundWithItsTabOn)
{
    FENMOOR_REQUIRE_DISPLAY();
    DemoGame game(FenmoorTest::MakeTempDir("data"));
    ASSERT_TRUE(game.OpenOptions());
    ASSERT_TRUE(game.OpenTab(DB::DemoMenuSoundTabId, DB::DemoMenuGraphicsTabId, DB::DemoMenuGraphicsScreenId));
    EXPECT_TRUE(ShowsOn(game, DB::DemoMenuGraphicsTabId));
    game.Tap(sf::Keyboard::Escape);
    ASSERT_TRUE(game.OpenOptions());
    EXPECT_TRUE(ShowsOn(game, DB::DemoMenuSoundTabId));
    EXPECT_TRUE(ShowsOff(game, DB::DemoMenuGraphicsTabId));
}
