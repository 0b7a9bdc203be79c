// A player character and the level's restrictions as the level data makes
// them: what they read when the level starts, and death.
#include "GameplayLevel.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Game/Behaviours/LevelRestrictions.h"
#include "Game/Behaviours/Player.h"
#include "LogCapture.h"
#include "ZLog/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
    using FenmoorTest::Behaviour;
    using FenmoorTest::DB::Properties;

    // A main layout (with its behaviours and gravity), a layer and one
    // object carrying a Player.
    FenmoorTest::LevelSketch PlayerLevel(const Properties& player, const Properties& layout = {},
                                         std::vector<FenmoorTest::DB::BehaviourRecord> layoutBehaviours = {})
    {
        // Ids used below: layout 10, layer 20 on layout 10, instance 30 named "Hero" carrying
        // Player behaviour 31. The warning test expects exactly these three as "10/20/30".
        FenmoorTest::LevelSketch sketch;
        sketch.AddLayout(10, layout);
        // The layout's behaviours are set after AddLayout so that a LevelRestrictions record
        // passed in sits on the main layout, where the Player picks it up at load.
        sketch.layouts.back().behaviours = std::move(layoutBehaviours);
        sketch.AddLayer(20, 10);
        sketch.AddInstance(30, 20, {{"name", "Hero"}});
        sketch.instances.back().object.behaviours.push_back(Behaviour(31, "Player", player));
        return sketch;
    }

    // The sketch holds a single Player, so the level-wide lookup yields the hero's.
    App::Player* FindPlayer(App::LevelRuntime& level) { return level.GetComponent<App::Player>(); }

    class PlayerSetUpTest : public ::testing::Test, protected FenmoorTest::GameplayLevel
    {
    };
}

TEST_F(PlayerSetUpTest, LaunchesComeFromTheBehaviourDataAndTheLayoutGravity)
{
    // Each expected launch is a (horizontal, vertical) pair.
    struct Row
    {
        Properties player;
        Properties layout;
        b2Vec2 jump, carrying, thrown;
    };
    // The first row uses the default gravity, and its numbers fit a magnitude of 500. The jump's
    // vertical speed is sqrt(2·500·100) = 316.23, its flight lasts 2·316.23/500 = 1.265 s, and its
    // horizontal speed is 200/1.265 = 158.11. With no carrying keys, the carrying launch equals
    // the empty-handed one. The throw is sqrt(2·500·60) = 244.95 up and 120/0.980 = 122.47 across.
    const Row rows[] = {
        {{{"jumpHeight", "100"}, {"maxJumpWidth", "200"}, {"throwHeight", "60"}, {"throwXDistance", "120"}},
         {},
         {158.11f, 316.23f},
         {158.11f, 316.23f},
         {122.47f, 244.95f}},
        {{{"jumpHeight", "100"},
          {"maxJumpWidth", "200"},
          {"jumpHeightWhenCarrying", "25"},
          {"maxJumpWidthWhenCarrying", "100"},
          {"throwHeight", "60"},
          {"throwXDistance", "120"}},
         {{"physicsGravityY", "-1000"}},
         {223.61f, 447.21f},
         {223.61f, 223.61f},
         {173.21f, 346.41f}},
    };
    for (const Row& row : rows)
    {
        // The second row uses gravity magnitude 1000. The jump is sqrt(200000) = 447.21 up and
        // 200/0.894 = 223.61 across. The carrying keys 25/100 give 223.61 for both parts. The
        // throw is 346.41 up and 173.21 across.
        const auto level = Load(PlayerLevel(row.player, row.layout));
        const App::Player* player = FindPlayer(*level);
        ASSERT_NE(player, nullptr);
        EXPECT_NEAR(player->GetJumpVelocity().x, row.jump.x, 0.01f);
        EXPECT_NEAR(player->GetJumpVelocity().y, row.jump.y, 0.01f);
        EXPECT_NEAR(player->GetCarryingJumpVelocity().x, row.carrying.x, 0.01f);
        EXPECT_NEAR(player->GetCarryingJumpVelocity().y, row.carrying.y, 0.01f);
        EXPECT_NEAR(player->GetThrowVelocity().x, row.thrown.x, 0.01f);
        EXPECT_NEAR(player->GetThrowVelocity().y, row.thrown.y, 0.01f);
        // The level has no LevelRestrictions behaviour and the object carries only a Player, so
        // both links stay null.
        EXPECT_EQ(player->GetRestrictions(), nullptr);
        EXPECT_EQ(player->GetInput(), nullptr);
    }
}

TEST_F(PlayerSetUpTest, DataWithoutAFiniteLaunchGivesZeroSpeedsAndOneWarningNamingTheKeys)
{
    struct Row
    {
        Properties player;
        Properties layout;
        std::vector<const char*> named;
    };
    // Each load must log exactly one warning about launches, naming every key group listed in
    // `named`. In the second row, a jumpHeight of 0 makes the empty-handed jump fail, and the
    // carrying jump falls back to it. In the third row, zero gravity leaves no launch possible.
    const Row rows[] = {
        // No settings at all: every launch is 0 / 0.
        {{}, {}, {"jumpHeight/maxJumpWidth", "WhenCarrying", "throwHeight/throwXDistance"}},
        {{{"jumpHeight", "0"}, {"maxJumpWidth", "200"}, {"throwHeight", "60"}, {"throwXDistance", "120"}},
         {{"physicsGravityY", "500"}},
         {"jumpHeight/maxJumpWidth", "WhenCarrying"}},
        {{{"jumpHeight", "100"}, {"maxJumpWidth", "200"}, {"throwHeight", "60"}, {"throwXDistance", "120"}},
         {{"physicsGravityY", "0"}},
         {"jumpHeight/maxJumpWidth", "WhenCarrying", "throwHeight/throwXDistance"}},
    };
    for (const Row& row : rows)
    {
        FenmoorTest::LogCapture log;
        const auto level = Load(PlayerLevel(row.player, row.layout));
        const App::Player* player = FindPlayer(*level);
        ASSERT_NE(player, nullptr);
        // In every row, all three launches must be finite with exactly zero horizontal speed.
        for (const b2Vec2& v :
             {player->GetJumpVelocity(), player->GetCarryingJumpVelocity(), player->GetThrowVelocity()})
        {
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
            EXPECT_EQ(v.x, 0.0f);
        }
        int launchWarnings = 0;
        for (const ZLog::LogEntry& entry : log.entries)
            launchWarnings += entry.level == ZLog::LOG_WARNING && entry.message.find("launch") != std::string::npos;
        ASSERT_EQ(launchWarnings, 1);
        for (const char* key : row.named)
            EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, key)) << key;
        // The prefix holds the layout, layer and instance ids that PlayerLevel assigns.
        EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "Player 10/20/30:")) << "names the object";
    }
}

TEST_F(PlayerSetUpTest, RestrictionsAreReadBeforeThePlayerLooksAndOnlyTheFirstCounts)
{
    const Properties jump = {
        {"jumpHeight", "100"}, {"maxJumpWidth", "200"}, {"throwHeight", "60"}, {"throwXDistance", "120"}};
    // Every key read into its own flag.
    for (std::size_t i = 0; i < App::RestrictionFlags::Count; ++i)
    {
        const char* key = App::RestrictionFlags::Keys()[i];
        SCOPED_TRACE(key);
        // Each load sets one known key plus the unknown "noSuchFlag". Only flag i may come on, so
        // unknown keys are ignored.
        const auto level = Load(
            PlayerLevel(jump, {}, {Behaviour(11, "LevelRestrictions", {{key, "1"}, {"noSuchFlag", "1"}})}));
        const App::Player* player = FindPlayer(*level);
        ASSERT_NE(player->GetRestrictions(), nullptr);
        const App::RestrictionFlags& flags = player->GetRestrictions()->GetFlags();
        for (std::size_t j = 0; j < App::RestrictionFlags::Count; ++j)
            EXPECT_EQ(flags.At(j), i == j) << App::RestrictionFlags::Keys()[j];
        // "noFall" quarters the empty-handed launch alone.
        const bool noFall = std::strcmp(key, "noFall") == 0;
        // noFall gives 316.23/4 = 79.06 for the empty-handed vertical speed. The horizontal speed
        // stays 158.11, and the carrying vertical speed stays 316.23.
        EXPECT_NEAR(player->GetJumpVelocity().y, noFall ? 79.06f : 316.23f, 0.01f);
        EXPECT_NEAR(player->GetCarryingJumpVelocity().y, 316.23f, 0.01f);
        EXPECT_NEAR(player->GetJumpVelocity().x, 158.11f, 0.01f);
    }

    // No properties, "0" and text that is not a number change nothing; of
    // two restriction behaviours the level's first counts.
    const auto level = Load(PlayerLevel(jump, {},
                                        {Behaviour(11, "LevelRestrictions", {{"noJump", "0"}, {"noFall", "yes"}}),
                                         Behaviour(12, "LevelRestrictions", {{"noJump", "1"}})}));
    // Both "0" and "yes" leave every flag off. Behaviour 12's noJump=1 is ignored because the
    // player links to behaviour 11, the level's first.
    const App::LevelRestrictions* first = FindPlayer(*level)->GetRestrictions();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetId().GetValue(), 11u);
    for (std::size_t j = 0; j < App::RestrictionFlags::Count; ++j)
        EXPECT_FALSE(first->GetFlags().At(j)) << App::RestrictionFlags::Keys()[j];
}

TEST_F(PlayerSetUpTest, DeathTurnsTheAliveFlagOffOnce)
{
    const auto level = Load(PlayerLevel({{"jumpHeight", "100"}, {"maxJumpWidth", "200"}}));
    App::Player* player = FindPlayer(*level);
    App::InstanceEntity* hero = player->GetOwner();
    int killed = 0;
    // The listener counts kill notifications so the test can see whether the second Die repeats
    // one.
    hero->AddKilledListener([&killed](const uint32_t&) { ++killed; }, 0);
    ASSERT_TRUE(hero->IsAlive());
    // Dying twice turns the alive flag off and notifies listeners once.
    player->Die();
    player->Die();
    EXPECT_FALSE(hero->IsAlive());
    EXPECT_EQ(killed, 1);
}
