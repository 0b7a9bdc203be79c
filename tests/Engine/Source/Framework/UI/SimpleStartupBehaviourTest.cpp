// The loading screen: it waits, preloads what the next level's entry lists a
// few items a frame (texture group, class animation sets, fonts), then
// switches to that level through a fade to black.
#include "DataBuilder/AnimationSetWriter.h"
#include "DataBuilder/DemoAssets.h"
#include "DataBuilder/TextureGroupWriter.h"
#include "FrameworkTestSupport.h"
#include "GameplayRig.h"
#include "Framework/Assets/AnimationCache.h"
#include "Framework/Assets/TextureGroupCache.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/FrameworkHooks.h"
#include "Framework/Runtime/FadeTask.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Startup/SimpleStartupBehaviour.h"
#include "LevelSketch.h"
#include "LogCapture.h"
#include "ZEngine/Text/Font.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Utf8.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace Fenmoor::DataBuilder;
using App::SimpleStartupBehaviour;

namespace
{
    constexpr uint64_t LoadingLevel = 600;
    constexpr uint64_t MenuLevel = 601;
    constexpr uint64_t FirstClass = 801;

    // The behaviour's own log lines that contain text.
    std::vector<ZLog::LogEntry> Lines(const FenmoorTest::LogCapture& log, const std::string& text)
    {
        std::vector<ZLog::LogEntry> lines;
        for (const ZLog::LogEntry& entry : log.entries)
            if (entry.tag == "SimpleStartupBehaviour" && entry.message.find(text) != std::string::npos)
                lines.push_back(entry);
        return lines;
    }

    ObjectRecord Table(uint64_t id, Properties texts)
    {
        ObjectRecord table;
        table.id = id;
        table.properties = std::move(texts);
        return table;
    }

    // A loading level whose layout runs the behaviour with properties, and
    // a menu level entry that asks for a texture group, classes 801..805
    // (animation sets "Set1" to "Set5") and fonts; the string library gives
    // a font's face and size where texts say so (its keys are upper case,
    // so font names are too). Faces "TITLE" and "SMALL" exist. The members
    // below change the menu's entry and file before Start.
    class StartupTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            if (!FenmoorTest::GLTestContext::DisplayAvailable())
                GTEST_SKIP() << "no X display";
            App::LevelRuntime::SetSeedForNewLevels(1);
        }

        void TearDown() override
        {
            m_Rig.reset();
            ZEngine::Font::ClearCache();
        }

        void Start(Properties behaviour, std::vector<std::pair<std::string, int32_t>> fonts, Properties texts = {},
                   bool withGroup = true)
        {
            ProjectRecord project;
            project.id = 1;
            project.properties = {{"startLevel", std::to_string(LoadingLevel)}, {"localizationIndex", "100"}};
            project.classes = {Table(100, {{"en", "101"}}), Table(101, std::move(texts))};
            LevelEntryRecord loading;
            loading.id = LoadingLevel;
            loading.levelFile = "loading.plevel";
            LevelEntryRecord menu;
            menu.id = MenuLevel;
            menu.levelFile = menuEntryFile;
            if (withGroup)
            {
                menu.textureGroupTag = "menu";
                menu.textureGroupName = "MenuGroup";
            }
            for (uint64_t i = 0; i < 5; ++i)
            {
                ObjectRecord cls;
                cls.id = FirstClass + i;
                cls.animationSet = "Set" + std::to_string(i + 1);
                project.classes.push_back(cls);
                menu.preloads.push_back({FirstClass + i, ""});
            }
            for (int i = 0; i < repeatFirstClass; ++i)
                menu.preloads.push_back({FirstClass, ""});
            // Before and after the real ones.
            for (std::size_t i = 0; i < unknownPreloads.size(); ++i)
            {
                if (i == 0)
                    menu.preloads.insert(menu.preloads.begin(), {unknownPreloads[i], ""});
                else
                    menu.preloads.push_back({unknownPreloads[i], ""});
            }
            menu.fonts = std::move(fonts);
            project.levels = {loading, menu};
            m_Rig = std::make_unique<FenmoorTest::ProjectApp>(project);

            const fs::path media = m_Rig->ProgramDir() / "Media";
            for (int i = 1; i <= 5; ++i)
                WriteAnimationSetFile(media / "Anims" / ("Set" + std::to_string(i)), FenmoorTest::PlainHeroAnimations());
            fs::create_directories(media / "Texture Groups");
            WriteTextureGroupFile(media / "Texture Groups" / "MenuGroup", {SolidTexture(4, 4, 255, 0, 0, 255)});
            // Fonts of the test's own, so that a test can take the files away
            // and see what the cache still holds.
            fs::remove(media / "Font");
            fs::create_directories(media / "Font");
            for (const char* face : {"TITLE", "SMALL"})
                fs::copy_file(FenmoorTest::BuildMediaDir() / "Font" / "DejaVuSans.ttf",
                              media / "Font" / (std::string(face) + ".ttf"));

            FenmoorTest::LevelSketch loadingLevel;
            loadingLevel.AddLayout(10, {{"name", "Loading"}});
            if (std::none_of(behaviour.begin(), behaviour.end(), [](const Property& p) { return p.name == "nextLevel"; }))
                behaviour.insert(behaviour.begin(), {"nextLevel", std::to_string(MenuLevel)});
            loadingLevel.layouts.back().behaviours.push_back({11, "SimpleStartupBehaviour", std::move(behaviour), ""});
            m_Rig->WriteLevel("loading.plevel", loadingLevel.ToLevelFile());
            FenmoorTest::LevelSketch menuLevel;
            menuLevel.AddLayout(10, {{"name", "Menu"}});
            if (menuLeadsTo != 0)
                menuLevel.layouts.back().behaviours.push_back(
                    {11, "SimpleStartupBehaviour",
                     {{"nextLevel", std::to_string(menuLeadsTo)}, {"loadDelay", "0"}, {"changeDelay", "0"}}, ""});
            if (damagedMenu)
            {
                // A real level cut short in its layout record.
                std::vector<char> bytes = menuLevel.FileBytes();
                bytes.resize(bytes.size() / 2);
                fs::create_directories(media / "Levels");
                WriteGzipFile(media / "Levels" / "menu.plevel", bytes);
            }
            else
                m_Rig->WriteLevel("menu.plevel", menuLevel.ToLevelFile());

            m_Rig->Start();
            m_Project = App::GetRunningProject();
            ASSERT_NE(m_Project, nullptr);
            ASSERT_EQ(LevelName(), "Loading");
        }

        std::string LevelName() const
        {
            const App::LevelRuntime* level = m_Project->GetCurrentLevel();
            return level ? level->GetMainLayout()->GetProperties()->GetString("name", "") : std::string();
        }

        SimpleStartupBehaviour* Behaviour() const
        {
            App::LevelRuntime* level = m_Project->GetCurrentLevel();
            return level ? level->GetComponent<SimpleStartupBehaviour>() : nullptr;
        }

        std::size_t AnimationSets() const { return m_Project->GetAnimationCache()->GetCount(); }
        std::size_t Groups() const { return m_Project->GetTextureGroupCache()->GetSingleSlotCount(); }

        // Whether the font cache holds the face at that pixel size: the file
        // is gone by then, so only a cached font can be had.
        bool FontCached(const std::string& face, int pixelSize) const
        {
            const fs::path folder(ZUtil::ToUtf8(m_Project->GetResourcePath("Media/Font")));
            const fs::path file = folder / (face + ".ttf");
            try
            {
                ZEngine::Font::Get(&m_Rig->App(), ZUtil::FromUtf8(file.string()), pixelSize);
                return true;
            }
            catch (const ZUtil::FreeTypeException&)
            {
                return false;
            }
        }

        void RemoveFontFiles() const
        {
            for (const char* face : {"TITLE", "SMALL"})
                fs::remove(m_Rig->ProgramDir() / "Media" / "Font" / (std::string(face) + ".ttf"));
        }

        // The number of 1/60 s updates whose float sum first reaches seconds.
        static int UpdatesToReach(float seconds)
        {
            float sum = 0.0f;
            int updates = 0;
            while (sum < seconds)
            {
                sum += 1.0f / 60.0f;
                ++updates;
            }
            return updates;
        }

        // The menu entry's file name (the menu is written as "menu.plevel").
        std::string menuEntryFile = "menu.plevel";
        // The menu's file is cut short.
        bool damagedMenu = false;
        // The menu is a loading screen too, leading to that level at once.
        uint64_t menuLeadsTo = 0;
        // The menu entry lists its first class this many times more.
        int repeatFirstClass = 0;
        // Ids the menu entry lists among its classes that name no class.
        std::vector<uint64_t> unknownPreloads;

        // Frames of 1/60 s until the switch is asked for (at most limit).
        int FramesUntilSwitch(int limit)
        {
            int frames = 0;
            while (Behaviour()->IsChangePending() && frames < limit)
            {
                m_Rig->Frame();
                ++frames;
            }
            return frames;
        }

        std::unique_ptr<FenmoorTest::ProjectApp> m_Rig;
        App::ProjectRuntime* m_Project = nullptr;
    };
}

TEST(SimpleStartupBehaviour, FontPixelSizesAreWholeAndWithinTheAtlas)
{
    struct Case
    {
        int32_t size;
        float scale;
        int32_t pixels; // -1: refused
    };
    const Case cases[] = {
        {15, 1.5f, 24},  // odd at 1.5: 16 first
        {15, 2.0f, 30},  {15, 1.0f, 15}, {16, 1.5f, 24}, {15, 1.25f, 18}, // truncated
        {1, 1.0f, 1},    {1024, 1.0f, 1024}, {0, 1.0f, -1}, {-8, 1.0f, -1}, {1025, 1.0f, -1},
        {700, 1.5f, -1}, {2147483647, 1.5f, -1}, {-2147483647 - 1, 2.0f, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pixels, SimpleStartupBehaviour::ComputeFontPixelSize(c.size, c.scale))
            << c.size << " at " << c.scale;
}

TEST_F(StartupTest, PreloadsFourItemsAFrameFromTheBacksOfItsListsThenSwitchesOnce)
{
    Start({}, {{"TITLE", 20}, {"SMALL", 12}});
    const int firstLoad = UpdatesToReach(0.5f);
    const int change = UpdatesToReach(3.0f);
    ASSERT_NE(Behaviour(), nullptr);
    const std::size_t setsBefore = AnimationSets();

    // The tasks join the manager at the first frame, which updates the level.
    float sum = 0.0f;
    for (int update = 1; update < firstLoad; ++update)
    {
        m_Rig->Frame();
        sum += 1.0f / 60.0f;
        ASSERT_EQ(sum, Behaviour()->GetElapsed()) << "update " << update;
        ASSERT_EQ(setsBefore, AnimationSets()) << "nothing loads before 0.5 s, update " << update;
    }
    // First frame of preloading: the group and the last three classes.
    m_Rig->Frame();
    EXPECT_EQ(1u, Groups());
    EXPECT_EQ(setsBefore + 3, AnimationSets());
    EXPECT_TRUE(m_Project->GetCurrentLevel()->LoadAnimationSet("Set5") != nullptr);
    // Second: the other two classes and both fonts.
    m_Rig->Frame();
    EXPECT_EQ(setsBefore + 5, AnimationSets());
    RemoveFontFiles();
    const int scale = static_cast<int>(m_Project->GetCurrentLevel()->GetUIScale());
    ASSERT_EQ(static_cast<float>(scale), m_Project->GetCurrentLevel()->GetUIScale()) << "a whole UI scale";
    EXPECT_TRUE(FontCached("TITLE", 20 * scale));
    EXPECT_TRUE(FontCached("SMALL", 12 * scale));
    EXPECT_FALSE(FontCached("TITLE", 21 * scale)) << "the check itself can fail";

    // Nothing more until 3.0 s; the switch is asked for once, behind a fade.
    for (int update = firstLoad + 2; update < change; ++update)
    {
        m_Rig->Frame();
        ASSERT_TRUE(Behaviour()->IsChangePending()) << "update " << update;
    }
    m_Rig->Frame();
    ASSERT_NE(Behaviour(), nullptr);
    EXPECT_FALSE(Behaviour()->IsChangePending());
    // The fade to black: 0.35 s of 1/60 s updates until it covers the
    // screen, and the level is switched behind it.
    int darkening = 0;
    int frames = 0;
    while (LevelName() == "Loading" && frames < 120)
    {
        m_Rig->Frame();
        const float alpha = m_Project->GetFadeTask()->GetColour().a;
        darkening += alpha > 0.0f && alpha < 1.0f ? 1 : 0;
        ++frames;
        if (LevelName() == "Loading")
            ASSERT_EQ(0.0f, m_Project->GetFadeTask()->GetColour().r);
    }
    EXPECT_EQ(LevelName(), "Menu");
    EXPECT_NEAR(UpdatesToReach(0.35f), darkening + 1, 1) << "0.35 s to black";
}

TEST_F(StartupTest, LongPreloadingSwitchesRightAfterItsLastItem)
{
    // Everything due from the first update: the group and three classes,
    // then two classes, the font and, as the step right after it, the switch.
    Start({{"loadDelay", "0"}, {"changeDelay", "0"}}, {{"TITLE", 20}});
    m_Rig->Frame();
    EXPECT_TRUE(Behaviour()->IsChangePending());
    m_Rig->Frame();
    EXPECT_FALSE(Behaviour()->IsChangePending()) << "group, 5 classes, 1 font, switch: 8 steps";
}

TEST_F(StartupTest, PausedTimeDoesNotCount)
{
    Start({{"loadDelay", "0.1"}}, {});
    for (int i = 0; i < 30; ++i)
        m_Rig->Frame(0.0f);
    EXPECT_EQ(0.0f, Behaviour()->GetElapsed());
    EXPECT_EQ(0u, Groups());
}

TEST_F(StartupTest, TheStringLibraryChoosesFaceAndSizeAndBadOnesAreSkippedWithAWarning)
{
    // TITLE's face comes from the library, its size 20 becomes 22; SMALL's
    // localised size is no number, so 12 stays; the others are refused when
    // the screen starts, and take no step.
    FenmoorTest::LogCapture log;
    Start({{"loadDelay", "0"}, {"changeDelay", "0"}},
          {{"TITLE", 20}, {"SMALL", 12}, {"EVIL", 10}, {"HUGE", 2000}, {"ZERO", 0}},
          {{"TITLE", "SMALL"}, {"TITLE_20", "22"}, {"SMALL_12", "twelve"}, {"EVIL", "../TITLE"}});
    EXPECT_EQ(3, FramesUntilSwitch(100)) << "group, 5 classes, 2 fonts, switch: 9 steps";
    RemoveFontFiles();
    const int scale = static_cast<int>(m_Project->GetCurrentLevel()->GetUIScale());
    EXPECT_TRUE(FontCached("SMALL", 22 * scale)) << "TITLE's face and size from the library";
    EXPECT_FALSE(FontCached("TITLE", 20 * scale));
    EXPECT_FALSE(FontCached("TITLE", 22 * scale));
    EXPECT_TRUE(FontCached("SMALL", 12 * scale));
    const auto refused = Lines(log, "whose face is refused");
    ASSERT_EQ(1u, refused.size()) << "the face \"../TITLE\" never becomes a path";
    EXPECT_NE(std::string::npos, refused[0].message.find("\"EVIL\" (face \"../TITLE\"")) << refused[0].message;
    const auto sizes = Lines(log, "not preloaded: their pixel sizes are outside 1 to 1024");
    ASSERT_EQ(1u, sizes.size()) << "one line for 2000 and 0";
    EXPECT_NE(std::string::npos, sizes[0].message.find("level entry 601 lists 2 fonts")) << sizes[0].message;
    EXPECT_NE(std::string::npos, sizes[0].message.find("\"HUGE\" of size 2000, \"ZERO\" of size 0"))
        << sizes[0].message;
    EXPECT_EQ(2u, Lines(log, "").size());
    for (const auto& entry : Lines(log, ""))
        EXPECT_EQ(2, entry.level) << entry.message;
}

TEST_F(StartupTest, ANextLevelNamingNothingEndsTheGameWithTheReason)
{
    // The loading screen has no other way on: waiting here would be for ever.
    FenmoorTest::LogCapture log;
    Start({{"nextLevel", "999"}, {"loadDelay", "0"}, {"changeDelay", "0"}}, {});
    ASSERT_EQ(1, log.Count(3)) << "one error at activation";
    EXPECT_TRUE(log.Contains(3, "999"));
    EXPECT_NE(std::string::npos, App::GetFrameworkFailure().find("999")) << App::GetFrameworkFailure();
    for (int i = 0; i < 10; ++i)
        m_Rig->Frame();
    EXPECT_EQ(LevelName(), "Loading");
    EXPECT_EQ(0u, Groups());
    EXPECT_EQ(1, log.Count(3));
}

TEST_F(StartupTest, ANextLevelThatCannotBeReachedEndsTheGameOnceInsteadOfComingBackHere)
{
    struct Case
    {
        const char* name;
        std::string entryFile;
        bool damaged;
        uint64_t next;
        uint64_t menuLeadsTo;
        std::vector<std::string> says; // the reason names these
    };
    const std::string next = std::to_string(MenuLevel);
    const std::vector<Case> cases = {
        {"file name refused", "../menu.plevel", false, MenuLevel, 0, {next, "../menu.plevel", "refused"}},
        {"file missing", "gone.plevel", false, MenuLevel, 0, {next, "gone.plevel", "does not open"}},
        {"file damaged", "menu.plevel", true, MenuLevel, 0, {"menu.plevel", "eof"}},
        {"leads to itself", "menu.plevel", false, LoadingLevel, 0, {"loading.plevel", "itself"}},
        {"leads round through another", "menu.plevel", false, MenuLevel, LoadingLevel,
         {"loading.plevel", "leads back"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Rig.reset();
        menuEntryFile = c.entryFile;
        damagedMenu = c.damaged;
        menuLeadsTo = c.menuLeadsTo;
        FenmoorTest::LogCapture log;
        Start({{"nextLevel", std::to_string(c.next)}, {"loadDelay", "0"}, {"changeDelay", "0.2"}}, {});
        int frames = 0;
        while (App::GetFrameworkFailure().empty() && frames < 600)
        {
            m_Rig->Frame();
            ++frames;
        }
        const std::string failure = App::GetFrameworkFailure();
        EXPECT_FALSE(failure.empty()) << "the game goes on for ever";
        if (failure.empty())
            continue;
        for (const std::string& text : c.says)
            EXPECT_NE(std::string::npos, failure.find(text)) << failure;
        // What the frame loop would not run any more changes nothing.
        for (int i = 0; i < 60; ++i)
            m_Rig->Frame();
        EXPECT_EQ(failure, App::GetFrameworkFailure());
        int lines = 0;
        for (const ZLog::LogEntry& entry : log.entries)
            lines += entry.message.find("loading screen") != std::string::npos;
        EXPECT_EQ(1, lines) << "said once";
    }
}

TEST_F(StartupTest, AbsurdDelaysAreRefusedWithAWarningAndTheDefaultsUsed)
{
    struct Case
    {
        const char* key;
        const char* value;
    };
    const Case cases[] = {{"loadDelay", "3e38"}, {"loadDelay", "-5"}, {"changeDelay", "3e38"},
                          {"changeDelay", "601"}, {"changeDelay", "-5"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        m_Rig.reset();
        FenmoorTest::LogCapture log;
        Start({{c.key, c.value}}, {});
        int warnings = 0;
        for (const ZLog::LogEntry& entry : log.entries)
            warnings += entry.message.find(std::string("\"") + c.key + "\"") != std::string::npos;
        ASSERT_EQ(1, warnings) << "one line";
        EXPECT_TRUE(log.Contains(2, std::string("\"") + c.key + "\" as \"" + c.value + "\""));
        EXPECT_TRUE(log.Contains(2, "behaviour record 11"));
        // As with the defaults: preloading from 0.5 s, the switch at 3.0 s.
        const int firstLoad = UpdatesToReach(0.5f);
        const int change = UpdatesToReach(3.0f);
        for (int update = 1; update < change; ++update)
        {
            m_Rig->Frame();
            ASSERT_EQ(update < firstLoad ? 0u : 1u, Groups()) << "update " << update;
            ASSERT_TRUE(Behaviour()->IsChangePending()) << "update " << update;
        }
        m_Rig->Frame();
        EXPECT_FALSE(Behaviour()->IsChangePending());
    }
}

TEST_F(StartupTest, AClassListedOverAndOverIsPreloadedOnce)
{
    // Ten thousand entries of one class would take 2,500 frames.
    repeatFirstClass = 10000;
    FenmoorTest::LogCapture log;
    Start({{"loadDelay", "0"}, {"changeDelay", "0"}}, {});
    EXPECT_TRUE(log.Contains(2, "level entry " + std::to_string(MenuLevel)));
    const std::size_t setsBefore = AnimationSets();
    m_Rig->Frame();
    m_Rig->Frame();
    EXPECT_EQ(setsBefore + 5, AnimationSets());
    EXPECT_FALSE(Behaviour()->IsChangePending()) << "group, 5 classes, switch: 7 steps";
}

TEST_F(StartupTest, AnEntryWithoutGroupOrListsSwitchesAtTheChangeDelay)
{
    Start({{"loadDelay", "0"}, {"changeDelay", "0.05"}}, {}, {}, false);
    for (int i = 0; i < UpdatesToReach(0.05f) - 1; ++i)
        m_Rig->Frame();
    EXPECT_TRUE(Behaviour()->IsChangePending());
    m_Rig->Frame();
    EXPECT_FALSE(Behaviour()->IsChangePending());
    EXPECT_EQ(0u, Groups());
}

TEST_F(StartupTest, IdsThatNameNoClassAreOneWarningAndTakeNoStep)
{
    // Without them: group, 5 classes and the switch, 7 steps in 2 frames.
    struct Case
    {
        const char* name;
        std::vector<uint64_t> unknown;
    };
    std::vector<uint64_t> many;
    for (uint64_t id = 9001; id < 19001; ++id)
        many.push_back(id);
    const Case cases[] = {
        {"none", {}},
        // 600 is the loading level's entry: an id of the project, but no class.
        {"a few", {9001, 600, 9003, 9004, 9005, 9006, 9007}},
        {"ten thousand", many},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Rig.reset();
        unknownPreloads = c.unknown;
        FenmoorTest::LogCapture log;
        Start({{"loadDelay", "0"}, {"changeDelay", "0"}}, {});
        const std::size_t setsBefore = AnimationSets();
        EXPECT_EQ(2, FramesUntilSwitch(100));
        EXPECT_EQ(setsBefore + 5, AnimationSets());
        const auto lines = Lines(log, "no class");
        if (c.unknown.empty())
        {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(1u, lines.size());
        const std::string& message = lines[0].message;
        EXPECT_EQ(ZLog::LOG_WARNING, lines[0].level);
        EXPECT_NE(std::string::npos, message.find("level entry 601 lists " + std::to_string(c.unknown.size()) +
                                                  " ids that name no class"))
            << message;
        EXPECT_NE(std::string::npos, message.find("(" + std::to_string(c.unknown[0]) + ", " +
                                                  std::to_string(c.unknown[1]) + ", " + std::to_string(c.unknown[2])))
            << message;
        EXPECT_LT(message.size(), 300u);
        EXPECT_EQ(1u, Lines(log, "").size());
    }
}

TEST_F(StartupTest, FontsAtTwoThousandSizesMakeOneWarning)
{
    std::vector<std::pair<std::string, int32_t>> fonts;
    for (int32_t size = 1001; size <= 3000; ++size)
        fonts.emplace_back("TITLE", size);
    FenmoorTest::LogCapture log;
    Start({{"loadDelay", "0"}, {"changeDelay", "0"}}, fonts);
    const float scale = m_Project->GetCurrentLevel()->GetUIScale();
    int refused = 0;
    for (const auto& font : fonts)
        refused += SimpleStartupBehaviour::ComputeFontPixelSize(font.second, scale) < 0;
    ASSERT_GT(refused, 1900);
    const int preloaded = static_cast<int>(fonts.size()) - refused;
    // Group, 5 classes, the fonts that are loaded and the switch.
    EXPECT_EQ((1 + 5 + preloaded + 1 + 3) / 4, FramesUntilSwitch(1000));
    const auto lines = Lines(log, "not preloaded");
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].message.find("lists " + std::to_string(refused) + " fonts"))
        << lines[0].message;
    EXPECT_NE(std::string::npos, lines[0].message.find(" and " + std::to_string(refused - 5) + " more"))
        << lines[0].message;
    EXPECT_EQ(1u, Lines(log, "").size());
}

TEST_F(StartupTest, FontNamesAreQuotedEscapedAndCut)
{
    // Neither has a face file: each is tried, and fails, once.
    const std::string longName(100000, 'F');
    const std::string notUtf8 = "T\xff\xfeX";
    FenmoorTest::LogCapture log;
    Start({{"loadDelay", "0"}}, {{longName, 20}, {notUtf8, 20}, {notUtf8 + "/sub", 20}});
    for (int i = 0; i < 4; ++i)
        m_Rig->Frame();
    EXPECT_EQ(2u, Lines(log, "could not be preloaded").size());
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "\"" + std::string(200, 'F') + "...\" could not be preloaded"));
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "\"T\\xff\\xfeX\" could not be preloaded"));
    EXPECT_TRUE(
        log.Contains(ZLog::LOG_WARNING, "\"T\\xff\\xfeX/sub\" (face \"T\\xff\\xfeX/sub\": it names a sub-folder)"));
    ASSERT_FALSE(log.entries.empty());
    for (const ZLog::LogEntry& entry : log.entries)
    {
        SCOPED_TRACE(entry.message.substr(0, 300));
        EXPECT_LT(entry.message.size(), 1000u);
        // The font's own message holds a line feed; the warning that
        // embeds it is still one line.
        if (entry.level == ZLog::LOG_WARNING)
            EXPECT_EQ(entry.message.find('\n'), std::string::npos) << "one warning, one line";
        const char* at = entry.message.data();
        const char* const end = at + entry.message.size();
        while (at < end)
        {
            char32_t c = 0;
            bool wellFormed = false;
            at += ZUtil::DecodeUtf8Char(at, end, c, &wellFormed);
            ASSERT_TRUE(wellFormed) << "bytes that are not UTF-8";
        }
    }
}
