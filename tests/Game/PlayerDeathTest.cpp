// How the player character dies by itself: crushed by a contact, landing
// too hard, falling out of the bottom of the level; and what a dead
// character looks like.
#include "GameplayScene.h"

#include "Framework/Physics/LevelPhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_world_callbacks.h>

#include <gtest/gtest.h>

#include <string>

using FenmoorTest::PlayerScene;

namespace
{
    // The character's real contact with the ground, post-solved once more
    // outside the step with a made-up impulse at its first point.
    void PressOnce(PlayerScene& scene, float impulse)
    {
        b2ContactEdge* edge = scene.hero->GetPhysicsComponent()->GetBody()->GetContactList();
        ASSERT_NE(edge, nullptr) << "standing on the ground";
        b2ContactImpulse record{};
        record.count = 1;
        record.normalImpulses[0] = impulse;
        scene.level->GetPhysicsWorld()->PostSolve(edge->contact, &record);
    }
}

TEST(PlayerDeathTest, AContactPressingHarderThanFiveHundredKillsAfterTheSubStep)
{
    struct Row
    {
        float impulse;
        bool dies;
    };
    for (const Row row : {Row{500.0f, false}, Row{500.01f, true}, Row{5000.0f, true}})
    {
        SCOPED_TRACE(row.impulse);
        PlayerScene scene;
        scene.Load();
        PressOnce(scene, row.impulse);
        EXPECT_TRUE(scene.hero->IsAlive()) << "nothing changes inside the contact callback";
        scene.Update();
        EXPECT_EQ(scene.hero->IsAlive(), !row.dies);
    }
}

TEST(PlayerDeathTest, ALandingFromSixHundredIsSurvivedAndFromSevenHundredCrushes)
{
    // Landing impulses grow with the height fallen: about 470 from 600 and
    // 505 from 700.
    for (const auto& [height, dies] : {std::pair{100.0f, false}, {600.0f, false}, {700.0f, true}})
    {
        SCOPED_TRACE(height);
        PlayerScene scene;
        scene.SetHeroProperty("y", std::to_string(PlayerScene::GroundY + 16.0f + height));
        scene.Load(0);
        scene.Update(240);
        EXPECT_NEAR(scene.Height(), 0.0f, 0.5f) << "landed";
        EXPECT_EQ(scene.hero->IsAlive(), !dies);
    }
}

TEST(PlayerDeathTest, TheBottomOfTheLevelIsYZero)
{
    // Held in the air at that height: no gravity, nothing below.
    for (const auto& [y, dies] : {std::pair{0.0f, true}, {0.001f, false}, {-50.0f, true}})
    {
        SCOPED_TRACE(y);
        PlayerScene scene;
        scene.SetHeroProperty("y", std::to_string(y));
        scene.sketch.instances.front().object.properties.push_back({"physicsGravityScale", "0"});
        scene.Load(0);
        scene.Update(3);
        EXPECT_NEAR(scene.hero->GetY(), y, 1e-6f);
        EXPECT_EQ(scene.hero->IsAlive(), !dies);
    }
}

TEST(PlayerDeathTest, ADeadCharacterFreezesVanishesAndNoLongerObeysItsInput)
{
    PlayerScene scene;
    scene.SetHeroProperty("y", std::to_string(PlayerScene::GroundY + 16.0f + 50.0f));
    scene.Load(0);
    scene.Update(5);
    scene.player->Die();
    const b2Vec2 where = scene.hero->GetPosition();
    scene.input->right = true;
    scene.input->up = true;
    scene.Update(30);
    EXPECT_FALSE(scene.hero->GetPhysicsComponent()->GetBody()->IsEnabled()) << "its body is off";
    EXPECT_EQ(scene.hero->GetPosition(), where) << "it stays where it died, in mid-air";
    EXPECT_TRUE(scene.hero->IsEffectivelyPaused(true)) << "its sprite is not drawn";
}
