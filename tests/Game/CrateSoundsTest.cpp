// Crates' sounds in the running game: knocks by impulse, at most one a
// quarter of a second and none while a character holds the crate still; the
// character's "crate" on picking up and throwing; the looping "slide" of a
// pushed crate.
#include "GLTestContext.h"
#include "GameplayRig.h"

#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Game/Behaviours/GrabbableBlock.h"
#include "Game/Behaviours/Player.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_world_callbacks.h>

#include <gtest/gtest.h>

#include <vector>

using FenmoorTest::GameplayRig;

namespace
{
    namespace DB = Fenmoor::DataBuilder;

    constexpr uint64_t Crate = 100;
    constexpr uint64_t Heavy = 110;
    constexpr uint64_t Mute = 120;

    void AddCrate(FenmoorTest::LevelSketch& sketch, uint64_t id, float x, DB::Properties crate, float y = 116.0f)
    {
        FenmoorTest::AddRigObject(sketch, id, x, y, 32, 32,
                                  {{"physics", "Box"},
                                   {"physicsType", "Dynamic"},
                                   {"physicsRestitution", "0"},
                                   {"physicsAllowSleep", "0"}},
                                  1, {FenmoorTest::Behaviour(id + 1, "GrabbableBlock", std::move(crate))});
        sketch.instances.back().object.animationSet = "Hero";
    }

    class CrateSoundsTest : public testing::Test
    {
    protected:
        // Skips the whole test: a skip inside a helper would return only
        // from the helper.
        void SetUp() override { FENMOOR_REQUIRE_DISPLAY(); }

        void Start(FenmoorTest::LevelSketch sketch)
        {
            m_Rig.sounds.insert(m_Rig.sounds.end(), {"crate", "thud", "slide"});
            if (!m_Rig.Start({{500, "play.plevel", std::move(sketch)}}))
                GTEST_SKIP() << "no X display";
            ASSERT_NE(m_Rig.HeroObject(), nullptr);
        }

        static DB::Properties Reaching()
        {
            DB::Properties player = FenmoorTest::PlayerScene::DefaultJump();
            player.push_back({"grabRange", "10"});
            return player;
        }

        b2Body* Body(uint64_t id) const { return m_Rig.Object(id)->GetPhysicsComponent()->GetBody(); }

        // The touching contact of an object's body with a body of that type
        // (or with the body of other, when given).
        b2Contact* ContactOf(uint64_t id, b2BodyType type, const b2Body* other = nullptr) const
        {
            for (b2ContactEdge* edge = Body(id)->GetContactList(); edge; edge = edge->next)
                if (edge->contact->IsTouching() && !edge->contact->GetFixtureA()->IsSensor() &&
                    !edge->contact->GetFixtureB()->IsSensor() &&
                    (other ? edge->other == other : edge->other->GetType() == type))
                    return edge->contact;
            return nullptr;
        }

        // A made-up impulse record of a real contact, handed to the world's
        // post-solve dispatch as if the solver had just applied it.
        void Hit(b2Contact* contact, float normalImpulse)
        {
            b2ContactImpulse impulse{};
            impulse.count = contact->GetManifold()->pointCount;
            impulse.normalImpulses[0] = normalImpulse;
            m_Rig.Level()->GetPhysicsWorld()->PostSolve(contact, &impulse);
        }

        GameplayRig m_Rig;
    };
}

TEST_F(CrateSoundsTest, AnImpactKnocksByItsImpulseAtMostOnceAQuarterSecond)
{
    FenmoorTest::LevelSketch sketch = FenmoorTest::HeroLevel("Play");
    AddCrate(sketch, Crate, 400.0f, {{"grabbable", "1"}});
    AddCrate(sketch, Heavy, 500.0f, {{"impactImpulse", "80"}});
    AddCrate(sketch, Mute, 600.0f, {{"grabbable", "1"}, {"impactImpulse", "0"}});
    Start(std::move(sketch));
    b2Contact* ground = ContactOf(Crate, b2_staticBody);
    ASSERT_NE(ground, nullptr);
    ASSERT_TRUE(m_Rig.Sounds("crate", Crate).empty()) << "settling is no knock";

    struct Row
    {
        float impulse;
        // Negative: no sound.
        float volume;
    };
    const Row rows[] = {{49.9f, -1.0f}, {50.0f, 0.25f}, {75.0f, 0.625f}, {100.0f, 1.0f}, {150.0f, 1.0f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.impulse);
        m_Rig.Frames(20);
        const std::size_t before = m_Rig.Sounds("crate", Crate).size();
        Hit(ground, row.impulse);
        const std::vector<FenmoorTest::SoundPlay> knocks = m_Rig.Sounds("crate", Crate);
        if (row.volume < 0.0f)
        {
            EXPECT_EQ(knocks.size(), before);
            continue;
        }
        ASSERT_EQ(knocks.size(), before + 1);
        EXPECT_NEAR(knocks.back().volume, row.volume, 1e-5f);
    }

    // Two hits 0.2 s apart: one knock; a third after more than 0.25 s knocks.
    m_Rig.Frames(20);
    const std::size_t before = m_Rig.Sounds("crate", Crate).size();
    Hit(ground, 100.0f);
    m_Rig.Frames(12);
    Hit(ground, 100.0f);
    EXPECT_EQ(m_Rig.Sounds("crate", Crate).size(), before + 1);
    m_Rig.Frames(4);
    Hit(ground, 100.0f);
    EXPECT_EQ(m_Rig.Sounds("crate", Crate).size(), before + 2);

    // A crate nobody may pick up thuds, against its own threshold; one whose
    // threshold is 0 is silent.
    Hit(ContactOf(Heavy, b2_staticBody), 120.0f);
    ASSERT_EQ(m_Rig.Sounds("thud", Heavy).size(), 1u);
    EXPECT_NEAR(m_Rig.Sounds("thud", Heavy)[0].volume, 0.25f + 0.75f * 0.5f, 1e-5f);
    Hit(ContactOf(Mute, b2_staticBody), 1000.0f);
    EXPECT_TRUE(m_Rig.Sounds("crate", Mute).empty());
    EXPECT_TRUE(m_Rig.Sounds("thud").size() == 1u);
}

TEST_F(CrateSoundsTest, ACrateACharacterStandsOnIsHeldStillAndSilent)
{
    FenmoorTest::LevelSketch sketch = FenmoorTest::HeroLevel("Play");
    // The character lands on it from just above.
    AddCrate(sketch, Crate, 200.0f, {{"grabbable", "1"}, {"pushable", "1"}});
    for (DB::Property& property : sketch.instances.front().object.properties)
        if (property.name == "y")
            property.value = "165";
    Start(std::move(sketch));
    ASSERT_NEAR(m_Rig.HeroObject()->GetY(), 100.0f + 32.0f + 16.0f, 0.5f);
    b2Contact* feet = ContactOf(Crate, b2_dynamicBody, Body(GameplayRig::Hero));
    ASSERT_NE(feet, nullptr);
    m_Rig.Frames(20);
    Hit(feet, 500.0f);
    EXPECT_TRUE(m_Rig.Sounds("crate", Crate).empty());
    // The same crate knocks against the ground.
    Hit(ContactOf(Crate, b2_staticBody), 500.0f);
    EXPECT_EQ(m_Rig.Sounds("crate", Crate).size(), 1u);
}

TEST_F(CrateSoundsTest, PickingUpAndThrowingPlayCrateFromTheCharacter)
{
    FenmoorTest::LevelSketch sketch = FenmoorTest::HeroLevel("Play", Reaching());
    AddCrate(sketch, Crate, 200.0f + 16.0f + 4.0f + 16.0f, {{"grabbable", "1"}});
    Start(std::move(sketch));
    App::Player* player = m_Rig.HeroObject()->FindComponent<App::Player>();

    m_Rig.Press('e');
    m_Rig.Frames(1);
    m_Rig.Release('e');
    ASSERT_TRUE(player->IsCarrying());
    const int pickUp = m_Rig.FrameCount();
    m_Rig.Frames(20);
    m_Rig.Press('e');
    m_Rig.Frames(1);
    m_Rig.Release('e');
    ASSERT_FALSE(player->IsCarrying());
    const int thrown = m_Rig.FrameCount();
    EXPECT_EQ(m_Rig.SoundFrames("crate", GameplayRig::Hero), (std::vector<int>{pickUp, thrown}));
}

TEST_F(CrateSoundsTest, APushedCrateLoopsOneSlideUntilItStops)
{
    FenmoorTest::LevelSketch sketch = FenmoorTest::HeroLevel("Play", Reaching());
    AddCrate(sketch, Crate, 200.0f + 16.0f + 8.0f + 16.0f, {{"pushable", "1"}});
    Start(std::move(sketch));
    App::GrabbableBlock* block = m_Rig.Object(Crate)->FindComponent<App::GrabbableBlock>();
    m_Rig.Press('d');
    m_Rig.Frames(60);
    EXPECT_TRUE(block->IsSlideSoundPlaying());
    const std::vector<FenmoorTest::SoundPlay> slides = m_Rig.Sounds("slide", 0);
    ASSERT_EQ(slides.size(), 1u);
    EXPECT_TRUE(slides[0].loop);
    // Let go, it slides on until friction slows it below 5 units/s (in
    // about 0.65 s).
    m_Rig.Release('d');
    m_Rig.Frames(30);
    EXPECT_TRUE(block->IsSlideSoundPlaying());
    m_Rig.Frames(20);
    EXPECT_FALSE(block->IsSlideSoundPlaying());
    EXPECT_EQ(m_Rig.Sounds("slide", 0).size(), 1u);
}

TEST_F(CrateSoundsTest, LiftingASlidingCrateStopsItsSlide)
{
    FenmoorTest::LevelSketch sketch = FenmoorTest::HeroLevel("Play", Reaching());
    AddCrate(sketch, Crate, 200.0f + 16.0f + 8.0f + 16.0f, {{"pushable", "1"}, {"grabbable", "1"}});
    Start(std::move(sketch));
    App::GrabbableBlock* block = m_Rig.Object(Crate)->FindComponent<App::GrabbableBlock>();
    m_Rig.Press('d');
    m_Rig.Frames(30);
    ASSERT_TRUE(block->IsSlideSoundPlaying());
    m_Rig.Press('e');
    m_Rig.Frames(1);
    m_Rig.Release('e');
    ASSERT_EQ(block->GetCarrier(), m_Rig.HeroObject()->FindComponent<App::Player>());
    m_Rig.Frames(2);
    EXPECT_FALSE(block->IsSlideSoundPlaying());
    m_Rig.Frames(30);
    EXPECT_EQ(m_Rig.Sounds("slide", 0).size(), 1u) << "not while carried";
}
