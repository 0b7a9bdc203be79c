// Restarting and leaving a level in the running game: the restart after a
// death, the restart and exit keys, and walking off the right edge; which
// level is built, in which frame, through which colour, with which sounds.
#include "GLTestContext.h"
#include "GameplayRig.h"
#include "LogCapture.h"

#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Runtime/FadeTask.h"
#include "ZEngine/Input/InputCodes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using FenmoorTest::GameplayRig;
using FenmoorTest::HeroLevel;
using FenmoorTest::PlayerScene;
using FenmoorTest::RigLevel;

namespace
{
    namespace DB = Fenmoor::DataBuilder;

    constexpr uint64_t One = 500;
    constexpr uint64_t Two = 501;

    class PlayerExitTest : public testing::Test
    {
    protected:
        // Skips the whole test: a skip inside a helper would return only
        // from the helper.
        void SetUp() override { FENMOOR_REQUIRE_DISPLAY(); }

        // Levels "One" (the start level) and "Two"; playing one of them.
        void Start(RigLevel one, bool playTwo = false, int settleFrames = 30)
        {
            RigLevel two{Two, "two.plevel", HeroLevel("Two")};
            if (!m_Rig->Start({std::move(one), two}, {}, playTwo ? 0 : settleFrames))
                GTEST_SKIP() << "no X display";
            if (playTwo)
            {
                // The fade task joins the application's tasks in the first
                // frame.
                m_Rig->Frames(1);
                m_Rig->Project()->LoadLevelById(App::EntityId::FromValue(Two), true, 0.0f, 0.0f,
                                               App::ProjectRuntime::Colour(0.0f, 0.0f, 0.0f, 1.0f));
                m_Rig->Frames(settleFrames);
                ASSERT_EQ(m_Rig->LevelName(), "Two");
            }
            m_BuildsBefore = m_Rig->Builds().size();
        }

        static RigLevel LevelOne(DB::Properties player = PlayerScene::DefaultJump())
        {
            return {One, "one.plevel", HeroLevel("One", std::move(player))};
        }

        // The builds since Start's own.
        std::vector<GameplayRig::LevelBuild> NewBuilds() const
        {
            const auto& all = m_Rig->Builds();
            return {all.begin() + static_cast<std::ptrdiff_t>(m_BuildsBefore), all.end()};
        }

        // Frames while the screen fades, the fade colour's red at its most
        // opaque.
        float FadeRed(int frames)
        {
            float red = -1.0f;
            float alpha = 0.0f;
            for (int i = 0; i < frames; ++i)
            {
                m_Rig->Frames(1);
                const auto& colour = m_Rig->Project()->GetFadeTask()->GetColour();
                if (colour.a > alpha)
                {
                    alpha = colour.a;
                    red = colour.r;
                }
            }
            return red;
        }

        // A fresh game for the next row of a table.
        void NextRig()
        {
            m_Rig.reset();
            m_Rig = std::make_unique<GameplayRig>();
        }

        std::unique_ptr<GameplayRig> m_Rig = std::make_unique<GameplayRig>();
        std::size_t m_BuildsBefore = 0;
    };
}

TEST_F(PlayerExitTest, AfterAPitDeathTheLevelRestartsOnceThroughBlack)
{
    // The ground stops at x 300 and goes on from 400: a pit to walk into.
    RigLevel one = LevelOne();
    one.sketch.collisionShapes = {{1, 40, false, {{-4000, 100}, {300, 100}}},
                                  {1, 41, false, {{400, 100}, {4000, 100}}}};
    Start(one);
    m_Rig->Press('d');
    ASSERT_TRUE(m_Rig->FramesUntil([&] { return !m_Rig->Sounds("death").empty(); }, 300));
    m_Rig->Release('d');
    const int died = m_Rig->Sounds("death").front().frame;
    EXPECT_LE(m_Rig->HeroObject()->GetY(), 0.0f);

    const float red = FadeRed(100);
    EXPECT_EQ(m_Rig->SoundFrames("death"), std::vector<int>{died});
    // The 36th update after the death sums 0.6 s.
    EXPECT_EQ(m_Rig->SoundFrames("restart", GameplayRig::Hero), std::vector<int>{died + 36});
    const auto builds = NewBuilds();
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_EQ(builds[0].name, "One");
    EXPECT_EQ(builds[0].frame, died + 60);
    EXPECT_EQ(red, 0.0f) << "through black";
    ASSERT_NE(m_Rig->HeroObject(), nullptr);
    EXPECT_TRUE(m_Rig->HeroObject()->IsAlive()) << "a new character";
}

TEST_F(PlayerExitTest, RestartAndExitKeysRestartOrGoToTheStartLevel)
{
    struct Row
    {
        const char* name;
        std::vector<int32_t> keys;
        const char* builds;
        int restartSounds;
        bool pausesForExit;
    };
    const Row rows[] = {
        {"Q", {'q'}, "Two", 1, false},
        {"Escape", {ZEngine::Keys::Escape}, "One", 1, true},
        {"both", {'q', ZEngine::Keys::Escape}, "One", 2, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        GameplayRig& rig = *m_Rig;
        Start(LevelOne(), true);
        for (int32_t key : row.keys)
            rig.Press(key);
        rig.Frames(1);
        const int pressed = rig.FrameCount();
        for (int32_t key : row.keys)
            rig.Release(key);
        EXPECT_EQ(rig.Level()->GetMainLayout()->IsPaused(), row.pausesForExit);
        EXPECT_EQ(rig.Level()->GetPhysicsWorld()->IsPausedBy("exit"), row.pausesForExit);
        EXPECT_EQ(FadeRed(60), 0.0f) << "through black";
        EXPECT_EQ(rig.Sounds("restart").size(), static_cast<std::size_t>(row.restartSounds));
        const auto builds = NewBuilds();
        ASSERT_EQ(builds.size(), 1u) << "of two requests only the last is built";
        EXPECT_EQ(builds[0].name, row.builds);
        EXPECT_EQ(builds[0].frame, pressed + 24);
        NextRig();
    }
}

TEST_F(PlayerExitTest, WalkingOffTheRightEdgeLoadsTheNextLevelThroughWhite)
{
    DB::Properties player = PlayerScene::DefaultJump();
    player.push_back({"toTheRightLevel", std::to_string(Two)});
    RigLevel one = LevelOne(player);
    one.sketch.instances.front().object.properties[0].value = "560";
    Start(one);
    m_Rig->Press('d');
    ASSERT_TRUE(m_Rig->FramesUntil([&] { return m_Rig->HeroObject()->GetX() >= 650.0f; }, 120));
    const int crossed = m_Rig->FrameCount();
    m_Rig->Release('d');
    EXPECT_TRUE(m_Rig->Level()->GetPhysicsWorld()->IsPausedBy("exit"));
    EXPECT_TRUE(m_Rig->Level()->GetMainLayout()->IsPaused());
    EXPECT_EQ(FadeRed(100), 1.0f) << "through white";
    EXPECT_EQ(m_Rig->SoundFrames("restart"), std::vector<int>{crossed});
    const auto builds = NewBuilds();
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_EQ(builds[0].name, "Two");
    EXPECT_EQ(builds[0].frame, crossed + 64);
}

TEST_F(PlayerExitTest, TheRightEdgeIsXSixHundredFiftyAndIgnoresAPausedCharacter)
{
    struct Row
    {
        const char* x;
        bool paused;
        bool leaves;
    };
    for (const Row row : {Row{"650", false, true}, Row{"649.5", false, false}, Row{"650", true, false}})
    {
        SCOPED_TRACE(std::string(row.x) + (row.paused ? " paused" : ""));
        DB::Properties player = PlayerScene::DefaultJump();
        player.push_back({"toTheRightLevel", std::to_string(Two)});
        RigLevel one = LevelOne(player);
        one.sketch.instances.front().object.properties[0].value = row.x;
        if (row.paused)
            one.sketch.instances.front().object.properties.push_back({"paused", "1"});
        Start(one, false, 0);
        m_Rig->Frames(100);
        EXPECT_EQ(m_Rig->LevelName(), row.leaves ? "Two" : "One");
        EXPECT_EQ(m_Rig->Sounds("restart").size(), row.leaves ? 1u : 0u);
        NextRig();
    }
}

// Leaving for a level that cannot be switched to (its file is gone) pauses
// nothing: the character can still walk and the keys still answer. Walking
// off the right edge says so once, not every step; the exit key once per
// press.
TEST_F(PlayerExitTest, LeavingForALevelThatCannotBeSwitchedToPausesNothing)
{
    FenmoorTest::LogCapture log;
    const auto linesNaming = [&](const std::string& file) {
        int lines = 0;
        for (const ZLog::LogEntry& entry : log.entries)
            lines += entry.message.find(file) != std::string::npos ? 1 : 0;
        return lines;
    };
    std::filesystem::path media;
    m_Rig->beforeStart = [&](const std::filesystem::path& m) { media = m; };

    // The right edge, towards "Two", whose file is gone.
    DB::Properties player = PlayerScene::DefaultJump();
    player.push_back({"toTheRightLevel", std::to_string(Two)});
    RigLevel one = LevelOne(player);
    one.sketch.instances.front().object.properties[0].value = "560";
    Start(one);
    ASSERT_TRUE(std::filesystem::remove(media / "Levels" / "two.plevel"));
    m_Rig->Press('d');
    ASSERT_TRUE(m_Rig->FramesUntil([&] { return m_Rig->HeroObject()->GetX() >= 660.0f; }, 120));
    m_Rig->Frames(20);
    m_Rig->Release('d');
    EXPECT_FALSE(m_Rig->Level()->GetPhysicsWorld()->IsPausedBy("exit"));
    EXPECT_FALSE(m_Rig->Level()->GetMainLayout()->IsPaused());
    EXPECT_EQ(linesNaming("two.plevel"), 1);
    m_Rig->Press('a');
    EXPECT_TRUE(m_Rig->FramesUntil([&] { return m_Rig->HeroObject()->GetX() < 640.0f; }, 120)) << "it walks back";
    m_Rig->Release('a');
    EXPECT_TRUE(m_Rig->Sounds("restart").empty());

    // Escape in "Two" towards the start level "One", whose file is gone.
    NextRig();
    m_Rig->beforeStart = [&](const std::filesystem::path& m) { media = m; };
    Start(LevelOne(), true);
    ASSERT_TRUE(std::filesystem::remove(media / "Levels" / "one.plevel"));
    for (int press = 0; press < 2; ++press)
    {
        m_Rig->Press(ZEngine::Keys::Escape);
        m_Rig->Frames(1);
        m_Rig->Release(ZEngine::Keys::Escape);
        m_Rig->Frames(30);
    }
    EXPECT_FALSE(m_Rig->Level()->GetMainLayout()->IsPaused());
    EXPECT_EQ(m_Rig->LevelName(), "Two");
    EXPECT_TRUE(NewBuilds().empty());
    EXPECT_EQ(linesNaming("one.plevel"), 2);
}
