// Scripted characters handling crates: "Pickup" and "Drop" give the Player
// one action each, and characters that change places let go of theirs.
#include "AIScene.h"

#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Game/Behaviours/GrabbableBlock.h"

#include <gtest/gtest.h>

#include <vector>

using FenmoorTest::AIScene;

namespace
{
    constexpr uint64_t Bot = 100;
    constexpr uint64_t Crate = 300;
}

TEST(AICarryTest, PickupLiftsTheCrateAheadAndDropThrowsIt)
{
    AIScene scene;
    scene.AddCharacter(Bot, 100.0f);
    // The Right strip keeps the character walking right except while a command makes it stand.
    scene.AddStrip(200, AIScene::InitialLayer, 0.0f, 800.0f, "Right");
    // The character stops at the object with its right edge near 147; the
    // crate's left edge is at 150, within reach.
    scene.AddTrigger(201, AIScene::InitialLayer, 150.0f, AIScene::CharacterY, 10.0f, 40.0f, "Pickup");
    scene.AddCrate(Crate, 166.0f);
    // Passed while carrying: it does nothing.
    scene.AddTrigger(202, AIScene::InitialLayer, 300.0f, AIScene::CharacterY, 10.0f, 40.0f, "Pickup");
    scene.AddTrigger(203, AIScene::InitialLayer, 450.0f, AIScene::CharacterY, 10.0f, 40.0f, "Drop");
    scene.Load(0);
    App::AICharacter* ai = scene.AI(Bot);
    App::Player* player = scene.PlayerOf(Bot);
    App::PhysicsComponent* crate = scene.Object(Crate)->GetPhysicsComponent();

    // The crate's velocity right after the Player's pre-step of each
    // sub-step (this listener was added after the Player's).
    b2Vec2 launched(0.0f, 0.0f);
    // Registered after the Player's listener, so it reads the velocity the Player has just set in
    // the same pre-step.
    scene.level->GetPhysicsWorld()->AddPreStepListener(
        [&](const ZUtil::TimeStep&) { launched = crate->GetLinearVelocity(); }, 0);

    std::vector<int> actions;
    int liftedFrame = 0, thrownFrame = 0, standing = 0;
    b2Vec2 throwVelocity(0.0f, 0.0f);
    // The loop stops on the first frame the Player lets go of the crate, or after 400 frames.
    for (int frame = 1; frame <= 400 && !thrownFrame; ++frame)
    {
        // Read before the update, so a change in carrying is attributed to this frame.
        const bool carried = player->IsCarrying();
        scene.Update();
        if (ai->WasActionPressed())
            actions.push_back(frame);
        // Counts standing frames only between the pick-up and the throw, and not the frame of an
        // action itself.
        if (actions.size() == 1 && ai->GetHorizontalDirection() == 0 && !ai->WasActionPressed())
            ++standing;
        if (!carried && player->IsCarrying())
            liftedFrame = frame;
        if (carried && !player->IsCarrying())
        {
            thrownFrame = frame;
            throwVelocity = launched;
        }
    }
    ASSERT_EQ(actions.size(), 2u) << "one pick-up and one throw, nothing at the second Pickup";
    EXPECT_EQ(liftedFrame, actions[0] + 1) << "the Player acts on the next sub-step";
    // About 30 frames, half a second of standing after the pick-up.
    EXPECT_NEAR(standing, 30, 1);
    EXPECT_EQ(thrownFrame, actions[1] + 1);
    // The throw's y component is twice its x component, a speed of about 122.47 × √5 ≈ 273.9.
    EXPECT_NEAR(throwVelocity.x, 122.47f, 0.05f);
    EXPECT_NEAR(throwVelocity.y, 244.95f, 0.05f);
}

TEST(AICarryTest, CharactersChangingPlacesLetGoOfTheirCrates)
{
    AIScene scene;
    scene.SetHeroProperty("x", "400");
    // The hero's crate sits 34 units right of the hero at 400, close enough that the single action
    // below lifts it.
    scene.AddCrate(Crate, 400.0f + 16.0f + 2.0f + 16.0f);
    scene.AddCharacter(Bot, 100.0f);
    scene.AddStrip(200, AIScene::InitialLayer, 0.0f, 800.0f, "Right");
    scene.AddTrigger(201, AIScene::InitialLayer, 150.0f, AIScene::CharacterY, 10.0f, 40.0f, "Pickup");
    // The bot's own crate, which it lifts at the Pickup trigger at 150 as in the previous test.
    scene.AddCrate(Crate + 1, 166.0f);
    scene.Load(5);
    // Action is held for exactly one update, so the hero presses once.
    scene.input->action = true;
    scene.Update();
    scene.input->action = false;
    ASSERT_TRUE(scene.player->IsCarrying());

    App::Player* bot = scene.PlayerOf(Bot);
    int frame = 0;
    // Runs until the bot's x passes the hero's, which only the change of places does, with a cap
    // of 400 frames.
    while (scene.Object(Bot)->GetX() < scene.X() && frame++ < 400)
    {
        scene.Update();
        // From frame 41 the bot must be holding its crate until they meet, so the final checks
        // test losing a crate that was really held.
        if (frame > 40)
            ASSERT_TRUE(bot->IsCarrying() || scene.Object(Bot)->GetX() > scene.X()) << frame;
    }
    ASSERT_LT(frame, 400) << "they meet";
    // After changing places, neither character holds a crate.
    EXPECT_FALSE(bot->IsCarrying());
    EXPECT_FALSE(scene.player->IsCarrying());
}
