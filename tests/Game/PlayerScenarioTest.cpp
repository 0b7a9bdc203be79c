// A player character on flat ground under real Box2D, in fixed 1/60 s
// frames: walking, jumping, holding the jump, hovering, facing, the
// restrictions, and data without a usable launch.
#include "GameplayScene.h"

#include "Game/Behaviours/LevelRestrictions.h"
#include "LogCapture.h"
#include "ZLog/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using FenmoorTest::PlayerScene;

namespace
{
    // The jump of the default settings: 100 up, 200 across at g = -500.
    constexpr float LaunchSpeed = 316.23f;

    // Frames until the character is back at rest height, with the highest
    // point and its frame on the way (heights above the resting one).
    struct Flight
    {
        float apex = 0.0f;
        int apexFrame = 0;
        int landedFrame = 0;
        float landedX = 0.0f;
    };

    Flight Fly(PlayerScene& scene, float restHeight, int jumpFrames, int maxFrames = 200)
    {
        Flight flight;
        for (int frame = 1; frame <= maxFrames; ++frame)
        {
            scene.input->up = frame <= jumpFrames;
            scene.Update();
            const float height = scene.Height() - restHeight;
            if (height > flight.apex)
            {
                flight.apex = height;
                flight.apexFrame = frame;
            }
            if (frame > 5 && height < 0.01f)
            {
                flight.landedFrame = frame;
                flight.landedX = scene.X();
                break;
            }
        }
        scene.input->up = false;
        return flight;
    }
}

TEST(PlayerScenarioTest, WalkingCoversTheWalkingSpeedAndStopsAtOnce)
{
    PlayerScene scene;
    scene.Load();
    const float start = scene.X();
    scene.input->right = true;
    scene.Update(120);
    // 158.11 units/s for 2 s: the body has no friction to slow it.
    EXPECT_NEAR(scene.X() - start, 316.2f, 1.0f);
    scene.input->right = false;
    const float released = scene.X();
    scene.Update();
    EXPECT_NEAR(scene.X() - released, 0.0f, 0.01f);

    scene.input->left = true;
    const float back = scene.X();
    scene.Update(120);
    EXPECT_NEAR(back - scene.X(), 316.2f, 1.0f);
}

TEST(PlayerScenarioTest, AJumpRisesItsHeightAndLandsItsWidthAway)
{
    PlayerScene scene;
    scene.Load();
    const float rest = scene.Height();
    Flight flight = Fly(scene, rest, 1);
    EXPECT_NEAR(flight.apex, 97.37f, 0.3f);
    EXPECT_NEAR(flight.apexFrame, 37, 1);
    EXPECT_NEAR(flight.landedFrame, 75, 1);
    EXPECT_TRUE(scene.hero->IsAlive());

    // Walking while in the air: the full walking speed across.
    scene.Update(30);
    const float start = scene.X();
    scene.input->right = true;
    flight = Fly(scene, rest, 1);
    EXPECT_NEAR(flight.landedX - start, 197.5f, 1.0f);
}

TEST(PlayerScenarioTest, PushingIntoAWallAndJumpingRisesToTheJumpHeight)
{
    // The walking speed is set into the wall every sub-step; a body with
    // friction is held up by that push and hangs a few units up the wall.
    struct Row
    {
        const char* what;
        int32_t top;
        // Where the character ends: on the step, or beside the wall.
        bool onTop;
    };
    const Row rows[] = {
        {"a wall higher than the jump", 400, false},
        {"a step lower than the jump", 124, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        PlayerScene scene;
        // Its left face at x 260, 44 beyond the character's side; wider
        // than a jump.
        scene.SetGround({{{-4000, 100}, {260, 100}, {260, row.top}, {700, row.top}, {700, 100}, {4000, 100}}});
        scene.Load();
        const float rest = scene.Height();
        scene.input->right = true;
        scene.Update(40);
        ASSERT_NEAR(scene.X() + 16.0f, 260.0f, 0.5f) << "pressed against the face";
        float apex = 0.0f;
        bool stoodOnTop = false;
        for (int frame = 1; frame <= 100; ++frame)
        {
            scene.input->up = frame == 1;
            scene.Update();
            apex = std::max(apex, scene.Height() - rest);
            stoodOnTop = stoodOnTop || (std::fabs(scene.Height() - rest - (row.top - 100)) < 0.05f &&
                                        scene.X() > 276.0f && scene.Velocity().y == 0.0f);
        }
        EXPECT_NEAR(apex, 97.37f, 0.3f) << "as high as a jump in the open";
        EXPECT_EQ(stoodOnTop, row.onTop);
        if (!row.onTop)
            EXPECT_NEAR(scene.Height(), rest, 0.01f) << "back on the ground, beside the wall";
    }
}

TEST(PlayerScenarioTest, HoldingTheJumpLaunchesOnThreeSubStepsAndBouncesOnLanding)
{
    PlayerScene scene;
    scene.Load();
    const float rest = scene.Height();
    // The ground tracker keeps "on ground" one sub-step after the contact
    // ends and counts the take-off step's post-solve: the launch speed is
    // set again in frames 2 and 3.
    const float afterLaunch = LaunchSpeed - 500.0f / 60.0f;
    std::vector<int> launches;
    scene.input->up = true;
    for (int frame = 1; frame <= 10; ++frame)
    {
        scene.Update();
        if (std::fabs(scene.Velocity().y - afterLaunch) < 0.5f)
            launches.push_back(frame);
    }
    EXPECT_EQ(launches, (std::vector<int>{1, 2, 3}));

    float apex = 0.0f;
    int landings = 0;
    bool wasUp = true;
    for (int frame = 11; frame <= 200; ++frame)
    {
        scene.Update();
        apex = std::max(apex, scene.Height() - rest);
        const bool up = scene.Height() - rest > 1.0f;
        landings += wasUp && !up;
        wasUp = up;
    }
    EXPECT_NEAR(apex, 107.6f, 0.5f);
    EXPECT_GE(landings, 1) << "held, it jumps again on every landing";
}

TEST(PlayerScenarioTest, NoFallQuartersTheJumpAndHovers)
{
    PlayerScene scene;
    scene.Restrict({{"noFall", "1"}});
    scene.Load();
    const float rest = scene.Height();
    scene.input->up = true;
    scene.Update();
    scene.input->up = false;
    scene.Update(60);
    const float hover = scene.Height() - rest;
    EXPECT_NEAR(hover, 5.5f, 0.3f);
    scene.Update(60);
    EXPECT_NEAR(scene.Height() - rest, hover, 0.01f) << "it does not fall";
    EXPECT_TRUE(scene.hero->IsAlive());

    // Counting as on the ground, it walks and jumps again in mid-air.
    const float start = scene.X();
    scene.input->right = true;
    scene.Update(60);
    EXPECT_NEAR(scene.X() - start, 158.11f, 1.0f);
    EXPECT_EQ(scene.hero->GetScaleX(), 1.0f);
}

TEST(PlayerScenarioTest, WithoutAUsableLaunchTheCharacterStandsAndNothingIsNaN)
{
    FenmoorTest::LogCapture log;
    PlayerScene scene({{"jumpHeight", "0"}, {"maxJumpWidth", "200"}}, {{"physicsGravityY", "500"}});
    scene.Load(0);
    const float start = scene.X();
    scene.input->right = true;
    scene.input->up = true;
    scene.Update(60);
    EXPECT_EQ(scene.X(), start);
    EXPECT_TRUE(std::isfinite(scene.hero->GetY()));
    EXPECT_TRUE(std::isfinite(scene.Velocity().x) && std::isfinite(scene.Velocity().y));
    int warnings = 0;
    for (const ZLog::LogEntry& entry : log.entries)
        warnings += entry.level == ZLog::LOG_WARNING && entry.message.find("launch") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST(PlayerScenarioTest, TheCharacterTurnsOnlyOnTheGroundAndToExactlyOne)
{
    PlayerScene scene;
    scene.Load();
    const float rest = scene.Height();
    scene.hero->SetScaleX(2.0f);

    // Turned left in mid-air: still facing as before.
    scene.input->up = true;
    scene.Update();
    scene.input->up = false;
    scene.Update(5);
    scene.input->left = true;
    scene.Update(20);
    EXPECT_EQ(scene.hero->GetScaleX(), 2.0f);
    scene.input->left = false;
    while (scene.Height() - rest > 0.01f)
        scene.Update();

    scene.input->right = true;
    scene.Update();
    EXPECT_EQ(scene.hero->GetScaleX(), 1.0f);
    EXPECT_TRUE(scene.player->IsFacingRight());
    scene.input->right = false;
    scene.input->left = true;
    scene.Update();
    EXPECT_EQ(scene.hero->GetScaleX(), -1.0f);
    scene.input->left = false;
    scene.Update(10);
    EXPECT_EQ(scene.hero->GetScaleX(), -1.0f) << "faces the last direction held on the ground";
}

TEST(PlayerScenarioTest, EachRestrictionKillsInTheFrameItIsBrokenOrNever)
{
    struct Row
    {
        const char* flag;
        bool left, right, jumpOnce;
        // 0: alive after 120 frames.
        int deathFrame;
    };
    const Row rows[] = {
        {"noJump", false, false, true, 1},
        {"noJump", true, false, false, 0},
        {"noJumpUnlessCarrying", false, false, true, 1},
        {"noJumpWhileCarrying", false, false, true, 0},
        {"noWalkLeft", true, false, false, 1},
        {"noWalkLeft", false, true, false, 0},
        {"noWalkRight", false, true, false, 1},
        {"noWalkRight", true, false, false, 0},
        // The take-off sub-step counts as in the air.
        {"noJumpLeft", true, false, true, 1},
        {"noJumpLeft", true, false, false, 0},
        {"noJumpLeft", false, false, true, 0},
        {"noJumpRight", false, true, true, 1},
        {"noJumpRight", false, true, false, 0},
        {"noJumpRight", true, false, true, 0},
        {"noStopping", true, false, true, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.flag << " left " << row.left << " right " << row.right << " jump "
                                        << row.jumpOnce);
        PlayerScene scene;
        scene.Restrict({{row.flag, "1"}});
        scene.Load();
        scene.input->left = row.left;
        scene.input->right = row.right;
        int deathFrame = 0;
        for (int frame = 1; frame <= 120 && deathFrame == 0; ++frame)
        {
            scene.input->up = row.jumpOnce && frame == 1;
            scene.Update();
            if (!scene.hero->IsAlive())
                deathFrame = frame;
        }
        EXPECT_EQ(deathFrame, row.deathFrame);
    }
}

TEST(PlayerScenarioTest, WalkingOffALedgeUnderNoJumpLeftKillsOnceTheTrackerSaysOffGround)
{
    PlayerScene scene;
    // The upper ground ends at x = 0; a floor lies 80 below.
    scene.SetGround({{{0, 100}, {4000, 100}}, {{-4000, 20}, {4000, 20}}});
    scene.Restrict({{"noJumpLeft", "1"}});
    scene.Load();
    scene.input->left = true;
    int clearedFrame = 0, deathFrame = 0;
    for (int frame = 1; frame <= 200 && deathFrame == 0; ++frame)
    {
        scene.Update();
        if (!clearedFrame && scene.X() + 16.0f < 0.0f)
            clearedFrame = frame;
        if (!scene.hero->IsAlive())
            deathFrame = frame;
    }
    ASSERT_GT(clearedFrame, 0);
    EXPECT_NEAR(deathFrame - clearedFrame, 3, 1);
}

TEST(PlayerScenarioTest, NoStoppingKeepsWalkingAndTurnsAtWalls)
{
    struct Row
    {
        int32_t direction;
        // A wall 100 beyond the character's side in that direction.
        int32_t wallX;
    };
    for (const Row row : {Row{1, 316}, Row{-1, 84}})
    {
        SCOPED_TRACE(row.direction > 0 ? "walking right" : "walking left");
        PlayerScene scene;
        scene.SetGround({{{-4000, 100}, {4000, 100}}, {{row.wallX, 100}, {row.wallX, 300}}});
        scene.Restrict({{"noStopping", "1"}});
        scene.Load();
        const float start = scene.X();
        scene.input->right = row.direction > 0;
        scene.input->left = row.direction < 0;
        scene.Update();
        scene.input->right = scene.input->left = false;
        EXPECT_EQ(scene.player->GetLatchedDirection(), row.direction);
        // Released: it walks on, reaches the wall and turns back.
        float furthest = 0.0f;
        for (int frame = 0; frame < 120; ++frame)
        {
            scene.Update();
            furthest = std::max(furthest, (scene.X() - start) * static_cast<float>(row.direction));
        }
        EXPECT_EQ(scene.player->GetLatchedDirection(), -row.direction);
        EXPECT_NEAR(furthest, 100.0f, 1.0f) << "stopped by the wall, its side against it";
        EXPECT_LT((scene.X() - start) * static_cast<float>(row.direction), furthest - 100.0f);
        EXPECT_TRUE(scene.hero->IsAlive());
    }
}

TEST(PlayerScenarioTest, TheSpriteShowsIdleRunOrJumpByGroundAndSpeed)
{
    PlayerScene scene;
    scene.Load();
    const float rest = scene.Height();
    EXPECT_EQ(scene.Shown(), "idle");
    scene.input->right = true;
    scene.Update();
    EXPECT_EQ(scene.Shown(), "run");
    scene.input->right = false;
    scene.Update();
    EXPECT_EQ(scene.Shown(), "idle") << "stopped at once";

    scene.input->up = true;
    scene.Update();
    scene.input->up = false;
    int landed = 0, idle = 0;
    for (int frame = 2; frame <= 120 && !idle; ++frame)
    {
        scene.Update();
        if (!landed && frame > 5 && scene.Height() - rest < 0.01f)
            landed = frame;
        if (landed && scene.Shown() == "idle")
            idle = frame;
        // The tracker's grace keeps the take-off frames on the ground.
        if (!landed && frame >= 4)
            EXPECT_EQ(scene.Shown(), "jump") << frame;
    }
    ASSERT_GT(landed, 0);
    // Shown once the character has stood for more than 0.05 s.
    EXPECT_NEAR(idle - landed, 3, 1);
}

TEST(PlayerScenarioTest, ABouncyBodyReboundsFromEveryLanding)
{
    // Why the data builder wants "physicsRestitution" 0 on characters.
    PlayerScene scene;
    scene.SetHeroProperty("physicsRestitution", "0.5");
    scene.Load(120);
    const float rest = scene.Height();
    std::vector<float> heights;
    scene.input->up = true;
    for (int frame = 0; frame < 200; ++frame)
    {
        scene.Update();
        scene.input->up = false;
        heights.push_back(scene.Height() - rest);
    }
    // The first landing is the lowest point after the apex; the rebound the
    // highest after that.
    std::size_t at = std::max_element(heights.begin(), heights.begin() + 60) - heights.begin();
    while (at + 1 < heights.size() && heights[at + 1] <= heights[at])
        ++at;
    ASSERT_LT(heights[at], 1.0f);
    const float rebound = *std::max_element(heights.begin() + static_cast<std::ptrdiff_t>(at), heights.end());
    EXPECT_NEAR(rebound, 22.8f, 0.5f);
}
