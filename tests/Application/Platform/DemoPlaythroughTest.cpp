// The demo's first level played from the keyboard: window key events through
// the frame loop into the running game, which advances in fixed 1/60 s steps,
// and the player character's position read back from the level.
#include "DataBuilder/DemoLevel.h"
#include "GLTestContext.h"
#include "GameRig.h"
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Behaviours/CollectibleObjectGroupBehaviour.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Game/Behaviours/Player.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Entities/SampleEntity.h"
#include "Framework/Assets/SampleCache.h"
#include "Framework/FrameworkHooks.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Platform/FrameLoop.h"
#include "ZEngine/Application.h"
#include "ZUtil/TimeStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace
{
    namespace DB = Fenmoor::DataBuilder;

    // The character is 32 x 32: its centre stands 16 above what it is on.
    constexpr float Half = 16.0f;
    constexpr float Floor = 32.0f;

    class DemoPlaythrough : public testing::Test
    {
    protected:
        void SetUp() override
        {
            FENMOOR_REQUIRE_DISPLAY();
            m_Rig = std::make_unique<GameTest::GameRig>();
            m_Loop = std::make_unique<Fenmoor::Platform::FrameLoop>(m_Rig->Session(), 20, false);
            // Another test's window on the same display may hold the focus.
            sf::Event focus;
            focus.type = sf::Event::GainedFocus;
            m_Loop->HandleEvent(focus);
            Frames(30);
            ASSERT_NE(Hero(), nullptr) << "the demo's first level has its player character";
        }

        void TearDown() override
        {
            m_Loop.reset();
            m_Rig.reset();
        }

        App::InstanceEntity* Hero() const
        {
            App::ProjectRuntime* project = App::GetRunningProject();
            App::LevelRuntime* level = project ? project->GetCurrentLevel() : nullptr;
            return level ? level->FindEntity<App::InstanceEntity>(App::EntityId::FromValue(DB::DemoHeroId)) : nullptr;
        }

        void Key(sf::Event::EventType type, sf::Keyboard::Key code)
        {
            sf::Event event;
            event.type = type;
            event.key = {code, false, false, false, false};
            m_Loop->HandleEvent(event);
        }
        void Press(sf::Keyboard::Key code) { Key(sf::Event::KeyPressed, code); }
        void Release(sf::Keyboard::Key code) { Key(sf::Event::KeyReleased, code); }

        void Frames(int count)
        {
            const float delta = 1.0f / 60.0f;
            for (int i = 0; i < count; ++i)
                m_Rig->App().Update(ZUtil::TimeStep(delta, 1, delta, 1.0f));
        }

        // Frames until done says so; false when it never did within limit.
        bool FramesUntil(const std::function<bool()>& done, int limit = 600)
        {
            for (int i = 0; i < limit; ++i)
            {
                if (done())
                    return true;
                Frames(1);
            }
            return done();
        }

        std::string LevelName() const
        {
            App::ProjectRuntime* project = App::GetRunningProject();
            App::LevelRuntime* level = project ? project->GetCurrentLevel() : nullptr;
            return level ? level->GetMainLayout()->GetProperties()->GetString("name", "") : std::string();
        }

        // One frame with the key down, then up.
        void Tap(sf::Keyboard::Key code)
        {
            Press(code);
            Frames(1);
            Release(code);
        }

        // Walks right (D held) until the character is at least at x; where
        // it is stuck against something, it lets go, jumps straight up and
        // steers right again from the top of the jump (pressing into a wall
        // on the way up would hold it there). False when it never gets to x
        // within limit tries.
        bool ClimbRightTo(float x, int limit = 100)
        {
            Press(sf::Keyboard::D);
            float before = X();
            for (int tries = 0; tries < limit; ++tries)
            {
                if (X() >= x)
                    return true;
                Frames(4);
                if (X() - before < 1.0f)
                {
                    Release(sf::Keyboard::D);
                    Frames(10);
                    Tap(sf::Keyboard::W);
                    float last = Bottom();
                    for (int rising = 0; rising < 60; ++rising)
                    {
                        Frames(1);
                        if (Bottom() <= last)
                            break;
                        last = Bottom();
                    }
                    Press(sf::Keyboard::D);
                }
                before = X();
            }
            return X() >= x;
        }

        // Walks right (D held) over the step and the low wall, as the first
        // level is meant to be crossed, pushes the crate to the high wall,
        // climbs over it from the crate and goes on off the right edge.
        void CrossTheFirstLevel()
        {
            Press(sf::Keyboard::D);
            ASSERT_TRUE(FramesUntil([&] { return X() >= DB::DemoStep.left - 70.0f; }));
            Tap(sf::Keyboard::W);
            ASSERT_TRUE(FramesUntil([&] { return X() >= DB::DemoStep.right - 20.0f; }, 120));
            Tap(sf::Keyboard::W);
            ASSERT_TRUE(FramesUntil([&] { return X() >= DB::DemoWall.right + Half; }, 120));
            ASSERT_TRUE(ClimbRightTo(650.0f)) << "x " << X();
            Release(sf::Keyboard::D);
            const App::InstanceEntity* crate =
                App::GetRunningProject()->GetCurrentLevel()->FindEntity<App::InstanceEntity>(
                    App::EntityId::FromValue(DB::DemoPushCrateId));
            ASSERT_NE(crate, nullptr);
            EXPECT_NEAR(crate->GetX() + Half, DB::DemoHighWall.left, 1.0f) << "pushed to the high wall";
            ASSERT_TRUE(FramesUntil([&] { return LevelName() == "Night"; }, 100));
            Frames(20);
        }

        App::InstanceEntity* Object(uint64_t id) const
        {
            App::LevelRuntime* level = App::GetRunningProject()->GetCurrentLevel();
            return level ? level->FindEntity<App::InstanceEntity>(App::EntityId::FromValue(id)) : nullptr;
        }

        // The first object of the class in the current level; null when none.
        App::InstanceEntity* OfClass(uint64_t classId) const
        {
            for (App::InstanceEntity* instance : App::GetRunningProject()->GetCurrentLevel()->GetInstancesInCreationOrder())
                if (instance->GetClassEntity() && instance->GetClassEntity()->GetId().GetValue() == classId)
                    return instance;
            return nullptr;
        }

        // Notes the names of the behaviours the current level's objects and
        // main layout carry.
        void Meet()
        {
            App::LevelRuntime* level = App::GetRunningProject()->GetCurrentLevel();
            const auto note = [&](const App::SharedBehaviourData* data) {
                if (data)
                    m_Met.insert(data->GetBehaviourName());
            };
            for (App::InstanceEntity* instance : level->GetInstancesInCreationOrder())
                for (App::ComponentBase* component : instance->GetComponents())
                    if (auto* behaviour = dynamic_cast<App::BehaviourComponent<App::InstanceEntity>*>(component))
                        note(behaviour->GetBehaviourData());
            for (App::ComponentBase* component : level->GetMainLayout()->GetComponents())
                if (auto* behaviour = dynamic_cast<App::BehaviourComponent<App::LevelLayoutEntity>*>(component))
                    note(behaviour->GetBehaviourData());
        }

        float X() { return Hero()->GetX(); }
        // The height of the character's bottom.
        float Bottom() { return Hero()->GetY() - Half; }

        std::set<std::string> m_Met;
        std::unique_ptr<GameTest::GameRig> m_Rig;
        std::unique_ptr<Fenmoor::Platform::FrameLoop> m_Loop;
    };
}

TEST_F(DemoPlaythrough, ThePlayerWalksRightJumpsOntoTheStepAndOverTheLowWall)
{
    EXPECT_NEAR(X(), DB::DemoHeroStartX, 0.5f);
    EXPECT_NEAR(Bottom(), Floor, 0.5f) << "settled on the floor";

    Press(sf::Keyboard::D);
    ASSERT_TRUE(FramesUntil([&] { return X() >= DB::DemoStep.left - 70.0f; }));
    EXPECT_NEAR(Bottom(), Floor, 0.5f) << "walking, not yet jumping";

    // One jump lands the character on the step's top.
    Press(sf::Keyboard::W);
    Frames(1);
    Release(sf::Keyboard::W);
    const auto onStep = [&] {
        return X() > DB::DemoStep.left && X() < DB::DemoStep.right && std::abs(Bottom() - DB::DemoStep.top) < 0.5f;
    };
    ASSERT_TRUE(FramesUntil(onStep, 120)) << "x " << X() << ", bottom " << Bottom();

    // From the step's right end, a second jump clears the wall.
    ASSERT_TRUE(FramesUntil([&] { return X() >= DB::DemoStep.right - 20.0f; }, 120));
    ASSERT_TRUE(onStep()) << "still on the step: x " << X() << ", bottom " << Bottom();
    Press(sf::Keyboard::W);
    Frames(1);
    Release(sf::Keyboard::W);
    float lowestOverWall = 1e9f;
    const auto landedPastWall = [&] {
        if (X() + Half > DB::DemoWall.left && X() - Half < DB::DemoWall.right)
            lowestOverWall = std::min(lowestOverWall, Bottom());
        return X() - Half > DB::DemoWall.right && std::abs(Bottom() - Floor) < 0.5f;
    };
    ASSERT_TRUE(FramesUntil(landedPastWall, 180)) << "x " << X() << ", bottom " << Bottom();
    EXPECT_GT(lowestOverWall, DB::DemoWall.top) << "above the wall all the way across";

    // Letting go stops the character where it is.
    Release(sf::Keyboard::D);
    Frames(1);
    const float stopped = X();
    Frames(10);
    EXPECT_NEAR(X(), stopped, 0.01f);
}

TEST_F(DemoPlaythrough, WalkingWithoutJumpingEndsAgainstTheStepOrTheFloorsLeftEnd)
{
    struct Row
    {
        sf::Keyboard::Key key;
        float stopsAt;
    };
    const Row rows[] = {{sf::Keyboard::D, DB::DemoStep.left - Half}, {sf::Keyboard::A, Half}};
    for (const Row& row : rows)
    {
        Press(row.key);
        Frames(240);
        Release(row.key);
        EXPECT_NEAR(X(), row.stopsAt, 0.5f) << row.key;
        EXPECT_NEAR(Bottom(), Floor, 0.5f) << row.key;
    }
}

TEST_F(DemoPlaythrough, TheDemoIsPlayedThroughToItsEndWithARestartDeathsAndEveryCoinOnTheWay)
{
    // The restart key puts the character back at its start.
    Press(sf::Keyboard::D);
    Frames(40);
    Release(sf::Keyboard::D);
    ASSERT_GT(X(), DB::DemoHeroStartX + 50.0f);
    Tap(sf::Keyboard::Q);
    ASSERT_TRUE(FramesUntil([&] { return Hero() && std::abs(X() - DB::DemoHeroStartX) < 0.5f; }, 60))
        << "restarted";
    EXPECT_EQ(LevelName(), "Demo");
    Frames(30);

    Meet();
    CrossTheFirstLevel();
    ASSERT_NE(Hero(), nullptr);
    Meet();
    EXPECT_NEAR(X(), DB::DemoHero2StartX, 0.5f);
    EXPECT_NEAR(Bottom(), DB::DemoHighFloorY, 0.5f);

    // Walking into the spike pit kills; the level starts again.
    Press(sf::Keyboard::D);
    ASSERT_TRUE(FramesUntil([&] { return !Hero()->IsAlive(); }, 200)) << "x " << X() << ", bottom " << Bottom();
    Release(sf::Keyboard::D);
    EXPECT_GT(X(), DB::DemoPit.left);
    EXPECT_LT(X(), DB::DemoPit.right);
    ASSERT_TRUE(FramesUntil([&] { return Hero()->IsAlive(); }, 120)) << "the level restarted";
    EXPECT_NEAR(X(), DB::DemoHero2StartX, 0.5f);
    Frames(30);

    // The crate picked up and thrown over the pit from its edge: it drops
    // beside the wall on the far ledge.
    App::Player* player = Hero()->FindComponent<App::Player>();
    Press(sf::Keyboard::D);
    ASSERT_TRUE(FramesUntil([&] { return X() >= DB::DemoThrowCrateX - 38.0f; }, 120));
    Release(sf::Keyboard::D);
    Frames(3);
    Tap(sf::Keyboard::E);
    ASSERT_TRUE(player->IsCarrying()) << "x " << X();
    Press(sf::Keyboard::D);
    ASSERT_TRUE(FramesUntil([&] { return X() >= DB::DemoPit.left - 20.0f; }, 120));
    Release(sf::Keyboard::D);
    Frames(3);
    Tap(sf::Keyboard::E);
    ASSERT_FALSE(player->IsCarrying());
    App::InstanceEntity* crate =
        App::GetRunningProject()->GetCurrentLevel()->FindEntity<App::InstanceEntity>(
            App::EntityId::FromValue(DB::DemoThrowCrateId));
    ASSERT_NE(crate, nullptr);
    Frames(90);
    EXPECT_GT(crate->GetX() - Half, DB::DemoPit.right) << "over the pit";
    EXPECT_LT(crate->GetX() + Half, DB::DemoGapWall.left + 0.5f) << "short of the wall";
    EXPECT_NEAR(crate->GetY() - Half, DB::DemoHighFloorY, 0.5f) << "on the far ledge";

    // Over the pit, onto the crate and over the wall; past the fake door,
    // which does nothing yet; down onto the low step, which arms it; and a
    // jump back up to the door.
    Press(sf::Keyboard::D);
    Tap(sf::Keyboard::W);
    ASSERT_TRUE(ClimbRightTo(DB::DemoFakeDoor.right + Half + 1.0f)) << "x " << X() << ", bottom " << Bottom();
    Press(sf::Keyboard::D);
    EXPECT_TRUE(Hero()->IsAlive());
    EXPECT_EQ(LevelName(), "Night") << "the fake door is not armed yet";
    const auto onStep = [&] { return std::abs(Bottom() - DB::DemoLowStep.top) < 0.5f && X() >= 500.0f; };
    ASSERT_TRUE(FramesUntil(onStep, 120)) << "x " << X() << ", bottom " << Bottom();
    Release(sf::Keyboard::D);
    Press(sf::Keyboard::A);
    Tap(sf::Keyboard::W);
    ASSERT_TRUE(FramesUntil([&] { return LevelName() == "Helper"; }, 200)) << "x " << X() << ", bottom " << Bottom();
    Release(sf::Keyboard::A);
    Frames(20);
    Meet();

    // The helper fetches the crate and throws it against the barrier, at
    // the foot of the wall; landing there turns its script home.
    App::InstanceEntity* helper = Object(DB::DemoHelperId);
    App::InstanceEntity* helperCrate = Object(DB::DemoCrateId);
    ASSERT_NE(helper, nullptr);
    ASSERT_NE(helperCrate, nullptr);
    const auto crateAtTheWall = [&] {
        return helperCrate->GetX() > DB::DemoBarrier.left - 40.0f && helperCrate->GetX() < DB::DemoBarrier.left &&
               std::abs(helperCrate->GetY() - Floor - Half) < 1.0f;
    };
    ASSERT_TRUE(FramesUntil(crateAtTheWall, 600)) << "crate at " << helperCrate->GetX() << ", " << helperCrate->GetY();
    const float turnedAt = helper->GetX();
    Frames(10);
    EXPECT_LT(helper->GetX(), turnedAt) << "the helper walks home";

    // Meeting the helper coming home, the two change places once.
    Press(sf::Keyboard::D);
    ASSERT_TRUE(FramesUntil([&] { return helper->GetX() < X(); }, 200)) << "x " << X();
    Frames(10);
    EXPECT_LT(helper->GetX(), X());
    // Up onto the crate, through the barrier and over the wall.
    ASSERT_TRUE(FramesUntil([&] { return X() >= 330.0f; }, 200)) << "x " << X();
    Tap(sf::Keyboard::W);
    ASSERT_TRUE(FramesUntil([&] { return X() >= helperCrate->GetX(); }, 60)) << "x " << X();
    Release(sf::Keyboard::D);
    const auto onCrate = [&] { return std::abs(Bottom() - (Floor + 32.0f)) < 1.0f; };
    ASSERT_TRUE(FramesUntil(onCrate, 120)) << "x " << X() << ", bottom " << Bottom();
    Frames(5);
    Press(sf::Keyboard::D);
    Tap(sf::Keyboard::W);
    ASSERT_TRUE(FramesUntil([&] { return X() > DB::DemoHelperWall.right + Half; }, 120))
        << "x " << X() << ", bottom " << Bottom();
    ASSERT_TRUE(FramesUntil([&] { return LevelName() == "Treasure"; }, 300))
        << "x " << X() << ", bottom " << Bottom();
    Release(sf::Keyboard::D);
    Frames(20);
    Meet();

    // The hat sits on the character's head; the exit door carries its lamp.
    ASSERT_NE(Hero(), nullptr);
    // Still a step on from the key held coming in.
    EXPECT_NEAR(X(), DB::DemoHero4StartX, 4.0f);
    const auto hatOnHead = [&] {
        const App::InstanceEntity* hat = Object(DB::DemoHatId);
        return hat && hat->IsAlive() && std::abs(hat->GetX() - X()) < 0.5f &&
               std::abs(hat->GetY() - Hero()->GetY() - 20.0f) < 0.5f;
    };
    EXPECT_TRUE(hatOnHead()) << "hat at " << Object(DB::DemoHatId)->GetX() << ", " << Object(DB::DemoHatId)->GetY();
    const App::InstanceEntity* lamp = OfClass(DB::DemoLampClass);
    ASSERT_NE(lamp, nullptr) << "the exit door's lamp";
    EXPECT_NEAR(lamp->GetX(), 0.5f * (DB::DemoExitDoor.left + DB::DemoExitDoor.right), 0.5f);
    EXPECT_GT(lamp->GetY(), DB::DemoExitDoor.top);

    // Walking left onto the spikes kills; the hat dies with the character
    // and bursts; the level starts again.
    Press(sf::Keyboard::A);
    ASSERT_TRUE(FramesUntil([&] { return !Hero()->IsAlive(); }, 200)) << "x " << X();
    Release(sf::Keyboard::A);
    EXPECT_LT(X() - Half, DB::DemoSpikes4.right);
    EXPECT_GT(X() + Half, DB::DemoSpikes4.left);
    ASSERT_TRUE(FramesUntil([&] { return !Object(DB::DemoHatId)->IsAlive(); }, 5)) << "the hat dies with it";
    ASSERT_NE(OfClass(DB::DemoBurstClass), nullptr) << "the hat's burst";
    EXPECT_NEAR(OfClass(DB::DemoBurstClass)->GetX(), Object(DB::DemoHatId)->GetX(), 0.5f);
    ASSERT_TRUE(FramesUntil([&] { return Hero()->IsAlive(); }, 120)) << "the level restarted";
    EXPECT_NEAR(X(), DB::DemoHero4StartX, 0.5f);
    Frames(20);
    EXPECT_TRUE(hatOnHead()) << "a new hat on the new start";

    // Rightwards through the coins, over the enemy and through the grid:
    // every coin taken, the sparkle shared.
    ASSERT_TRUE(ClimbRightTo(DB::DemoCoinGrid.right)) << "x " << X() << ", bottom " << Bottom();
    Release(sf::Keyboard::D);
    Frames(2);
    EXPECT_TRUE(Hero()->IsAlive()) << "the enemy is only an obstacle";
    for (uint64_t coin : DB::DemoCoinIds)
        EXPECT_FALSE(Object(coin)->IsAlive()) << "coin " << coin;
    App::InstanceEntity* grid = Object(DB::DemoCoinGridId);
    EXPECT_EQ(grid->FindComponent<App::CollectibleObjectGroupBehaviour>()->GetRemainingCount(), 0u);
    EXPECT_FALSE(grid->IsAlive()) << "the last cell takes the grid";
    int sparkles = 0;
    for (App::InstanceEntity* instance : App::GetRunningProject()->GetCurrentLevel()->GetInstancesInCreationOrder())
        sparkles += instance->GetClassEntity() && instance->GetClassEntity()->GetId().GetValue() == DB::DemoSparkleClass;
    EXPECT_EQ(sparkles, 1) << "one sparkle for all coins";

    // On to the exit door and the end.
    Press(sf::Keyboard::D);
    ASSERT_TRUE(FramesUntil([&] { return LevelName() == "End"; }, 300)) << "x " << X() << ", bottom " << Bottom();
    Release(sf::Keyboard::D);

    App::LevelRuntime* end = App::GetRunningProject()->GetCurrentLevel();
    EXPECT_NE(end->FindEntity<App::InstanceEntity>(App::EntityId::FromValue(DB::DemoClosingTextId)), nullptr)
        << "the closing text";
    // Every behaviour of the game and of the framework's general ones was
    // met on the way.
    for (const char* name :
         {"Player", "PlayerUserInput", "LevelRestrictions", "GrabbableBlock", "Door", "AICharacter", "AIBase",
          "AITrigger", "AICondition", "PhysicsFilter", "ChildTransformBehaviour", "CollectibleObjectBehaviour",
          "CollectibleObjectGroupBehaviour", "DeadlyBehaviour", "ExplodeOnDeathBehaviour", "KillableEnemyBehaviour",
          "SpawnChildObjectBehaviour", "SquashStretchBehaviour", "EmptyBehaviour"})
        EXPECT_EQ(m_Met.count(name), 1u) << name;
    // The hero's sounds were heard on the way.
    for (const char* name : {"jump", "death", "restart", "win"})
    {
        App::SampleEntity* sample = App::GetRunningProject()->GetSampleCache()->FindSample(name);
        ASSERT_NE(sample, nullptr) << name;
        EXPECT_TRUE(sample->IsLoaded()) << name;
    }
}
