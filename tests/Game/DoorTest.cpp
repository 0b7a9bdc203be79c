// Doors in the running game: leaving through them, fake doors that arm once
// the character has been low, death doors, and what does not count as a
// touch.
#include "GLTestContext.h"
#include "GameplayRig.h"
#include "LogCapture.h"

#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Framework/Physics/PhysicsContact.h"
#include "Game/Behaviours/Door.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using FenmoorTest::GameplayRig;
using FenmoorTest::HeroLevel;
using FenmoorTest::PlayerScene;
using FenmoorTest::RigLevel;
using App::Door;

namespace
{
    namespace DB = Fenmoor::DataBuilder;

    constexpr uint64_t DoorId = 60;
    constexpr const char* Two = "501";

    // The character stands at x 200 on an upper floor (y 200) that ends at
    // x 300; beyond it a lower floor (y 50) is below the arming height.
    struct DoorPlace
    {
        float x, floor;
    };
    constexpr DoorPlace Upper{260.0f, 200.0f};
    constexpr DoorPlace Lower{420.0f, 50.0f};

    RigLevel LevelWithDoor(DB::Properties door, DoorPlace place, DB::Properties layout = {})
    {
        RigLevel level{500, "one.plevel", HeroLevel("One", PlayerScene::DefaultJump(), std::move(layout))};
        level.sketch.collisionShapes = {{1, 40, false, {{-4000, 200}, {300, 200}, {300, 50}, {4000, 50}}}};
        level.sketch.instances.front().object.properties[1].value = "216";
        FenmoorTest::AddRigObject(level.sketch, DoorId, place.x, place.floor + 24.0f, 16.0f, 48.0f,
                                  {{"physics", "Box"}, {"physicsType", "Static"}, {"physicsDetector", "1"}}, 1,
                                  {FenmoorTest::Behaviour(DoorId + 1, "Door", std::move(door))});
        return level;
    }

    class DoorTest : public testing::Test
    {
    protected:
        // Skips the whole test: a skip inside a helper would return only
        // from the helper.
        void SetUp() override { FENMOOR_REQUIRE_DISPLAY(); }

        // beforeStart: as the rig's (it learns where the files are).
        bool Start(RigLevel one, std::function<void(const std::filesystem::path&)> beforeStart = {})
        {
            m_Rig.reset();
            m_Rig = std::make_unique<GameplayRig>();
            m_Rig->beforeStart = std::move(beforeStart);
            if (!m_Rig->Start({std::move(one), {501, "two.plevel", HeroLevel("Two")}}))
                return false;
            m_Start = m_Rig->Builds().size();
            return true;
        }

        std::vector<GameplayRig::LevelBuild> NewBuilds() const
        {
            const auto& all = m_Rig->Builds();
            return {all.begin() + static_cast<std::ptrdiff_t>(m_Start), all.end()};
        }

        Door* GetDoor() const { return m_Rig->Object(DoorId)->FindComponent<Door>(); }

        std::unique_ptr<GameplayRig> m_Rig;
        std::size_t m_Start = 0;
    };
}

TEST_F(DoorTest, ADoorLetsTheCharacterOutUnlessItIsFakeAndUnarmedOrLeadsNowhere)
{
    struct Row
    {
        const char* name;
        DB::Properties door;
        DoorPlace place;
        DB::Properties layout;
        bool leaves;
    };
    const Row rows[] = {
        {"door", {{"nextLevel", Two}}, Upper, {}, true},
        {"fake, unarmed", {{"fake", "1"}, {"nextLevel", Two}}, Upper, {}, false},
        {"fake, armed below 120", {{"fake", "1"}, {"nextLevel", Two}}, Lower, {}, true},
        {"the layout's next level", {}, Upper, {{"nextLevel", Two}}, true},
        {"the door's own first", {{"nextLevel", Two}}, Upper, {{"nextLevel", "500"}}, true},
        {"no next level anywhere", {}, Upper, {}, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        if (!Start(LevelWithDoor(row.door, row.place, row.layout)))
            GTEST_SKIP() << "no X display";
        m_Rig->Press('d');
        m_Rig->Frames(90);
        m_Rig->Release('d');
        m_Rig->Frames(70);
        const std::vector<int> wins = m_Rig->SoundFrames("win", DoorId);
        const auto builds = NewBuilds();
        EXPECT_TRUE(m_Rig->Sounds("death").empty());
        if (!row.leaves)
        {
            EXPECT_TRUE(wins.empty());
            EXPECT_TRUE(builds.empty());
            continue;
        }
        ASSERT_EQ(wins.size(), 1u);
        ASSERT_EQ(builds.size(), 1u);
        EXPECT_EQ(builds[0].frame, wins[0] + 24) << "0.35 s out through black";
        EXPECT_EQ(builds[0].name, "Two");
    }
}

TEST_F(DoorTest, ADeathDoorKillsArmedOrNot)
{
    const DB::Properties doors[] = {{{"death", "1"}, {"nextLevel", Two}}, {{"death", "1"}, {"fake", "1"}}};
    for (const DB::Properties& door : doors)
    {
        if (!Start(LevelWithDoor(door, Upper)))
            GTEST_SKIP() << "no X display";
        m_Rig->Press('d');
        ASSERT_TRUE(m_Rig->FramesUntil([&] { return !m_Rig->HeroObject()->IsAlive(); }, 60));
        m_Rig->Release('d');
        m_Rig->Frames(10);
        EXPECT_EQ(m_Rig->Sounds("death", GameplayRig::Hero).size(), 1u);
        EXPECT_TRUE(m_Rig->Sounds("win").empty());
        EXPECT_FALSE(GetDoor()->IsArmed());
    }
}

TEST_F(DoorTest, AFakeDoorStaysArmedOnceTheCharacterWasLow)
{
    // The character stands low on a floor at y 50; the door hangs above it,
    // within reach of a jump that takes the character well above y 120.
    RigLevel level = LevelWithDoor({{"fake", "1"}, {"nextLevel", Two}}, {200.0f, 156.0f});
    level.sketch.collisionShapes = {{1, 40, false, {{-4000, 50}, {4000, 50}}}};
    level.sketch.instances.front().object.properties[1].value = "66";
    if (!Start(level))
        GTEST_SKIP() << "no X display";
    EXPECT_TRUE(GetDoor()->IsArmed()) << "the character stood below 120";
    EXPECT_TRUE(m_Rig->Sounds("win").empty());
    m_Rig->Press('w');
    m_Rig->Frames(3);
    m_Rig->Release('w');
    ASSERT_TRUE(m_Rig->FramesUntil([&] { return !m_Rig->Sounds("win").empty(); }, 60));
    EXPECT_GT(m_Rig->HeroObject()->GetY(), Door::ArmHeight + 10.0f) << "touched from high up";
}

TEST_F(DoorTest, ASensorOfTheCharacterDoesNotOpenTheDoor)
{
    if (!Start(LevelWithDoor({{"nextLevel", Two}}, {250.0f, 200.0f})))
        GTEST_SKIP() << "no X display";
    // A sensor like a grab sensor, reaching from the character's right side
    // into the door while its body stays clear of it.
    App::PhysicsComponent* body = m_Rig->HeroObject()->GetPhysicsComponent();
    b2Fixture* sensor = body->AddBoxSensor(32.0f, 0.0f, 12.0f, 10.0f);
    ASSERT_NE(sensor, nullptr);
    m_Rig->Frames(10);
    bool touching = false;
    for (b2ContactEdge* edge = body->GetBody()->GetContactList(); edge; edge = edge->next)
        touching = touching || (edge->contact->IsTouching() &&
                                (edge->contact->GetFixtureA() == sensor || edge->contact->GetFixtureB() == sensor));
    EXPECT_TRUE(touching) << "the sensor reaches into the door";
    EXPECT_TRUE(m_Rig->Sounds("win").empty());
    EXPECT_TRUE(NewBuilds().empty());
}

TEST_F(DoorTest, TwoFixturesOfTheCharacterTouchingInOneSubStepLeaveOnce)
{
    // A second fixture of the body's own shape: it touches the door in the
    // same sub-step as the body, as the box of a carried crate can.
    if (!Start(LevelWithDoor({{"nextLevel", Two}}, Upper)))
        GTEST_SKIP() << "no X display";
    App::InstanceEntity* hero = m_Rig->HeroObject();
    b2FixtureDef twin;
    twin.shape = hero->GetPhysicsComponent()->GetMainFixture()->GetShape();
    ASSERT_NE(hero->GetPhysicsComponent()->GetBody()->CreateFixture(&twin), nullptr);
    std::vector<int> touches;
    m_Rig->Level()->GetPhysicsWorld()->AddBeginContactCallback(m_Rig->Object(DoorId), [&](App::PhysicsContact* c) {
        // The character's grab sensors reach into the door too; doors take
        // no notice of sensors.
        if (c->GetOtherEntity() == hero && !c->GetOtherFixture()->IsSensor())
            touches.push_back(m_Rig->FrameCount());
    });
    m_Rig->Press('d');
    m_Rig->Frames(60);
    m_Rig->Release('d');
    m_Rig->Frames(40);
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0], touches[1]) << "both in one sub-step";
    EXPECT_EQ(m_Rig->Sounds("win").size(), 1u);
    ASSERT_EQ(NewBuilds().size(), 1u);
    EXPECT_EQ(NewBuilds()[0].name, "Two");
}

// A door to a level that cannot be switched to (its file is gone) stays
// shut: nothing is paused for a switch that would never come, the character
// walks on past it, and one line names the level and its file.
TEST_F(DoorTest, ADoorToALevelThatCannotBeSwitchedToStaysShutAndSaysSoOnce)
{
    FenmoorTest::LogCapture log;
    std::filesystem::path media;
    if (!Start(LevelWithDoor({{"nextLevel", Two}}, Upper), [&](const std::filesystem::path& m) { media = m; }))
        GTEST_SKIP() << "no X display";
    ASSERT_TRUE(std::filesystem::remove(media / "Levels" / "two.plevel"));
    m_Rig->Press('d');
    m_Rig->Frames(90);
    m_Rig->Release('d');
    m_Rig->Frames(70);
    EXPECT_TRUE(m_Rig->SoundFrames("win", DoorId).empty());
    EXPECT_TRUE(NewBuilds().empty());
    EXPECT_FALSE(m_Rig->Level()->GetPhysicsWorld()->IsPausedBy("exit"));
    EXPECT_FALSE(m_Rig->Level()->GetMainLayout()->IsPaused());
    EXPECT_GT(m_Rig->HeroObject()->GetX(), Upper.x + 50.0f) << "the character walked on";
    int lines = 0;
    for (const ZLog::LogEntry& entry : log.entries)
        lines += entry.message.find("two.plevel") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}
