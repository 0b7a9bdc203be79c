// Standing on the ground: contacts whose normal points down from the object,
// one step of grace when they end, walls and dynamic bodies, saved state.
#include "PhysicsObjectScene.h"
#include "Framework/Physics/GroundTracker.h"
#include "Framework/SaveState/SaveStateManager.h"
#include "Framework/SaveState/SaveStateStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    namespace DB = Fenmoor::DataBuilder;
    using FenmoorTest::ObjectScene;

    // Object ids, used both when adding the objects and when looking up their entities, components
    // and bodies afterwards.
    constexpr uint64_t Player = 1;
    constexpr uint64_t Floor = 2;

    // Puts the box, dynamic and zero-restitution entries ahead of any extra properties a caller
    // passes. Restitution 0 stops a landing crate from bouncing off the ground again.
    DB::Properties Dynamic(DB::Properties more = {})
    {
        more.insert(more.begin(), {{"physics", "Box"}, {"physicsType", "Dynamic"}, {"physicsRestitution", "0"}});
        return more;
    }

    // A level with a floor object (320 x 32, top at y = 0) and a player
    // crate, and a tracker attached to the player.
    struct TrackerScene
    {
        // The crate rests at y = 15.92: both boxes are 0.16 world units
        // smaller than their objects on each side, and Box2D keeps polygons
        // a skin of 0.24 world units apart.
        explicit TrackerScene(DB::Properties floor = {{"physics", "Box"}, {"physicsRestitution", "0"}},
                              bool ignoreDynamic = false, float playerY = 15.92f, DB::Properties player = Dynamic())
        {
            // The floor's centre is 16 below zero and it is 32 tall, so its top edge lies at y =
            // 0.
            scene.AddObject(Floor, 0.0f, -16.0f, 320.0f, 32.0f, std::move(floor));
            scene.AddObject(Player, 0.0f, playerY, 32.0f, 32.0f, std::move(player));
            scene.Load();
            // The tracker is made only after Load, so the level it is given and the player object
            // it attaches to both exist. That is also why it is held by pointer and not as a plain
            // member.
            tracker = std::make_unique<App::GroundTracker>(scene.level.get());
            tracker->Attach(scene.Object(Player), ignoreDynamic);
        }

        ObjectScene scene;
        std::unique_ptr<App::GroundTracker> tracker;
    };
}

// A tracker that is attached to nothing reports no ground, no edges, zero time and zero vectors.
TEST(GroundTrackerTest, NothingIsKnownBeforeTheFirstStep)
{
    ObjectScene scene;
    scene.Load();
    App::GroundTracker tracker(scene.level.get());
    EXPECT_FALSE(tracker.IsOnGround());
    EXPECT_FALSE(tracker.HasLanded());
    EXPECT_FALSE(tracker.HasLeftGround());
    EXPECT_EQ(tracker.GetTimeInState(), 0.0f);
    EXPECT_EQ(tracker.GetGroundNormal(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(tracker.GetLastContactPoint(), b2Vec2(0.0f, 0.0f));
}

TEST(GroundTrackerTest, RestingOnFlatGroundAndLeavingALedgeWithOneStepOfGrace)
{
    // The crate starts at y = 200, about 184 units above its resting height, so the first steps
    // are spent falling.
    TrackerScene t(DB::Properties{{"physics", "Box"}, {"physicsRestitution", "0"}}, false, 200.0f);
    t.scene.Update();
    EXPECT_FALSE(t.tracker->IsOnGround()) << "attached in mid-air: no grace to give";
    EXPECT_FALSE(t.tracker->HasLanded());
    // The loop stops on the first step that reports ground. The landing edge and a time in state
    // of 0 are therefore checked on exactly that step.
    for (int i = 0; i < 120 && !t.tracker->IsOnGround(); ++i)
        t.scene.Update();
    EXPECT_TRUE(t.tracker->IsOnGround());
    EXPECT_TRUE(t.tracker->HasLanded());
    EXPECT_EQ(t.tracker->GetTimeInState(), 0.0f);
    t.scene.Update(30);
    ASSERT_NEAR(t.scene.Object(Player)->GetY(), 15.92f, 0.01f) << "settled";

    // A 0.22 nudge into the floor keeps the contact going after the crate has settled.
    t.scene.Object(Player)->SetPosition(0.0f, 15.7f);
    t.scene.Update(10);
    EXPECT_TRUE(t.tracker->IsOnGround());
    EXPECT_FALSE(t.tracker->HasLanded());
    // The crate landed, then ran 30 more steps and then 10 more, so it has been 40 frames in the
    // on-ground state.
    EXPECT_NEAR(t.tracker->GetTimeInState(), 40.0f * ObjectScene::Frame, 1e-4f) << "on the ground since landing";
    EXPECT_NEAR(t.tracker->GetGroundNormal().x, 0.0f, 1e-5f);
    // The normal points from the crate down into the floor.
    EXPECT_NEAR(t.tracker->GetGroundNormal().y, -1.0f, 1e-5f);
    EXPECT_NEAR(t.tracker->GetLastContactPoint().y, 0.0f, 0.5f) << "world units, on the floor's top";

    // Past the ledge (a teleport leaves a sleeping body asleep, and Box2D
    // keeps the contacts of sleeping bodies).
    t.scene.Object(Player)->SetPosition(1000.0f, 15.92f);
    t.scene.Body(Player)->SetAwake(true);
    // This is the first step with no contact. The ground state is kept for one step of grace, but
    // the normal is already cleared to zero.
    t.scene.Update();
    EXPECT_TRUE(t.tracker->IsOnGround()) << "the first step without ground is forgiven";
    EXPECT_FALSE(t.tracker->HasLeftGround());
    EXPECT_EQ(t.tracker->GetGroundNormal(), b2Vec2(0.0f, 0.0f));
    // On the second step without ground the crate is in the air. HasLeftGround is true on this
    // step only, and the time in state starts again from 0.
    t.scene.Update();
    EXPECT_FALSE(t.tracker->IsOnGround());
    EXPECT_TRUE(t.tracker->HasLeftGround());
    EXPECT_EQ(t.tracker->GetTimeInState(), 0.0f);
    // The left-ground flag is an edge, so it is false again one step later.
    t.scene.Update();
    EXPECT_FALSE(t.tracker->HasLeftGround());
}

TEST(GroundTrackerTest, WhatCountsAsGround)
{
    struct Case
    {
        const char* name;
        DB::Properties floor;
        bool ignoreDynamic;
        // The value IsOnGround is expected to return after five steps with the crate resting on
        // this floor.
        bool ground;
    };
    // The dynamic floors have gravity scale 0 so they do not fall away, and density 1000 so the
    // crate's weight barely moves them. With ignoreDynamic set, only a dynamic floor stops
    // counting; a kinematic floor still counts.
    const Case cases[] = {
        {"static floor", {{"physics", "Box"}}, true, true},
        {"kinematic floor with ignoreDynamic", {{"physics", "Box"}, {"physicsType", "Kinematic"}}, true, true},
        {"dynamic crate with ignoreDynamic", Dynamic({{"physicsGravityScale", "0"}, {"physicsDensity", "1000"}}),
         true, false},
        {"dynamic crate", Dynamic({{"physicsGravityScale", "0"}, {"physicsDensity", "1000"}}), false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TrackerScene t(c.floor, c.ignoreDynamic);
        t.scene.Update(5);
        EXPECT_EQ(t.tracker->IsOnGround(), c.ground);
    }
}

TEST(GroundTrackerTest, AWallIsNeverGround)
{
    ObjectScene scene;
    // A vertical chain at x = 0 that runs far above and below the crate.
    scene.AddShape(1, 7, false, {{0, -320}, {0, 320}});
    // The crate's right side is at -16.5 + 16 = -0.5, just left of the wall. With no gravity it
    // never touches anything below it.
    scene.AddObject(Player, -16.5f, 0.0f, 32.0f, 32.0f, Dynamic({{"physicsGravityScale", "0"}}));
    scene.Load();
    App::GroundTracker tracker(scene.level.get());
    tracker.Attach(scene.Object(Player), false);
    bool touched = false;
    for (int i = 0; i < 30; ++i)
    {
        // The velocity is set again on every step so the crate keeps pressing into the wall
        // instead of stopping after the first contact.
        scene.Component(Player)->SetLinearVelocity(200.0f, 0.0f);
        scene.Update();
        // This records that some contact really touched, so a false IsOnGround cannot simply mean
        // there was no contact at all.
        for (b2ContactEdge* edge = scene.Body(Player)->GetContactList(); edge; edge = edge->next)
            touched = touched || edge->contact->IsTouching();
        EXPECT_FALSE(tracker.IsOnGround());
    }
    EXPECT_TRUE(touched) << "pressed against the wall";
}

TEST(GroundTrackerTest, GroundTurningIntoAWallStopsCounting)
{
    TrackerScene t;
    t.scene.Update(5);
    ASSERT_TRUE(t.tracker->IsOnGround());
    // The floor tips to 70 degrees under the crate, which still touches it.
    t.scene.Component(Floor)->SetTransform(b2Vec2(0.0f, -16.0f), 1.22f);
    // The tilted contact no longer counts, but the first step without ground is forgiven.
    t.scene.Update();
    EXPECT_TRUE(t.tracker->IsOnGround());
    t.scene.Update();
    EXPECT_FALSE(t.tracker->IsOnGround());
    EXPECT_TRUE(t.tracker->HasLeftGround());
}

TEST(GroundTrackerTest, SavedStateComesBack)
{
    TrackerScene t;
    t.scene.Update(5);
    App::SaveStateManager* manager = t.scene.level->GetSaveStateManager();
    App::SaveStateStore* store = t.scene.level->CreateSaveStateStore(1024);
    manager->Save(store, 3);
    // The crate is moved off the floor after the save, so by the time of the load the tracker has
    // gone through leaving the ground.
    t.scene.Object(Player)->SetPosition(1000.0f, 15.92f);
    t.scene.Body(Player)->SetAwake(true);
    t.scene.Update(3);
    ASSERT_FALSE(t.tracker->IsOnGround());
    // Loading brings back the tracker state from the save, when the crate was resting: on the
    // ground, with no edge and with a downward normal.
    manager->Load(store);
    EXPECT_TRUE(t.tracker->IsOnGround());
    EXPECT_FALSE(t.tracker->HasLeftGround());
    EXPECT_NEAR(t.tracker->GetGroundNormal().y, -1.0f, 1e-5f);
}
