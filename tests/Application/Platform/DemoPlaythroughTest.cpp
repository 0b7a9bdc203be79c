// The demo played from the keyboard: window key events through the frame loop
// into the running game, which advances in fixed 1/60 s steps; positions read
// back from the levels, and what the user sees read back as pixels of frames
// the game draws, in a 4:3 and a 16:9 window.
#include "DataBuilder/DemoAssets.h"
#include "DataBuilder/DemoLevel.h"
#include "DataBuilder/DemoLook.h"
#include "DataBuilder/DemoMenu.h"
#include "DataBuilder/DemoTitle.h"
#include "DataBuilder/DemoUi.h"
#include "GLTestContext.h"
#include "DemoGameRig.h"
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Behaviours/CollectibleObjectGroupBehaviour.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Game/Behaviours/Player.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Entities/SampleEntity.h"
#include "Framework/Assets/SampleCache.h"
#include "Framework/FrameworkHooks.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/UI/UiScreenManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
    namespace DB = Fenmoor::DataBuilder;

    // The character is 32 x 32: its centre stands 16 above what it is on.
    constexpr float Half = 16.0f;
    constexpr float Floor = 32.0f;

    class DemoPlaythrough : public GameTest::DemoFirstLevelTest
    {
    protected:
        void SetUp() override
        {
            DemoFirstLevelTest::SetUp();
            if (IsSkipped())
                return;
            Frames(30);
            ASSERT_NE(Hero(), nullptr) << "the demo's first level has its player character";
            // The first level opens under its title; a click on Play starts
            // play, as a player's would.
            ASSERT_TRUE(TitleShown()) << "the first level opens under its title";
            ASSERT_NO_FATAL_FAILURE(StartPlay());
        }

        // Waits for the title to settle, clicks Play and waits for the
        // title to go.
        void StartPlay()
        {
            ASSERT_TRUE(FramesUntil(TitleSettled, 120)) << "the title settles";
            const App::InstanceEntity* play = Object(DB::DemoPlayButtonId);
            ASSERT_NE(play, nullptr);
            const sf::Vector2i at = WindowPoint(play);
            Mouse(sf::Event::MouseButtonPressed, at);
            Frames(1);
            Mouse(sf::Event::MouseButtonReleased, at);
            ASSERT_TRUE(FramesUntil([&] { return !TitleShown(); }, 120)) << "a click on Play pops the title";
        }

        static bool TitleShown() { return Shown(DB::DemoTitleLayoutId); }
        // The title shows with no screen on the move and no fade over it:
        // its buttons take presses.
        static bool TitleSettled() { return TitleShown() && Manager() && Manager()->IsIdle() && NoFade(); }

        // How many pixels of the whole frame drawn last are of that colour
        // (within 3 a channel).
        int CountOnScreen(Rgb colour) const { return CountIn(Window(), colour); }

        static App::InstanceEntity* Hero() { return Object(DB::DemoHeroId); }

        // How many pixels of that colour (within 3 a channel) the frame
        // drawn last shows within the box (world units) of the layer, as the
        // layer's camera puts it on the screen.
        int CountColour(const App::LevelLayerEntity* layer, const b2AABB& box, Rgb colour) const
        {
            return CountIn(ScreenBox(layer, box), colour);
        }

        // Whether a frame drawn now shows the object's distinctive colour
        // within the object's box: it is drawn, where it is.
        bool Sees(const App::InstanceEntity* object, Rgb colour)
        {
            Draw();
            return object && CountColour(object->GetLayer(), object->GetBounds(), colour) >= 4;
        }

        // Checks that a frame drawn now shows the character in its colours.
        void ExpectHeroSeen(const std::string& why)
        {
            EXPECT_TRUE(Sees(Hero(), Fenmoor::DataBuilder::HeroColours.body))
                << why << ": the character, showing \"" << AnimationShown(Hero()) << "\" at " << X() << ", "
                << Hero()->GetY();
        }

        // The box of half size half around the object's position.
        static b2AABB Around(const App::InstanceEntity* object, float half)
        {
            b2AABB box;
            box.lowerBound = object->GetPosition() - b2Vec2(half, half);
            box.upperBound = object->GetPosition() + b2Vec2(half, half);
            return box;
        }

        // Whether the frames drawn in the next few updates show pixels of
        // the colour near the effect: its particles fly.
        bool ParticlesSeenNear(const App::InstanceEntity* effect, Rgb colour)
        {
            int pixels = 0;
            for (int i = 0; i < 12 && pixels == 0; ++i)
            {
                Frames(1);
                Draw();
                pixels += CountColour(effect->GetLayer(), Around(effect, 40.0f), colour);
            }
            return pixels > 0;
        }

        App::LevelLayerEntity* Front() const
        {
            return App::GetRunningProject()->GetCurrentLevel()->FindLayerByName("10/101");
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
                    Tap(sf::Keyboard::W, 0);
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
            Tap(sf::Keyboard::W, 0);
            ASSERT_TRUE(FramesUntil([&] { return X() >= DB::DemoStep.right - 20.0f; }, 120));
            Tap(sf::Keyboard::W, 0);
            ASSERT_TRUE(FramesUntil([&] { return X() >= DB::DemoWall.right + Half; }, 120));
            ASSERT_TRUE(ClimbRightTo(650.0f)) << "x " << X();
            Release(sf::Keyboard::D);
            const App::InstanceEntity* crate = Object(DB::DemoPushCrateId);
            ASSERT_NE(crate, nullptr);
            EXPECT_NEAR(crate->GetX() + Half, DB::DemoHighWall.left, 1.0f) << "pushed to the high wall";
        EXPECT_TRUE(Sees(crate, Fenmoor::DataBuilder::Look::CratePlank)) << "the crate at " << crate->GetX();
            ASSERT_TRUE(FramesUntil([&] { return LevelName() == "Night"; }, 100));
            Frames(20);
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
    };
}

TEST_P(DemoPlaythrough, ThePlayerWalksRightJumpsOntoTheStepAndOverTheLowWall)
{
    EXPECT_NEAR(X(), DB::DemoHeroStartX, 0.5f);
    EXPECT_NEAR(Bottom(), Floor, 0.5f) << "settled on the floor";
    EXPECT_EQ(AnimationShown(Hero()), "idle");
    ExpectHeroSeen("standing");

    Press(sf::Keyboard::D);
    ASSERT_TRUE(FramesUntil([&] { return X() >= DB::DemoStep.left - 70.0f; }));
    EXPECT_NEAR(Bottom(), Floor, 0.5f) << "walking, not yet jumping";
    EXPECT_EQ(AnimationShown(Hero()), "run");
    ExpectHeroSeen("walking");

    // One jump lands the character on the step's top.
    Press(sf::Keyboard::W);
    Frames(1);
    Release(sf::Keyboard::W);
    Frames(8);
    EXPECT_EQ(AnimationShown(Hero()), "jump");
    ExpectHeroSeen("jumping");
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

TEST_P(DemoPlaythrough, WalkingWithoutJumpingEndsAgainstTheStepOrTheFloorsLeftEnd)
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

TEST_P(DemoPlaythrough, TheDemoIsPlayedThroughToItsEndWithARestartDeathsAndEveryCoinOnTheWay)
{
    // The restart key puts the character back at its start.
    Press(sf::Keyboard::D);
    Frames(40);
    Release(sf::Keyboard::D);
    ASSERT_GT(X(), DB::DemoHeroStartX + 50.0f);
    Tap(sf::Keyboard::Q, 0);
    ASSERT_TRUE(FramesUntil([&] { return Hero() && std::abs(X() - DB::DemoHeroStartX) < 0.5f; }, 60))
        << "restarted";
    EXPECT_EQ(LevelName(), "Demo");
    // The first level restarts under its title, as it opened.
    ASSERT_TRUE(FramesUntil(TitleShown, 60));
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    Frames(30);

    Meet();
    CrossTheFirstLevel();
    ASSERT_NE(Hero(), nullptr);
    Meet();
    EXPECT_NEAR(X(), DB::DemoHero2StartX, 0.5f);
    EXPECT_NEAR(Bottom(), DB::DemoHighFloorY, 0.5f);
    EXPECT_TRUE(Object(DB::DemoFakeDoorLookId + 2)->IsAlive()) << "the door looks shut until it is armed";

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
    Tap(sf::Keyboard::E, 0);
    ASSERT_TRUE(player->IsCarrying()) << "x " << X();
    App::InstanceEntity* crate = Object(DB::DemoThrowCrateId);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(AnimationShown(Hero()), "grab");
    ExpectHeroSeen("picking the crate up");
    Frames(20);
    EXPECT_EQ(AnimationShown(Hero()), "idlehold");
    ExpectHeroSeen("holding the crate");
    EXPECT_TRUE(Sees(crate, Fenmoor::DataBuilder::Look::CratePlank)) << "the crate held";
    EXPECT_GT(crate->GetY(), Hero()->GetY() + Half) << "above the character";
    Press(sf::Keyboard::D);
    Frames(6);
    EXPECT_EQ(AnimationShown(Hero()), "runhold");
    ExpectHeroSeen("carrying the crate");
    EXPECT_TRUE(Sees(crate, Fenmoor::DataBuilder::Look::CratePlank)) << "the crate carried";
    ASSERT_TRUE(FramesUntil([&] { return X() >= DB::DemoPit.left - 20.0f; }, 120));
    Release(sf::Keyboard::D);
    Frames(3);
    Tap(sf::Keyboard::E, 0);
    ASSERT_FALSE(player->IsCarrying());
    EXPECT_EQ(AnimationShown(Hero()), "throw");
    ExpectHeroSeen("throwing the crate");
    Frames(90);
    EXPECT_GT(crate->GetX() - Half, DB::DemoPit.right) << "over the pit";
    EXPECT_LT(crate->GetX() + Half, DB::DemoGapWall.left + 0.5f) << "short of the wall";
    EXPECT_NEAR(crate->GetY() - Half, DB::DemoHighFloorY, 0.5f) << "on the far ledge";

    // Over the pit, onto the crate and over the wall; past the fake door,
    // which does nothing yet; down onto the low step, which arms it; and a
    // jump back up to the door.
    Press(sf::Keyboard::D);
    Tap(sf::Keyboard::W, 0);
    ASSERT_TRUE(ClimbRightTo(DB::DemoFakeDoor.right + Half + 1.0f)) << "x " << X() << ", bottom " << Bottom();
    Press(sf::Keyboard::D);
    EXPECT_TRUE(Hero()->IsAlive());
    EXPECT_EQ(LevelName(), "Night") << "the fake door is not armed yet";
    const auto onStep = [&] { return std::abs(Bottom() - DB::DemoLowStep.top) < 0.5f && X() >= 500.0f; };
    ASSERT_TRUE(FramesUntil(onStep, 120)) << "x " << X() << ", bottom " << Bottom();
    EXPECT_FALSE(Object(DB::DemoFakeDoorLookId + 2)->IsAlive()) << "the door no longer looks shut once armed";
    Release(sf::Keyboard::D);
    Press(sf::Keyboard::A);
    Tap(sf::Keyboard::W, 0);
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
    ASSERT_TRUE(FramesUntil(FadedIn, 120)) << "the fade into the third level ends";
    ExpectHeroSeen("in the third level");
    EXPECT_TRUE(Sees(helper, Fenmoor::DataBuilder::HelperColours.body)) << "the helper, in its own colours";
    EXPECT_FALSE(Sees(helper, Fenmoor::DataBuilder::HeroColours.body)) << "the helper is not dressed as the user";
    EXPECT_TRUE(Sees(helperCrate, Fenmoor::DataBuilder::Look::CratePlank)) << "the helper's crate";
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
    Tap(sf::Keyboard::W, 0);
    ASSERT_TRUE(FramesUntil([&] { return X() >= helperCrate->GetX(); }, 60)) << "x " << X();
    Release(sf::Keyboard::D);
    const auto onCrate = [&] { return std::abs(Bottom() - (Floor + 32.0f)) < 1.0f; };
    ASSERT_TRUE(FramesUntil(onCrate, 120)) << "x " << X() << ", bottom " << Bottom();
    Frames(5);
    Press(sf::Keyboard::D);
    Tap(sf::Keyboard::W, 0);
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
               std::abs(hat->GetY() - Hero()->GetY() - DB::DemoHatAboveHero) < 0.5f;
    };
    EXPECT_TRUE(hatOnHead()) << "hat at " << Object(DB::DemoHatId)->GetX() << ", " << Object(DB::DemoHatId)->GetY();
    ASSERT_TRUE(FramesUntil(FadedIn, 120)) << "the fade into the fourth level ends";
    ExpectHeroSeen("in the fourth level");
    EXPECT_TRUE(Sees(Object(DB::DemoHatId), Fenmoor::DataBuilder::Look::HatRed)) << "the hat";
    for (uint64_t coin : DB::DemoCoinIds)
        EXPECT_TRUE(Sees(Object(coin), Fenmoor::DataBuilder::Look::CoinGold)) << "coin " << coin;
    EXPECT_TRUE(Sees(Object(DB::DemoEnemyId), Fenmoor::DataBuilder::Look::EnemyPurple)) << "the enemy";
    EXPECT_TRUE(Sees(Object(DB::DemoCoinGridId), Fenmoor::DataBuilder::Look::CoinGold)) << "the grid of coins";
    const App::InstanceEntity* lamp = OfClass(DB::DemoLampClass);
    ASSERT_NE(lamp, nullptr) << "the exit door's lamp";
    EXPECT_NEAR(lamp->GetX(), 0.5f * (DB::DemoExitDoor.left + DB::DemoExitDoor.right), 0.5f);
    EXPECT_GT(lamp->GetY(), DB::DemoExitDoor.top);

    // Walking left onto the spikes kills; the hat dies with the character
    // and bursts; the level starts again.
    Press(sf::Keyboard::A);
    ASSERT_TRUE(FramesUntil([&] { return !Hero()->IsAlive(); }, 200)) << "x " << X();
    Release(sf::Keyboard::A);
    EXPECT_TRUE(FadedIn()) << "the level is seen as the character dies";
    EXPECT_LT(X() - Half, DB::DemoSpikes4.right);
    EXPECT_GT(X() + Half, DB::DemoSpikes4.left);
    ASSERT_TRUE(FramesUntil([&] { return !Object(DB::DemoHatId)->IsAlive(); }, 5)) << "the hat dies with it";
    ASSERT_NE(OfClass(DB::DemoBurstClass), nullptr) << "the hat's burst";
    EXPECT_NEAR(OfClass(DB::DemoBurstClass)->GetX(), Object(DB::DemoHatId)->GetX(), 0.5f);
    EXPECT_TRUE(ParticlesSeenNear(OfClass(DB::DemoBurstClass), Fenmoor::DataBuilder::Look::BurstRed))
        << "the burst's particles";
    ASSERT_TRUE(FramesUntil([&] { return Hero()->IsAlive(); }, 120)) << "the level restarted";
    EXPECT_NEAR(X(), DB::DemoHero4StartX, 0.5f);
    Frames(20);
    EXPECT_TRUE(hatOnHead()) << "a new hat on the new start";
    ASSERT_TRUE(FramesUntil(FadedIn, 120)) << "the fade into the restarted level ends";

    // Rightwards through the coins, over the enemy and through the grid:
    // every coin taken, the sparkle shared; it shows in the frames after
    // the first coin is taken.
    int sparkleFrames = -1;
    int sparklePixels = 0;
    m_EachFrame = [&] {
        if (sparkleFrames < 0 && !Object(DB::DemoCoinIds[0])->IsAlive())
            sparkleFrames = 0;
        if (sparkleFrames < 0 || sparkleFrames >= 12)
            return;
        ++sparkleFrames;
        const App::InstanceEntity* sparkle = OfClass(DB::DemoSparkleClass);
        Draw();
        if (sparkle)
            sparklePixels += CountColour(sparkle->GetLayer(), Around(sparkle, 40.0f),
                                         Fenmoor::DataBuilder::Look::SparkleWhite);
    };
    ASSERT_TRUE(ClimbRightTo(DB::DemoCoinGrid.right)) << "x " << X() << ", bottom " << Bottom();
    m_EachFrame = nullptr;
    EXPECT_GT(sparklePixels, 0) << "the sparkle's particles";
    EXPECT_TRUE(Sees(OfClass(DB::DemoLampClass), Fenmoor::DataBuilder::Look::LampFlame)) << "the lamp";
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
    Frames(30);
    ExpectHeroSeen("at the end");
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

TEST_P(DemoPlaythrough, TheEndLeadsToTheStartUpLevelByEscapeAndBackToTheFirstLevelByWalkingOn)
{
    struct Row
    {
        const char* how;
        sf::Keyboard::Key key;
        bool tap;
        const char* to;
    };
    const Row rows[] = {{"Escape", sf::Keyboard::Escape, true, "Start-up"},
                        {"walking right", sf::Keyboard::D, false, "Demo"}};
    for (const Row& row : rows)
    {
        LoadLevel(DB::DemoEndLevelId);
        ASSERT_TRUE(FramesUntil([&] { return LevelName() == "End" && Hero(); }, 60)) << row.how;
        Frames(10);
        if (row.tap)
            Tap(row.key, 0);
        else
            Press(row.key);
        EXPECT_TRUE(FramesUntil([&] { return LevelName() == row.to; }, 600)) << row.how;
        Release(row.key);
        if (std::string(row.to) != "Demo")
            continue;
        Frames(40);
        ASSERT_NE(Hero(), nullptr) << row.how;
        // Walking on, the key is still down for a step of the first level.
        EXPECT_NEAR(X(), DB::DemoHeroStartX, row.tap ? 0.5f : 4.0f) << row.how << ": the first level from its start";
    }
}

// Escape in play leaves through the start-up level for the menu, whose Play
// opens the first level under its title again:
// the title and its buttons are drawn over the level, nothing moves while
// they show (keys held do not walk the character), and a click on Play
// starts play again.
TEST_P(DemoPlaythrough, EscapeBringsBackTheTitleOnWhichPlayStartsPlay)
{
    Press(sf::Keyboard::D);
    ASSERT_TRUE(FramesUntil([&] { return X() > DB::DemoHeroStartX + 20.0f; }, 120)) << "play has begun";
    Release(sf::Keyboard::D);
    Tap(sf::Keyboard::Escape, 0);
    ASSERT_TRUE(FramesUntil([&] { return LevelName() == "Menu" && Object(DB::DemoMenuPlayId) && FadedIn(); }, 900))
        << "the menu";
    Frames(10);
    const sf::Vector2i at = WindowPoint(Object(DB::DemoMenuPlayId));
    Mouse(sf::Event::MouseButtonPressed, at);
    Frames(1);
    Mouse(sf::Event::MouseButtonReleased, at);
    ASSERT_TRUE(FramesUntil([&] { return LevelName() == "Demo" && Hero() && TitleShown(); }, 600))
        << "the title returns";
    ASSERT_TRUE(FramesUntil(FadedIn, 600));
    Draw();
    EXPECT_GT(CountOnScreen(DB::DemoTitleColour), 200) << "the title is drawn";
    EXPECT_GT(CountOnScreen(DB::DemoButtonFace), 3000) << "its buttons are drawn";
    ExpectHeroSeen("under the title");

    Press(sf::Keyboard::D);
    Frames(60);
    Release(sf::Keyboard::D);
    EXPECT_NEAR(X(), DB::DemoHeroStartX, 0.5f) << "the level waits under the title";
    EXPECT_TRUE(TitleShown()) << "keys do not pop the title";

    ASSERT_NO_FATAL_FAILURE(StartPlay());
    Frames(30);
    Draw();
    EXPECT_EQ(CountOnScreen(DB::DemoButtonFace), 0) << "the buttons are gone";
    Press(sf::Keyboard::D);
    EXPECT_TRUE(FramesUntil([&] { return X() > DB::DemoHeroStartX + 20.0f; }, 120)) << "play begins";
    Release(sf::Keyboard::D);
}

// The view travels inside the level as the character crosses the first
// level: the play layer's view never leaves the level's area, every pixel of
// every frame is drawn (none keeps the black the screen is cleared to), and
// the level's right end, where the way on is, comes into view.
TEST_P(DemoPlaythrough, TheViewFollowsTheCharacterInsideTheLevelAndBringsTheExitIntoView)
{
    const auto viewRight = [&] { return Front()->GetViewRect().upperBound.x; };
    const float firstRight = viewRight();
    float furthestRight = firstRight;
    int frames = 0, outside = 0, bare = 0;
    m_EachFrame = [&] {
        if (!Hero() || LevelName() != "Demo")
            return;
        const b2AABB view = Front()->GetViewRect();
        const bool inside = view.lowerBound.x >= -0.01f && view.lowerBound.y >= -0.01f &&
                            view.upperBound.x <= DB::DemoLevelWidth + 0.01f &&
                            view.upperBound.y <= DB::DemoLevelHeight + 0.01f;
        outside += !inside;
        furthestRight = std::max(furthestRight, view.upperBound.x);
        if (++frames % 5 != 0)
            return;
        Draw();
        bare += CountColour(Front(), view, Rgb{0, 0, 0});
    };
    CrossTheFirstLevel();
    m_EachFrame = nullptr;
    EXPECT_EQ(outside, 0) << "frames whose view left the level";
    EXPECT_EQ(bare, 0) << "pixels left black";
    EXPECT_GT(frames, 100);
    if (GetParam().width * 3 == GetParam().height * 4)
    {
        EXPECT_LT(firstRight, DB::DemoHighWall.left) << "at 4:3 the high wall is out of sight at the start";
    }
    EXPECT_GE(furthestRight, DB::DemoLevelWidth - 0.01f) << "the level's right end came into view";
}

INSTANTIATE_TEST_SUITE_P(Shapes, DemoPlaythrough, testing::ValuesIn(GameTest::DemoWindowShapes),
                         [](const testing::TestParamInfo<GameTest::DemoWindowShape>& info) {
                             return std::string(info.param.name);
                         });
