// The player character's sounds in the running game: which play, how often,
// and which stay silent while the level is new.
#include "GLTestContext.h"
#include "GameplayRig.h"

#include "Game/Behaviours/Player.h"
#include "ZEngine/Input/InputCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using FenmoorTest::GameplayRig;

namespace
{
    class PlayerSoundsTest : public testing::Test
    {
    protected:
        // Skips the whole test: a skip inside a helper would return only
        // from the helper.
        void SetUp() override { FENMOOR_REQUIRE_DISPLAY(); }

        void Start(int settleFrames)
        {
            if (!m_Rig.Start({{500, "play.plevel", FenmoorTest::HeroLevel("Play")}}, {}, settleFrames))
                GTEST_SKIP() << "no X display";
            ASSERT_NE(m_Rig.HeroObject(), nullptr);
        }

        // Frames between one sound of the name and the next.
        std::vector<int> Gaps(const std::string& name) const
        {
            const std::vector<int> frames = m_Rig.SoundFrames(name, GameplayRig::Hero);
            std::vector<int> gaps;
            for (std::size_t i = 1; i < frames.size(); ++i)
                gaps.push_back(frames[i] - frames[i - 1]);
            return gaps;
        }

        GameplayRig m_Rig;
    };
}

TEST_F(PlayerSoundsTest, AJumpPlaysJumpOnceAndLandOnceFromTheCharacter)
{
    Start(30);
    m_Rig.Press('w');
    m_Rig.Frames(1);
    m_Rig.Release('w');
    const int pressed = m_Rig.FrameCount();
    m_Rig.Frames(120);
    const std::vector<int> jumps = m_Rig.SoundFrames("jump", GameplayRig::Hero);
    const std::vector<int> lands = m_Rig.SoundFrames("land", GameplayRig::Hero);
    ASSERT_EQ(jumps.size(), 1u);
    ASSERT_EQ(lands.size(), 1u);
    EXPECT_EQ(jumps[0], pressed);
    EXPECT_NEAR(lands[0] - pressed, 75, 2) << "lands after the flight";
    EXPECT_EQ(m_Rig.Sounds("jump").size(), 1u) << "nothing else plays it";
}

TEST_F(PlayerSoundsTest, WalkingStepsEveryEighteenFramesAfterTheLevelsFirstThirdOfASecond)
{
    Start(0);
    m_Rig.Press('d');
    m_Rig.Frames(120);
    EXPECT_EQ(m_Rig.Shown(GameplayRig::Hero), "run");
    const std::vector<int> steps = m_Rig.SoundFrames("step", GameplayRig::Hero);
    ASSERT_GE(steps.size(), 5u);
    // None in the level's first 0.3 s: 18 frames of 1/60 s sum to just
    // above 0.3 in floats, so the 18th frame may already step.
    EXPECT_GE(steps[0], 18);
    EXPECT_LE(steps[0], 19);
    for (const int gap : Gaps("step"))
        EXPECT_EQ(gap, 18);
}

TEST_F(PlayerSoundsTest, NoJumpOrLandingSoundInTheLevelsFirstFifthOfASecond)
{
    // The character starts on the ground: its first contact is a landing,
    // and a jump pressed at once leaves in the level's first frames.
    Start(0);
    m_Rig.Press('w');
    float highest = 0.0f;
    for (int frame = 0; frame < 10; ++frame)
    {
        if (frame == 5)
            m_Rig.Release('w');
        m_Rig.Frames(1);
        highest = std::max(highest, m_Rig.HeroObject()->GetY());
    }
    EXPECT_GT(highest, FenmoorTest::PlayerScene::GroundY + 16.0f + 30.0f) << "it did jump";
    EXPECT_TRUE(m_Rig.Sounds("jump").empty());
    EXPECT_TRUE(m_Rig.Sounds("land").empty());
    // The flight ends well after 0.2 s: that landing is heard.
    m_Rig.Frames(100);
    EXPECT_EQ(m_Rig.Sounds("land", GameplayRig::Hero).size(), 1u);
}

TEST_F(PlayerSoundsTest, DeathPlaysOnceHoweverOftenTheCharacterIsKilled)
{
    Start(30);
    App::Player* player = m_Rig.HeroObject()->FindComponent<App::Player>();
    ASSERT_NE(player, nullptr);
    player->Die();
    player->Die();
    m_Rig.Frames(5);
    player->Die();
    EXPECT_EQ(m_Rig.Sounds("death", GameplayRig::Hero).size(), 1u);
    EXPECT_FALSE(m_Rig.HeroObject()->IsAlive());
}
