// Scripted characters under real Box2D in fixed 1/60 s frames (one physics
// sub-step each): walking on command strips, the order of overlapping
// commands, jumping, handling and waiting, layers, and swapping places.
#include "AIScene.h"

#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Physics/LevelPhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using FenmoorTest::AIScene;

namespace
{
    constexpr uint64_t Bot = 100;
}

TEST(AICharacterTest, ARightStripWalksAtTheCharactersSpeedAndLeavingItStops)
{
    AIScene scene;
    scene.AddCharacter(Bot, 100.0f);
    scene.AddStrip(200, AIScene::InitialLayer, 0.0f, 400.0f, "Right");
    scene.Load(10);
    App::InstanceEntity* bot = scene.Object(Bot);
    const float start = bot->GetX();
    // Sixty frames, one second of walking.
    scene.Update(60);
    // The walking speed: the body has no friction to slow it.
    EXPECT_NEAR(bot->GetX() - start, 158.1f, 1.0f);
    EXPECT_EQ(bot->GetScaleX(), 1.0f);

    int frames = 0;
    while (!scene.AI(Bot)->GetTouchedTriggers().empty() && frames++ < 300)
        scene.Update();
    ASSERT_LT(frames, 300) << "the character leaves the strip";
    // Two updates let the stop take effect; then the position must not move by more than 0.01 over
    // 30 frames.
    scene.Update(2);
    const float stopped = bot->GetX();
    scene.Update(30);
    EXPECT_NEAR(bot->GetX(), stopped, 0.01f) << "stopped within 2 sub-steps of leaving the strip";
    // The stop point lies more than 16 units past the strip's end at 400.
    EXPECT_GT(stopped, 416.0f);
}

TEST(AICharacterTest, OfOverlappingCommandsTheOneFurtherRightOrOnTheSameXLowerWins)
{
    struct Case
    {
        const char* name;
        float rightX, rightY, leftX, leftY;
        int32_t expected;
    };
    const float y = AIScene::CharacterY;
    // With Right at x 100 and Left at 140, Left is further right and wins, giving −1. At equal x
    // 120, the command with the smaller y (y − 5) wins.
    const Case cases[] = {
        {"Right at 100, Left at 140", 100.0f, y, 140.0f, y, -1},
        {"Left at 100, Right at 140", 140.0f, y, 100.0f, y, 1},
        {"same x, Left lower", 120.0f, y + 5.0f, 120.0f, y - 5.0f, -1},
        {"same x, Right lower", 120.0f, y - 5.0f, 120.0f, y + 5.0f, 1},
    };
    for (const Case& c : cases)
    {
        AIScene scene;
        scene.AddCharacter(Bot, 120.0f);
        // Both 60-wide triggers cover the character at x 120 in every case, so it touches both
        // from the start.
        scene.AddTrigger(200, AIScene::InitialLayer, c.rightX, c.rightY, 60.0f, 40.0f, "Right");
        scene.AddTrigger(201, AIScene::InitialLayer, c.leftX, c.leftY, 60.0f, 40.0f, "Left");
        scene.Load(0);
        const float start = scene.Object(Bot)->GetX();
        scene.Update(5);
        // Checks both the reported direction and the movement over 5 frames, which must agree in
        // sign.
        EXPECT_EQ(scene.AI(Bot)->GetHorizontalDirection(), c.expected) << c.name;
        EXPECT_EQ(scene.Object(Bot)->GetX() > start, c.expected > 0) << c.name;
    }
}

TEST(AICharacterTest, AJumpColumnUnderALowCeilingJumpsOncePerSecondAndOnlyFromTheGround)
{
    // Whichever of the two listens first, each jump command launches once.
    for (bool playerFirst : {true, false})
    {
        AIScene scene;
        // The fourth argument chooses whether the Player or the AI listens first.
        scene.AddCharacter(Bot, 100.0f, 0, playerFirst);
        // The 320-high column keeps the character inside the Jump trigger while it rises, so the
        // limit of one launch per second is what is tested.
        scene.AddTrigger(200, AIScene::InitialLayer, 100.0f, 250.0f, 60.0f, 320.0f, "Jump");
        // A ceiling 38 units above the character's head: it bumps and is
        // back on the ground well within the second.
        scene.AddBox(201, AIScene::Layer, 100.0f, 175.0f, 200.0f, 10.0f, 0, {{"physicsType", "Static"}});
        scene.Load(0);
        App::InstanceEntity* bot = scene.Object(Bot);
        const float rest = bot->GetY();

        std::vector<int> commands;
        int launches = 0;
        float highest = 0.0f;
        for (int frame = 1; frame <= 130; ++frame)
        {
            // Height and vertical velocity are sampled before the update, so a launch is seen as a
            // velocity crossing 200 within one update.
            const float before = bot->GetY() - rest;
            const float rising = scene.Object(Bot)->GetPhysicsComponent()->GetLinearVelocity().y;
            scene.Update();
            highest = std::max(highest, bot->GetY() - rest);
            // Only a launch sets the body rising faster than 200 units/s.
            launches += rising < 200.0f && bot->GetPhysicsComponent()->GetLinearVelocity().y > 200.0f;
            if (scene.AI(Bot)->IsJumpHeld())
            {
                commands.push_back(frame);
                // IsJumpHeld is read after the update, but the height checked is from before it,
                // so the jump began on the ground.
                EXPECT_LT(before, 0.5f) << "a jump starts from the ground, frame " << frame;
            }
        }
        ASSERT_EQ(commands.size(), 3u) << playerFirst;
        // About 61 frames between commands, roughly one second at 1/60 s.
        EXPECT_NEAR(commands[1] - commands[0], 61, 1);
        EXPECT_NEAR(commands[2] - commands[1], 61, 1);
        EXPECT_EQ(launches, 3) << playerFirst;
        EXPECT_GT(highest, 20.0f) << "the Player jumped";
        // At 20 to 40 units high the jump clearly happened but was cut off by the ceiling.
        EXPECT_LT(highest, 40.0f) << "under the ceiling";
    }
}

TEST(AICharacterTest, TheLevelsRestrictionsKillScriptedCharactersToo)
{
    AIScene scene;
    scene.Restrict({{"noWalkRight", "1"}});
    scene.AddCharacter(Bot, 100.0f);
    scene.AddStrip(200, AIScene::InitialLayer, 0.0f, 400.0f, "Right");
    scene.Load(0);
    scene.Update(3);
    // The noWalkRight restriction kills the scripted character within 3 frames of walking right.
    EXPECT_FALSE(scene.Object(Bot)->IsAlive());
}

TEST(AICharacterTest, PickupStandsHalfASecondAfterOneActionAndIsSilentForItsCoolDown)
{
    AIScene scene;
    scene.AddCharacter(Bot, 100.0f);
    scene.AddStrip(200, AIScene::InitialLayer, 0.0f, 600.0f, "Right");
    // There is no crate at this Pickup, yet the character still presses action once and stands.
    scene.AddTrigger(201, AIScene::InitialLayer, 200.0f, AIScene::CharacterY, 20.0f, 40.0f, "Pickup");
    scene.Load(0);
    App::AICharacter* ai = scene.AI(Bot);
    App::InstanceEntity* bot = scene.Object(Bot);

    std::vector<int> actions;
    std::vector<int> standing;
    for (int frame = 1; frame <= 150; ++frame)
    {
        scene.Update();
        if (ai->WasActionPressed())
            actions.push_back(frame);
        else if (!actions.empty() && ai->GetHorizontalDirection() == 0)
            standing.push_back(frame);
    }
    ASSERT_EQ(actions.size(), 1u);
    ASSERT_FALSE(standing.empty());
    // Standing begins on the frame right after the action.
    EXPECT_EQ(standing.front(), actions[0] + 1);
    // About 30 frames, half a second, in one unbroken run as checked next.
    EXPECT_NEAR(static_cast<int>(standing.size()), 30, 1);
    EXPECT_EQ(standing.back() - standing.front() + 1, static_cast<int>(standing.size())) << "one stop";
    EXPECT_GT(bot->GetX(), 300.0f) << "walks on after the stop";
}

TEST(AICharacterTest, WaitStandsItsTimeOncePerTouch)
{
    AIScene scene;
    scene.AddCharacter(Bot, 100.0f);
    scene.AddStrip(200, AIScene::InitialLayer, 0.0f, 800.0f, "Right");
    // A WaitTime of 2 seconds.
    scene.AddTrigger(201, AIScene::InitialLayer, 200.0f, AIScene::CharacterY, 20.0f, 40.0f, "Wait",
                     {{"WaitTime", "2"}});
    scene.Load(1);
    App::AICharacter* ai = scene.AI(Bot);
    App::InstanceEntity* bot = scene.Object(Bot);

    // Frames standing on the strip until the character is past the object.
    auto standingFrames = [&] {
        // Counts standing frames until the character passes x 260, with a cap of 400 frames.
        int standing = 0;
        for (int frame = 0; frame < 400 && bot->GetX() < 260.0f; ++frame)
        {
            scene.Update();
            standing += ai->GetHorizontalDirection() == 0;
        }
        return standing;
    };
    // Two seconds of standing, 120 frames, plus about one frame.
    EXPECT_NEAR(standingFrames(), 121, 1);
    EXPECT_GT(bot->GetX(), 260.0f);

    // Walking on over it while still touching it: no second wait. Brought
    // back so that the contact begins again: it waits again.
    bot->SetPosition(100.0f, bot->GetY());
    scene.Update();
    EXPECT_NEAR(standingFrames(), 121, 1);
}

TEST(AICharacterTest, CommandsOnAnInactiveLayerWaitForTheLayerWhileTouched)
{
    for (bool initial : {true, false})
    {
        // The argument decides whether InitialLayer starts active, as the check below confirms.
        AIScene scene(initial);
        scene.AddCharacter(Bot, 100.0f);
        // The only command is on SecondLayer, which is inactive at the start, so the character
        // stays still while touching it.
        scene.AddStrip(200, AIScene::SecondLayer, 0.0f, 600.0f, "Right");
        scene.Load(0);
        App::InstanceEntity* bot = scene.Object(Bot);
        const float start = bot->GetX();
        scene.Update(30);
        EXPECT_NEAR(bot->GetX(), start, 0.01f) << initial;
        EXPECT_EQ(scene.AI(Bot)->IsLayerActive(scene.LayerById(AIScene::InitialLayer)), initial);

        // Enabling the layer while the strip is still touched starts the walk with no new contact.
        scene.AI(Bot)->EnableLayer(scene.LayerById(AIScene::SecondLayer));
        scene.Update(30);
        EXPECT_GT(bot->GetX(), start + 50.0f) << initial;
    }
}

TEST(AICharacterTest, TheScriptStartsOnTheLastLayerTheDataNamesInitialAI)
{
    constexpr uint64_t LaterInitial = 24;
    AIScene scene;
    // A layer named InitialAI added after the scene's own layer; as the last one with that name,
    // it alone becomes active.
    scene.sketch.AddLayer(LaterInitial, AIScene::Layout, {{"name", "InitialAI"}});
    scene.AddCharacter(Bot, 100.0f);
    scene.AddStrip(200, AIScene::InitialLayer, 0.0f, 600.0f, "Right");
    scene.Load(0);
    const std::vector<App::LevelLayerEntity*> expected = {scene.LayerById(LaterInitial)};
    EXPECT_EQ(scene.AI(Bot)->GetActiveLayers(), expected);
    const float start = scene.Object(Bot)->GetX();
    scene.Update(30);
    // The strip is on the earlier InitialLayer, so no walking shows that layer is inactive.
    EXPECT_NEAR(scene.Object(Bot)->GetX(), start, 0.01f) << "the earlier layer of that name is not active";
}

TEST(AICharacterTest, ItMeetsTheUsersCharacterAndBothChangePlacesOncePerTenthOfASecond)
{
    AIScene scene;
    scene.SetHeroProperty("x", "300");
    scene.AddCharacter(Bot, 100.0f);
    scene.AddStrip(200, AIScene::InitialLayer, 0.0f, 800.0f, "Right");
    scene.Load(0);
    App::InstanceEntity* bot = scene.Object(Bot);
    App::InstanceEntity* hero = scene.hero;

    // Positions as the post-step of each sub-step reads them, before the
    // swap (key 0) runs.
    b2Vec2 a(0.0f, 0.0f), b(0.0f, 0.0f);
    scene.level->GetPhysicsWorld()->AddPostStepListener(
        [&](const ZUtil::TimeStep&) {
            a = bot->GetPosition();
            b = hero->GetPosition();
        },
        -1);
    int frame = 0;
    // The bot's x only passes the hero's through the change of places.
    while (bot->GetX() < hero->GetX() && frame++ < 200)
        scene.Update();
    ASSERT_LT(frame, 200) << "they meet";
    // n is the unit vector from the hero to the bot, read before the swap. Each ends one unit
    // beyond the other's old place along it: the bot was left, so n ≈ (−1, 0), and the bot lands 1
    // right of the hero's old place while the hero lands 1 left of the bot's.
    b2Vec2 n = a - b;
    n.Normalize();
    EXPECT_NEAR(bot->GetX(), (b - n).x, 1e-4f);
    EXPECT_NEAR(bot->GetY(), (b - n).y, 1e-4f);
    EXPECT_NEAR(hero->GetX(), (a + n).x, 1e-4f);
    EXPECT_NEAR(hero->GetY(), (a + n).y, 1e-4f);

    // Asked again at once and in the following sub-steps: refused until a
    // tenth of a second has passed.
    int refused = 0;
    // Each pass tries a swap before updating. The number of refused tries is the cool-down in
    // sub-steps: about 6, a tenth of a second at 1/60 s.
    for (; refused < 20; ++refused)
    {
        const b2Vec2 before = bot->GetPosition();
        scene.AI(Bot)->SwapWith(scene.player);
        if (bot->GetPosition() != before)
            break;
        scene.Update();
    }
    EXPECT_NEAR(refused, 6, 1);
}

TEST(AICharacterTest, TwoCharactersMeetingEachEndTwoUnitsBeyondTheirOldPlaces)
{
    constexpr uint64_t Other = 101;
    AIScene scene;
    scene.AddCharacter(Bot, 100.0f);
    scene.AddCharacter(Other, 300.0f);
    // The Right strip up to 180 and the Left strip from 220 walk the two characters towards each
    // other.
    scene.AddStrip(200, AIScene::InitialLayer, 0.0f, 180.0f, "Right");
    scene.AddStrip(201, AIScene::InitialLayer, 220.0f, 400.0f, "Left");
    scene.Load(0);
    App::InstanceEntity* left = scene.Object(Bot);
    App::InstanceEntity* right = scene.Object(Other);

    b2Vec2 a(0.0f, 0.0f), b(0.0f, 0.0f);
    scene.level->GetPhysicsWorld()->AddPostStepListener(
        [&](const ZUtil::TimeStep&) {
            a = left->GetPosition();
            b = right->GetPosition();
        },
        -1);
    int frame = 0;
    for (; frame < 200; ++frame)
    {
        scene.Update();
        // An x jump of more than one unit from the post-step reading marks the moment they meet.
        if (std::fabs(left->GetX() - a.x) > 1.0f)
            break;
    }
    ASSERT_LT(frame, 200) << "they meet";
    // Each is moved two units away from the other: the left one to a.x − 2, the right one to b.x +
    // 2, with heights unchanged.
    EXPECT_NEAR(left->GetX(), a.x - 2.0f, 1e-3f);
    EXPECT_NEAR(right->GetX(), b.x + 2.0f, 1e-3f);
    EXPECT_NEAR(left->GetY(), a.y, 1e-3f);
    EXPECT_NEAR(right->GetY(), b.y, 1e-3f);
}

TEST(AICharacterTest, TwentyCommandsChainedInXAreObeyedInTheSameOrderEveryRun)
{
    auto order = [] {
        AIScene scene;
        scene.AddCharacter(Bot, 100.0f);
        // Twenty Nothing commands 0.05 apart in x, with y offsets of (i·7) mod 5 in 0..4, form a
        // chain of near-equal x that the character touches all at once.
        for (int i = 0; i < 20; ++i)
            scene.AddTrigger(200 + i, AIScene::InitialLayer, 100.0f + 0.05f * static_cast<float>(i),
                             AIScene::CharacterY + static_cast<float>((i * 7) % 5), 40.0f, 40.0f, "Nothing");
        scene.Load(0);
        scene.Update(2);
        return scene.ObeyingOrder(Bot);
    };
    const std::vector<uint64_t> first = order();
    EXPECT_EQ(first.size(), 20u);
    // A fresh scene must give the same order of all 20 commands every run.
    EXPECT_EQ(order(), first);
}
