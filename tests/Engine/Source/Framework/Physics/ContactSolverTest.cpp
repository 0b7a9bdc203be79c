// The game's contact solver inside the box2d library: the immovable flags of a
// contact, and Box2D's own results wherever no flag is set.
#include "Framework/Physics/ContactFlags.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <utility>

namespace
{
    // The game's units: 16 world units per physics unit, its default gravity
    // of -500 world units/s², steps of 1/60 s with 10 and 10 iterations.
    constexpr float Scale = 16.0f;
    constexpr float Gravity = 500.0f / Scale;
    constexpr float Dt = 1.0f / 60.0f;

    void Step(b2World& world, int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            world.Step(Dt, 10, 10);
    }

    b2Body* AddBox(b2World& world, b2BodyType type, b2Vec2 centre, b2Vec2 halfSize, float density)
    {
        b2BodyDef def;
        def.type = type;
        def.position = centre;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(halfSize.x, halfSize.y);
        body->CreateFixture(&shape, density);
        return body;
    }

    b2Contact* ContactBetween(const b2Body* a, const b2Body* b)
    {
        for (const b2ContactEdge* edge = a->GetContactList(); edge; edge = edge->next)
            if (edge->other == b)
                return edge->contact;
        return nullptr;
    }

    // The normal impulse the solver reported for each touching pair of bodies
    // in the last step (the sum over the contact's points).
    class ImpulseRecorder : public b2ContactListener
    {
    public:
        void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override
        {
            float sum = 0.0f;
            for (int32 i = 0; i < impulse->count; ++i)
                sum += impulse->normalImpulses[i];
            m_Impulses[Key(contact->GetFixtureA()->GetBody(), contact->GetFixtureB()->GetBody())] = sum;
        }

        void Clear() { m_Impulses.clear(); }

        // NaN when the pair reported nothing (not touching, or not solved).
        float Between(const b2Body* a, const b2Body* b) const
        {
            const auto found = m_Impulses.find(Key(a, b));
            return found == m_Impulses.end() ? std::numeric_limits<float>::quiet_NaN() : found->second;
        }

    private:
        static std::pair<const b2Body*, const b2Body*> Key(const b2Body* a, const b2Body* b)
        {
            return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
        }

        std::map<std::pair<const b2Body*, const b2Body*>, float> m_Impulses;
    };

    TEST(ContactSolverTest, FreeFallAtTheGameScaleFollowsBox2DsIntegration)
    {
        // Box2D integrates velocity before position: after n steps a body has
        // fallen g·dt²·n(n+1)/2, not g·t²/2.
        struct Case { int steps; float fallen; };
        for (const Case& c : {Case{1, 0.1389f}, Case{30, 64.58f}, Case{60, 254.17f}})
        {
            SCOPED_TRACE(c.steps);
            b2World world(b2Vec2(0.0f, -Gravity));
            b2Body* box = AddBox(world, b2_dynamicBody, b2Vec2(0.0f, 100.0f), b2Vec2(1.0f, 1.0f), 2.5f);
            Step(world, c.steps);
            const float fallen = (100.0f - box->GetPosition().y) * Scale;
            EXPECT_NEAR(fallen, Gravity * Dt * Dt * c.steps * (c.steps + 1) / 2.0f * Scale, 0.01f);
            EXPECT_NEAR(fallen, c.fallen, 0.01f);
        }
    }

    // Two 32 × 32 crates (density 2.5) stacked on static ground, settled, with
    // sleeping off so every step solves them.
    class StackTest : public testing::TestWithParam<bool>
    {
    protected:
        void SetUp() override
        {
            world.SetAllowSleeping(false);
            world.SetContactListener(&impulses);
            ground = AddBox(world, b2_staticBody, b2Vec2(0.0f, -1.0f), b2Vec2(20.0f, 1.0f), 0.0f);
            // Both creation orders, so that the lower crate is fixture A of
            // the pair's contact in one and fixture B in the other.
            if (GetParam())
            {
                lower = AddBox(world, b2_dynamicBody, b2Vec2(0.0f, 1.0f), b2Vec2(1.0f, 1.0f), 2.5f);
                upper = AddBox(world, b2_dynamicBody, b2Vec2(0.0f, 3.0f), b2Vec2(1.0f, 1.0f), 2.5f);
            }
            else
            {
                upper = AddBox(world, b2_dynamicBody, b2Vec2(0.0f, 3.0f), b2Vec2(1.0f, 1.0f), 2.5f);
                lower = AddBox(world, b2_dynamicBody, b2Vec2(0.0f, 1.0f), b2Vec2(1.0f, 1.0f), 2.5f);
            }
            Step(world, 120);
            pair = ContactBetween(lower, upper);
            ASSERT_NE(pair, nullptr);
            ASSERT_TRUE(pair->IsTouching());
            lowerIsA = pair->GetFixtureA()->GetBody() == lower;
            // One crate's weight over one step: the impulse a resting crate
            // presses with.
            weight = lower->GetMass() * Gravity * Dt;
        }

        void StepOnce()
        {
            impulses.Clear();
            Step(world);
        }

        float GroundImpulse() const { return impulses.Between(ground, lower); }
        float PairImpulse() const { return impulses.Between(lower, upper); }

        b2World world{b2Vec2(0.0f, -Gravity)};
        ImpulseRecorder impulses;
        b2Body* ground = nullptr;
        b2Body* lower = nullptr;
        b2Body* upper = nullptr;
        b2Contact* pair = nullptr;
        bool lowerIsA = false;
        float weight = 0.0f;
    };

    INSTANTIATE_TEST_SUITE_P(CreationOrder, StackTest, testing::Bool(),
        [](const testing::TestParamInfo<bool>& info) { return info.param ? "LowerFirst" : "UpperFirst"; });

    TEST_P(StackTest, WithoutFlagsTheGroundCarriesBothCrates)
    {
        // 2 × 2 physics units at density 2.5: mass 10, 10 · 31.25 / 60.
        ASSERT_NEAR(weight, 5.208f, 0.001f);
        StepOnce();
        EXPECT_NEAR(GroundImpulse(), 2.0f * weight, 0.01f);
        EXPECT_NEAR(PairImpulse(), weight, 0.01f);
    }

    TEST_P(StackTest, TheLowerCrateImmovableInThePairCarriesTheUpperOneAlone)
    {
        const b2Vec2 upperAt = upper->GetPosition();
        App::ContactFlags::Set(*pair, App::ContactFlags::Immovable(lowerIsA), true);
        for (int i = 0; i < 60; ++i)
        {
            StepOnce();
            ASSERT_NEAR(GroundImpulse(), weight, 0.01f) << "step " << i;
            // The upper crate rests on it as on static ground: the pair still
            // reports the impulse that holds it.
            ASSERT_NEAR(PairImpulse(), weight, 0.01f) << "step " << i;
        }
        EXPECT_NEAR(upper->GetPosition().y, upperAt.y, 0.005f);
        EXPECT_NEAR(upper->GetLinearVelocity().y, 0.0f, 0.01f);
        EXPECT_TRUE(pair->IsTouching());
        EXPECT_TRUE(pair->IsEnabled());
    }

    TEST_P(StackTest, BothBitsMoveNeitherCrateThroughTheirContact)
    {
        const float lowerY = lower->GetPosition().y;
        App::ContactFlags::Set(*pair, App::ContactFlags::ImmovableA, true);
        App::ContactFlags::Set(*pair, App::ContactFlags::ImmovableB, true);
        StepOnce();
        EXPECT_EQ(PairImpulse(), 0.0f);
        EXPECT_NEAR(GroundImpulse(), weight, 0.01f);
        // The upper crate got nothing from the pair: it falls freely.
        EXPECT_NEAR(upper->GetLinearVelocity().y, -Gravity * Dt, 1e-4f);
        EXPECT_NEAR(lower->GetPosition().y, lowerY, 0.001f);
    }

    TEST_P(StackTest, ClearingTheBitsRestoresTheExchange)
    {
        App::ContactFlags::Set(*pair, App::ContactFlags::ImmovableA, true);
        App::ContactFlags::Set(*pair, App::ContactFlags::ImmovableB, true);
        StepOnce();
        ASSERT_EQ(PairImpulse(), 0.0f);

        App::ContactFlags::Set(*pair, App::ContactFlags::ImmovableA, false);
        App::ContactFlags::Set(*pair, App::ContactFlags::ImmovableB, false);
        EXPECT_FALSE(App::ContactFlags::Test(*pair, App::ContactFlags::ImmovableA));
        EXPECT_FALSE(App::ContactFlags::Test(*pair, App::ContactFlags::ImmovableB));
        StepOnce();
        EXPECT_GT(PairImpulse(), 0.0f);
        Step(world, 60);
        StepOnce();
        EXPECT_NEAR(GroundImpulse(), 2.0f * weight, 0.01f);
        EXPECT_NEAR(PairImpulse(), weight, 0.01f);
    }

    TEST_P(StackTest, TheBitsLeaveBox2DsOwnFlagsAlone)
    {
        for (const uint32_t flag : {App::ContactFlags::ImmovableA, App::ContactFlags::ImmovableB})
        {
            SCOPED_TRACE(flag);
            App::ContactFlags::Set(*pair, flag, true);
            EXPECT_TRUE(App::ContactFlags::Test(*pair, flag));
            EXPECT_TRUE(pair->IsTouching());
            EXPECT_TRUE(pair->IsEnabled());
            pair->SetEnabled(false);
            EXPECT_TRUE(App::ContactFlags::Test(*pair, flag));
            pair->SetEnabled(true);
            // They survive Box2D's update of the contact in the next step.
            StepOnce();
            EXPECT_TRUE(App::ContactFlags::Test(*pair, flag));
            App::ContactFlags::Set(*pair, flag, false);
            EXPECT_FALSE(App::ContactFlags::Test(*pair, flag));
            EXPECT_TRUE(pair->IsTouching());
            EXPECT_TRUE(pair->IsEnabled());
        }
    }

    TEST_P(StackTest, ANewContactBetweenTheSameCratesStartsClear)
    {
        App::ContactFlags::Set(*pair, App::ContactFlags::Immovable(lowerIsA), true);
        const b2Vec2 upperAt = upper->GetPosition();
        // Far enough that the broad phase ends the contact.
        upper->SetTransform(b2Vec2(50.0f, 3.0f), 0.0f);
        Step(world);
        ASSERT_EQ(ContactBetween(lower, upper), nullptr);

        upper->SetTransform(upperAt, 0.0f);
        upper->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        Step(world);
        b2Contact* again = ContactBetween(lower, upper);
        ASSERT_NE(again, nullptr);
        EXPECT_FALSE(App::ContactFlags::Test(*again, App::ContactFlags::ImmovableA));
        EXPECT_FALSE(App::ContactFlags::Test(*again, App::ContactFlags::ImmovableB));
        Step(world, 60);
        StepOnce();
        EXPECT_NEAR(GroundImpulse(), 2.0f * weight, 0.01f);
    }

    TEST(ContactSolverTest, TheCreationOrdersPutTheLowerCrateOnBothSides)
    {
        // StackTest covers both immovable bits only if this holds.
        std::map<bool, int> sides;
        for (const bool lowerFirst : {true, false})
        {
            b2World world(b2Vec2(0.0f, -Gravity));
            b2Body* lower = nullptr;
            b2Body* upper = nullptr;
            AddBox(world, b2_staticBody, b2Vec2(0.0f, -1.0f), b2Vec2(20.0f, 1.0f), 0.0f);
            if (lowerFirst)
                lower = AddBox(world, b2_dynamicBody, b2Vec2(0.0f, 1.0f), b2Vec2(1.0f, 1.0f), 2.5f);
            upper = AddBox(world, b2_dynamicBody, b2Vec2(0.0f, 3.0f), b2Vec2(1.0f, 1.0f), 2.5f);
            if (!lowerFirst)
                lower = AddBox(world, b2_dynamicBody, b2Vec2(0.0f, 1.0f), b2Vec2(1.0f, 1.0f), 2.5f);
            Step(world);
            const b2Contact* pair = ContactBetween(lower, upper);
            ASSERT_NE(pair, nullptr);
            ++sides[pair->GetFixtureA()->GetBody() == lower];
        }
        EXPECT_EQ(sides.size(), 2u);
    }

    // A bullet hits a crate standing on the ground. Time-of-impact sub-steps
    // solve the contact first; the crate flagged immovable in it is not moved
    // by either stage and the bullet rebounds as from a wall.
    TEST(ContactSolverTest, AnImmovableCrateIsNotShovedByABullet)
    {
        class FlagCrate : public b2ContactListener
        {
        public:
            const b2Body* crate = nullptr;
            const b2Body* bullet = nullptr;
            bool flag = false;
            int flagged = 0;

            void BeginContact(b2Contact* contact) override
            {
                const b2Body* a = contact->GetFixtureA()->GetBody();
                const b2Body* b = contact->GetFixtureB()->GetBody();
                if (flag && ((a == crate && b == bullet) || (a == bullet && b == crate)))
                {
                    App::ContactFlags::Set(*contact, App::ContactFlags::Immovable(a == crate), true);
                    ++flagged;
                }
            }
        };

        for (const bool flag : {false, true})
        {
            SCOPED_TRACE(flag);
            b2World world(b2Vec2(0.0f, -Gravity));
            world.SetAllowSleeping(false);
            FlagCrate listener;
            world.SetContactListener(&listener);
            AddBox(world, b2_staticBody, b2Vec2(0.0f, -1.0f), b2Vec2(40.0f, 1.0f), 0.0f);
            b2Body* crate = AddBox(world, b2_dynamicBody, b2Vec2(0.0f, 1.0f), b2Vec2(1.0f, 1.0f), 2.5f);
            Step(world, 60);
            const b2Vec2 crateAt = crate->GetPosition();

            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.bullet = true;
            def.position.Set(-20.0f, 1.0f);
            def.linearVelocity.Set(150.0f, 0.0f);  // 2.5 units a step: past the crate's 2 in one
            def.gravityScale = 0.0f;
            b2Body* bullet = world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = 0.1f;
            bullet->CreateFixture(&circle, 50.0f);
            listener.crate = crate;
            listener.bullet = bullet;
            listener.flag = flag;
            Step(world, 20);

            EXPECT_LT(bullet->GetPosition().x, crate->GetPosition().x) << "the bullet passed through";
            if (flag)
            {
                EXPECT_EQ(listener.flagged, 1);
                EXPECT_NEAR(crate->GetPosition().x, crateAt.x, 1e-4f);
                EXPECT_NEAR(crate->GetAngle(), 0.0f, 1e-4f);
                EXPECT_LT(bullet->GetLinearVelocity().x, 0.0f);
            }
            else
            {
                EXPECT_GT(crate->GetPosition().x - crateAt.x, 0.5f);
            }
        }
    }
}
