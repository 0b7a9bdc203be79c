// Deadly objects, killable enemies and explosions at death under real
// Box2D: kills after the sub-step, the first contact step cancelled,
// stomps against the vulnerable line, hits limited by the invulnerable time
// of physics, and the effect shown only for deaths in view.
#include "GeneralBehaviourScene.h"

#include "Framework/Behaviours/DeadlyBehaviour.h"
#include "Framework/Behaviours/ExplodeOnDeathBehaviour.h"
#include "Framework/Behaviours/KillableEnemyBehaviour.h"
#include "Framework/Behaviours/SpawnChildObjectBehaviour.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Framework/Physics/PhysicsContact.h"
#include "Framework/SaveState/SaveStateManager.h"
#include "Game/Behaviours/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace DB = Fenmoor::DataBuilder;
using GeneralTest::Behaviour;
using GeneralTest::Body;
using GeneralTest::Scene;

namespace
{
    constexpr uint64_t Victim = 100;

    // The first frame at which the box (falling onto a 20-high block on the
    // ground) stands still, and its height after two seconds.
    struct Landing
    {
        int stillFrame = -1;
        float restY = 0.0f;
    };

    Landing DropOntoBlock(bool collideOthers)
    {
        Scene scene;
        scene.AddObject(1, 0, 0.0f, 10.0f, 40.0f, 20.0f, Body("Static"),
                        {Behaviour(2, "DeadlyBehaviour", {{"collideOthers", collideOthers ? "1" : "0"}})});
        scene.AddObject(3, 0, 0.0f, 60.0f, 10.0f, 10.0f, Body("Dynamic"));
        scene.Load();
        Landing landing;
        for (int frame = 0; frame < 120; ++frame)
        {
            scene.Update();
            if (landing.stillFrame < 0 && frame > 2 &&
                std::abs(scene.Object(3)->GetPhysicsComponent()->GetLinearVelocity().y) < 1.0f)
                landing.stillFrame = frame;
        }
        landing.restY = scene.Object(3)->GetY();
        return landing;
    }
}

TEST(DeadlyBehaviourTest, WithoutCollidingOthersTheFirstContactStepIsNotSolvedThenTheBoxRests)
{
    const Landing normal = DropOntoBlock(true);
    const Landing passing = DropOntoBlock(false);
    ASSERT_GE(normal.stillFrame, 0);
    EXPECT_EQ(passing.stillFrame, normal.stillFrame + 1);
    EXPECT_NEAR(normal.restY, 25.0f, 0.5f);
    EXPECT_NEAR(passing.restY, normal.restY, 0.5f);
}

TEST(DeadlyBehaviourTest, KillsVictimsOfItsClassesAfterTheSubStepAndMayDieWithTheFirst)
{
    struct Case
    {
        bool suicide;
        int kills;
    };
    for (const Case& c : {Case{false, 2}, Case{true, 1}})
    {
        SCOPED_TRACE(c.suicide);
        Scene scene;
        scene.AddClass(Victim);
        scene.AddObject(1, 0, 0.0f, 5.0f, 100.0f, 10.0f, Body("Static"),
                        {Behaviour(2, "DeadlyBehaviour",
                                   {{"killClasses", "100"}, {"suicideOnKill", c.suicide ? "1" : "0"}})});
        // One falls at once, the other a second later; a third of no kill
        // class only passes its first contact step.
        scene.AddObject(3, Victim, -20.0f, 40.0f, 10.0f, 10.0f, Body("Dynamic"), {Behaviour(4, "TestKillable")});
        scene.AddObject(5, Victim, 20.0f, 400.0f, 10.0f, 10.0f, Body("Dynamic"), {Behaviour(6, "TestKillable")});
        scene.AddObject(7, 0, 40.0f, 40.0f, 10.0f, 10.0f, Body("Dynamic"));
        scene.Load();
        scene.Update(150);
        App::InstanceEntity* deadly = scene.Object(1);
        const auto& first = scene.Find<GeneralTest::TestKillable>(3)->log;
        ASSERT_EQ(first.calls.size(), 1u);
        EXPECT_EQ(first.calls[0].second, deadly);
        EXPECT_FALSE(scene.Object(3)->IsAlive());
        EXPECT_EQ(scene.Find<GeneralTest::TestKillable>(5)->log.calls.size(), c.kills == 2 ? 1u : 0u);
        EXPECT_EQ(deadly->IsAlive(), !c.suicide);
        // The other box rests on the deadly block while it lives; a dead
        // block has no body.
        EXPECT_TRUE(scene.Object(7)->IsAlive());
        EXPECT_NEAR(scene.Object(7)->GetY(), c.suicide ? 5.0f : 15.0f, 0.5f);
    }
}

namespace
{
    constexpr uint64_t Affector = 200;

    // An enemy block (40 x 20 at y 10 on the ground) and an affector box.
    struct EnemyScene : Scene
    {
        explicit EnemyScene(DB::Properties properties, float boxX = 0.0f, float boxY = 40.0f)
        {
            AddClass(Affector);
            AddObject(1, 0, 0.0f, 10.0f, 40.0f, 20.0f, Body("Static"),
                      {Behaviour(2, "KillableEnemyBehaviour", std::move(properties))});
            AddObject(3, Affector, boxX, boxY, 10.0f, 10.0f, Body("Dynamic"), {Behaviour(4, "TestAffector")});
            Load();
            enemy = Find<App::KillableEnemyBehaviour>(1);
            affector = Find<GeneralTest::TestAffector>(3);
        }

        App::KillableEnemyBehaviour* enemy = nullptr;
        GeneralTest::TestAffector* affector = nullptr;
    };
}

TEST(KillableEnemyBehaviourTest, AnAffectorStandingOnItHitsItOncePerInvulnerableTimeUntilItDies)
{
    EnemyScene scene(
        {{"affectors", "200"}, {"hitPoints", "3"}, {"onHitInvulnerableTime", "0.5"}, {"vulnerableSize", "0.25"}});
    std::vector<int> hitFrames;
    int deadFrame = -1;
    int32_t hitPoints = scene.enemy->GetHitPoints();
    for (int frame = 0; frame < 150; ++frame)
    {
        scene.Update();
        if (scene.enemy->GetHitPoints() < hitPoints)
            hitFrames.push_back(frame);
        hitPoints = scene.enemy->GetHitPoints();
        if (deadFrame < 0 && !scene.Object(1)->IsAlive())
            deadFrame = frame;
    }
    ASSERT_EQ(hitFrames.size(), 3u);
    // One sub-step a frame: the hits lie 0.5 s of physics time apart.
    EXPECT_EQ(hitFrames[1] - hitFrames[0], 30);
    EXPECT_EQ(hitFrames[2] - hitFrames[0], 60);
    EXPECT_EQ(deadFrame, hitFrames[2]);
    EXPECT_EQ(scene.affector->log.Count("hurt"), 0);
    EXPECT_GE(scene.affector->log.Count("hit"), 61);
    // The dead enemy lost its body: the box fell to the ground.
    EXPECT_NEAR(scene.Object(3)->GetY(), 5.0f, 0.5f);
}

TEST(KillableEnemyBehaviourTest, TheVulnerableLineSplitsStompsFromSideContacts)
{
    struct Case
    {
        const char* name;
        float vulnerableSize;
        float boxX, boxY;
        bool hurt;
        bool killed;
    };
    const Case cases[] = {
        {"stomp on the top", 0.25f, 0.0f, 40.0f, false, true},
        // The box meets the side below the top: hurt, the enemy lives.
        {"side contact", 0.25f, -60.0f, 12.0f, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EnemyScene scene({{"affectors", "200"}, {"vulnerableSize", std::to_string(c.vulnerableSize)},
                          {"onHitInvulnerableTime", "10"}},
                         c.boxX, c.boxY);
        if (c.boxX < 0.0f)
            scene.Object(3)->GetPhysicsComponent()->SetLinearVelocity(b2Vec2(200.0f, 0.0f));
        scene.Update(40);
        EXPECT_EQ(scene.affector->log.Count("hurt") > 0, c.hurt);
        EXPECT_EQ(!scene.Object(1)->IsAlive(), c.killed);
    }

    // A point exactly on the line counts as above it. A circle without
    // gravity, its centre at the line's height (half-way down the enemy's
    // box: y 10), meets the enemy's side at one point of exactly that
    // height.
    GeneralTest::Scene exact;
    exact.AddClass(Affector);
    exact.AddObject(1, 0, 0.0f, 10.0f, 40.0f, 20.0f, Body("Static"),
                    {Behaviour(2, "KillableEnemyBehaviour", {{"affectors", "200"}, {"vulnerableSize", "0.5"}})});
    exact.AddObject(3, Affector, -40.0f, 10.0f, 10.0f, 10.0f,
                    {{"physics", "Circle"},
                     {"physicsType", "Dynamic"},
                     {"physicsGravityScale", "0"},
                     {"physicsRestitution", "0"},
                     {"physicsRotationFixed", "1"},
                     {"physicsAllowSleep", "0"}},
                    {Behaviour(4, "TestAffector")});
    exact.Load();
    exact.Object(3)->GetPhysicsComponent()->SetLinearVelocity(b2Vec2(100.0f, 0.0f));
    std::vector<float> pointYs;
    exact.level->GetPhysicsWorld()->AddPreSolveCallback(exact.Object(3), [&pointYs](App::PhysicsContact* contact) {
        for (int32_t i = 0; i < contact->GetPointCount(); ++i)
            pointYs.push_back(contact->GetPoint(i).y);
    });
    exact.Update(30);
    ASSERT_FALSE(pointYs.empty()) << "the circle reached the enemy";
    EXPECT_EQ(pointYs.front(), 10.0f);
    EXPECT_EQ(exact.Find<App::KillableEnemyBehaviour>(1)->GetVulnerableLine(), 10.0f);
    EXPECT_EQ(exact.Find<GeneralTest::TestAffector>(3)->log.Count("hurt"), 0);
    EXPECT_FALSE(exact.Object(1)->IsAlive()) << "stomped";

    // A quarter down a box from -10 to 10 at y 100: world y 105.
    EnemyScene high({{"vulnerableSize", "0.25"}}, 200.0f, 10.0f);
    high.Object(1)->SetPosition(0.0f, 100.0f);
    high.Update();
    EXPECT_NEAR(high.enemy->GetVulnerableLine(), 105.0f, 1e-3f);
}

TEST(KillableEnemyBehaviourTest, IgnoringAffectorsLetsThemThroughAndBulletsAndTheSavedStateCount)
{
    EnemyScene scene({{"affectors", "200"}, {"physicsIgnoreAffectors", "1"}, {"hitPoints", "50"},
                      {"onHitInvulnerableTime", "0.1"}, {"vulnerableSize", "0.5"}});
    scene.Update(60);
    // Through the enemy to the ground, hit on the way.
    EXPECT_NEAR(scene.Object(3)->GetY(), 5.0f, 0.5f);
    EXPECT_LT(scene.enemy->GetHitPoints(), 50);

    EnemyScene idle({{"hitPoints", "2"}, {"onHitInvulnerableTime", "0.5"}}, 300.0f, 5.0f);
    App::SaveStateStore* store = idle.Save();
    idle.enemy->OnPlayerBulletHit(nullptr);
    EXPECT_EQ(idle.enemy->GetHitPoints(), 1);
    idle.enemy->OnPlayerBulletHit(nullptr);
    EXPECT_FALSE(idle.Object(1)->IsAlive());
    idle.level->GetSaveStateManager()->Load(store);
    EXPECT_EQ(idle.enemy->GetHitPoints(), 2);
    EXPECT_FLOAT_EQ(idle.enemy->GetTimeSinceHit(), 0.5f);
    EXPECT_TRUE(idle.Object(1)->IsAlive());
}

TEST(ExplodeOnDeathBehaviourTest, DeathsInViewMoveTheSharedEffectAboveTheObjectAndShowIt)
{
    // Without a camera a layer sees the empty rectangle at the origin:
    // objects over the origin (or touching it) are in view.
    Scene scene(false);
    scene.AddClass(300, {}, 5);
    const DB::Properties effect = {{"effect", "300"}};
    scene.AddObject(1, 0, 0.0f, 0.0f, 10.0f, 10.0f, {{"z", "3"}}, {Behaviour(2, "ExplodeOnDeathBehaviour", effect)});
    scene.AddObject(3, 0, 500.0f, 500.0f, 10.0f, 10.0f, {}, {Behaviour(4, "ExplodeOnDeathBehaviour", effect)});
    scene.AddObject(5, 0, -5.0f, 5.0f, 10.0f, 10.0f, {{"z", "8"}}, {Behaviour(6, "ExplodeOnDeathBehaviour", effect)});
    scene.AddObject(7, 0, 0.0f, 0.0f, 10.0f, 10.0f, {}, {Behaviour(8, "ExplodeOnDeathBehaviour")});
    scene.Load();
    App::InstanceEntity* shown = scene.Find<App::ExplodeOnDeathBehaviour>(1)->GetEffect();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(scene.Find<App::ExplodeOnDeathBehaviour>(3)->GetEffect(), shown);
    EXPECT_EQ(scene.Find<App::ExplodeOnDeathBehaviour>(7)->GetEffect(), nullptr);
    EXPECT_FALSE(shown->IsVisible());

    scene.Object(3)->SetAlive(false);
    EXPECT_FALSE(shown->IsVisible());
    EXPECT_NE(shown->GetPosition(), b2Vec2(500.0f, 500.0f));

    scene.Object(1)->SetAlive(false);
    EXPECT_TRUE(shown->IsVisible());
    EXPECT_EQ(shown->GetPosition(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(shown->GetZ(), 4);

    // Bounds touching the view's corner count; the same effect jumps there.
    scene.Object(5)->SetAlive(false);
    EXPECT_EQ(shown->GetPosition(), b2Vec2(-5.0f, 5.0f));
    EXPECT_EQ(shown->GetZ(), 9);
    scene.Object(7)->SetAlive(false);
    EXPECT_EQ(shown->GetPosition(), b2Vec2(-5.0f, 5.0f));
}

// One above the highest z is the highest z: the effect stays at the top of
// the order instead of wrapping round to the bottom.
TEST(ExplodeOnDeathBehaviourTest, AnObjectAtTheHighestZExplodesAtThatZ)
{
    Scene scene(false);
    scene.AddClass(300, {}, 5);
    scene.AddObject(1, 0, 0.0f, 0.0f, 10.0f, 10.0f, {{"z", "2147483647"}},
                    {Behaviour(2, "ExplodeOnDeathBehaviour", {{"effect", "300"}})});
    scene.Load();
    App::InstanceEntity* effect = scene.Find<App::ExplodeOnDeathBehaviour>(1)->GetEffect();
    ASSERT_NE(effect, nullptr);
    scene.Object(1)->SetAlive(false);
    EXPECT_TRUE(effect->IsVisible());
    EXPECT_EQ(effect->GetZ(), 2147483647);
}

namespace
{
    // A killable that lets the player character die as it does in the game.
    class PlayerKillable : public GeneralTest::Recorder<App::IKillable>
    {
    public:
        using Recorder::Recorder;
        void Kill(App::InstanceEntity* killer) override
        {
            log.calls.emplace_back("kill", killer);
            if (auto* player = GetOwner()->FindComponent<App::Player>())
                player->Die();
        }
    };
}

TEST(DeadlyBehaviourTest, SpikesKillAPlayerWhoseHatDiesWithItAndExplodes)
{
    Scene scene(false);
    App::BehaviourComponentRegistry::Get().Register(
        "PlayerKillable", App::CreateBehaviourComponentFactory<App::InstanceEntity, PlayerKillable>());
    constexpr uint64_t Hero = 500, Hat = 501, Puff = 502;
    scene.AddClass(Hero);
    // A tall hat, so that it is in view (the empty rectangle at the origin
    // without a camera) when it dies.
    scene.AddClass(Hat, {{"width", "8"}, {"height", "40"}}, 0,
                   {Behaviour(60, "ExplodeOnDeathBehaviour", {{"effect", "502"}})});
    scene.AddClass(Puff, {}, 5);
    scene.AddObject(1, 0, 0.0f, -35.0f, 200.0f, 10.0f, Body("Static"),
                    {Behaviour(2, "DeadlyBehaviour", {{"killClasses", "500"}})});
    scene.AddObject(3, Hero, 0.0f, 40.0f, 32.0f, 32.0f, Body("Dynamic"),
                    {Behaviour(4, "Player", {{"jumpHeight", "100"}, {"maxJumpWidth", "200"}}),
                     Behaviour(5, "PlayerKillable"),
                     Behaviour(6, "SpawnChildObjectBehaviour",
                               {{"childClass", "501"}, {"yOffset", "18"}, {"followAlive", "1"}})});
    scene.Load();
    App::InstanceEntity* hero = scene.Object(3);
    App::InstanceEntity* hat = hero->FindComponent<App::SpawnChildObjectBehaviour>()->GetChild();
    ASSERT_NE(hat, nullptr);
    App::InstanceEntity* puff = hat->FindComponent<App::ExplodeOnDeathBehaviour>()->GetEffect();
    ASSERT_NE(puff, nullptr);
    EXPECT_FALSE(puff->IsVisible());

    int diedAt = -1;
    for (int frame = 0; frame < 60 && diedAt < 0; ++frame)
    {
        scene.Update();
        EXPECT_NEAR(hat->GetX(), hero->GetX(), 1e-4f);
        if (!hero->IsAlive())
            diedAt = frame;
    }
    ASSERT_GE(diedAt, 0);
    EXPECT_EQ(scene.Find<PlayerKillable>(3)->log.calls.size(), 1u);
    // The hat died in the same frame, after the character, and the puff
    // shows where it was.
    EXPECT_FALSE(hat->IsAlive());
    EXPECT_TRUE(puff->IsVisible());
    EXPECT_EQ(puff->GetPosition(), hat->GetPosition());
    EXPECT_EQ(puff->GetZ(), hat->GetZ() + 1);
}
