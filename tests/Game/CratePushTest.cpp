// Crates a player character walks into, stands on or lands on under real
// Box2D: which give way, how fast, and what they show; and the restrictions
// on picking up, throwing and pushing.
#include "CrateScene.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>

#include <gtest/gtest.h>

#include <cmath>

using FenmoorTest::CrateScene;

namespace
{
    constexpr uint64_t CrateId = 100;

    // The total normal impulse of the last solve of a body's contacts with
    // static bodies (the level's ground).
    float GroundImpulse(b2Body* body)
    {
        float total = 0.0f;
        for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next)
        {
            if (edge->other->GetType() != b2_staticBody || !edge->contact->IsTouching())
                continue;
            const b2Manifold* manifold = edge->contact->GetManifold();
            for (int32_t i = 0; i < manifold->pointCount; ++i)
                total += manifold->points[i].normalImpulse;
        }
        return total;
    }
}

TEST(CratePushTest, APushableCrateGivesWayToTheWalkingCharacterAndShowsPush)
{
    CrateScene scene;
    scene.AddCrate(CrateId, 8.0f, {{"pushable", "1"}});
    scene.Load();
    App::InstanceEntity* crate = scene.Object(CrateId);
    EXPECT_EQ(scene.ShownBy(CrateId), "idle");
    const float start = crate->GetX();
    scene.input->right = true;
    bool pushShown = false;
    for (int frame = 0; frame < 120; ++frame)
    {
        scene.Update();
        pushShown = pushShown || scene.ShownBy(CrateId) == "push";
    }
    // A little under the walking speed: the crate's own friction on the
    // ground slows the pair.
    EXPECT_NEAR(crate->GetX() - start, 297.0f, 2.0f);
    EXPECT_TRUE(pushShown);
    EXPECT_EQ(scene.ShownBy(CrateId), "push");
    const float x = crate->GetX();
    scene.Update(60);
    EXPECT_NEAR(crate->GetX() - x, 154.4f, 1.0f) << "units in the next second";
    EXPECT_TRUE(scene.hero->IsAlive());

    scene.input->right = false;
    scene.Update(30);
    EXPECT_EQ(scene.ShownBy(CrateId), "idle") << "back once no longer pushed";
}

TEST(CratePushTest, CratesThatMayNotBePushedStandFirm)
{
    struct Row
    {
        const char* what;
        const char* pushable;
        bool jump;
    };
    const Row rows[] = {
        {"not pushable", "0", false},
        {"pushable, hit in the air", "1", true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        CrateScene scene;
        scene.AddCrate(CrateId, 8.0f, {{"pushable", row.pushable}, {"grabbable", "1"}});
        scene.Load();
        App::InstanceEntity* crate = scene.Object(CrateId);
        const float start = crate->GetX();
        scene.input->right = true;
        scene.input->up = row.jump;
        scene.Update();
        scene.input->up = false;
        bool touched = false;
        // In the air (or on the ground, for the first row) against its side.
        for (int frame = 0; frame < 60 && (!row.jump || scene.Height() > 0.5f); ++frame)
        {
            scene.Update();
            touched = touched || scene.X() + 16.0f > crate->GetX() - 16.0f - 0.5f;
            EXPECT_NEAR(crate->GetX(), start, 0.01f) << "frame " << frame;
        }
        EXPECT_TRUE(touched);
    }
}

TEST(CratePushTest, ACharacterStandingOnACrateDoesNotPressItDown)
{
    CrateScene scene;
    scene.AddCrate(CrateId, 8.0f, {{"pushable", "1"}, {"grabbable", "1"}});
    scene.Load();
    const float crateX = scene.Object(CrateId)->GetX();
    scene.hero->SetPosition(crateX, 100.0f + 32.0f + 16.0f + 0.5f);
    scene.Update(30);
    ASSERT_NEAR(scene.Height(), 32.0f, 0.5f) << "standing on the crate";
    // Its own weight: 9.70 x 500 / 16 per second, per 1/60 s step; the
    // character's weight would double it.
    EXPECT_NEAR(GroundImpulse(scene.Body(CrateId)), 5.05f, 0.05f);
    EXPECT_NEAR(scene.Object(CrateId)->GetX(), crateX, 0.01f);
}

TEST(CratePushTest, EachCrateRestrictionKillsAtItsMomentOnly)
{
    enum Act
    {
        Stand,
        TurnLeft,
        // Picks the crate up, then presses again facing right.
        PickUpThenThrow,
        // Picks the crate up, turns left, presses again.
        PickUpThenThrowLeft,
        WalkIntoCrate,
        CarryAndWalkRight,
        CarryAndWalkLeft,
        CarryAndJump,
        CarryAndJumpRight,
        CarryAndJumpLeft,
        JumpEmptyHanded,
    };
    struct Row
    {
        const char* flag;
        Act act;
        bool pushable;
        // The act's step at which the character dies; 0 never.
        int dies;
    };
    // Steps: 1 the first frame on the ground (or the first press), 2 the
    // second press or the turn, 3 the move that follows.
    const Row rows[] = {
        {"noPickupRight", Stand, false, 1},
        {"noPickupLeft", Stand, false, 0},
        {"noPickupLeft", TurnLeft, false, 2},
        {"noThrowRight", PickUpThenThrow, false, 2},
        {"noThrowLeft", PickUpThenThrow, false, 0},
        {"noThrowLeft", PickUpThenThrowLeft, false, 3},
        {"noPushing", WalkIntoCrate, true, 3},
        {"noPushing", WalkIntoCrate, false, 0},
        {"noWalkRightWhileCarrying", CarryAndWalkRight, false, 3},
        {"noWalkRightWhileCarrying", WalkIntoCrate, false, 0},
        {"noWalkLeftWhileCarrying", CarryAndWalkLeft, false, 3},
        {"noWalkLeftWhileCarrying", CarryAndWalkRight, false, 0},
        {"noJumpWhileCarrying", CarryAndJump, false, 3},
        {"noJumpWhileCarrying", JumpEmptyHanded, false, 0},
        {"noJumpUnlessCarrying", CarryAndJump, false, 0},
        {"noJumpUnlessCarrying", JumpEmptyHanded, false, 3},
        {"noJumpRightWhileCarrying", CarryAndJumpRight, false, 3},
        {"noJumpRightWhileCarrying", CarryAndJumpLeft, false, 0},
        {"noJumpLeftWhileCarrying", CarryAndJumpLeft, false, 3},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.flag << " act " << row.act);
        CrateScene scene;
        scene.AddCrate(CrateId, 4.0f, {{"grabbable", "1"}, {"pushable", row.pushable ? "1" : "0"}});
        scene.Restrict({{row.flag, "1"}});
        scene.Load(0);
        int died = 0;
        auto stepDone = [&](int step) {
            if (died == 0 && !scene.hero->IsAlive())
                died = step;
        };
        // Step 1: settling, or the pick-up.
        scene.Update(30);
        if (row.act == PickUpThenThrow || row.act == PickUpThenThrowLeft || row.act >= CarryAndWalkRight)
        {
            if (row.act != JumpEmptyHanded)
            {
                scene.Press();
                scene.Update(15);
            }
        }
        stepDone(1);
        // Step 2: a turn or a throw facing right.
        if (row.act == TurnLeft || row.act == PickUpThenThrowLeft)
        {
            scene.input->left = true;
            scene.Update();
            scene.input->left = false;
            scene.Update(5);
        }
        if (row.act == PickUpThenThrow)
            scene.Press();
        stepDone(2);
        // Step 3: the move.
        if (row.act == PickUpThenThrowLeft)
            scene.Press();
        scene.input->right = row.act == WalkIntoCrate || row.act == CarryAndWalkRight || row.act == CarryAndJumpRight;
        scene.input->left = row.act == CarryAndWalkLeft || row.act == CarryAndJumpLeft;
        const bool jumps = row.act == CarryAndJump || row.act == JumpEmptyHanded || row.act == CarryAndJumpRight ||
                           row.act == CarryAndJumpLeft;
        if (jumps)
        {
            // Up first, the direction only once in the air.
            const bool right = scene.input->right, left = scene.input->left;
            scene.input->right = scene.input->left = false;
            scene.input->up = true;
            scene.Update();
            scene.input->up = false;
            scene.input->right = right;
            scene.input->left = left;
        }
        scene.Update(20);
        stepDone(3);
        EXPECT_EQ(died, row.dies);
        if (died != 0)
        {
            EXPECT_FALSE(scene.player->IsCarrying()) << "death lets go of the crate";
        }
    }
}
