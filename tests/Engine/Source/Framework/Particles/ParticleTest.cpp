// One particle: its path as a formula of its age, and the quad it writes.
#include "Framework/Entities/PropertySet.h"
#include "Framework/Particles/Particle.h"
#include "Framework/Particles/ParticleDef.h"
#include "Framework/Particles/ParticleSpawnParams.h"
#include "ParticleTestLevel.h"
#include "ZRenderer/VertexTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    class ParticleTest : public FenmoorTest::ParticleLevelTest
    {
    protected:
        ParticleTest()
        {
            App::AnimationSet* set = level->LoadAnimationSet("Spark");
            if (set)
                level->CreateAnimation(set->GetData(), 0);
        }

        // A kind with the spark animation and a size unless the pairs say
        // otherwise.
        App::ParticleDef* Kind(Pairs pairs, bool sized = true, bool animated = true)
        {
            App::PropertySet properties;
            if (animated)
                pairs.insert(pairs.begin(), {"animation", std::to_string(FenmoorTest::SparkAnimationId)});
            if (sized)
                pairs.insert(pairs.begin(), {"sizeX", "2"});
            for (const auto& [name, value] : pairs)
                properties.Add(App::PlatformFlags(), name, App::PlatformFlags(), 0, value);
            m_Kinds.push_back(std::make_unique<App::ParticleDef>(level.get(), properties));
            return m_Kinds.back().get();
        }

        // A particle of the kind at the origin, 2 x 2, with the velocity.
        App::Particle Make(App::ParticleDef* kind, b2Vec2 velocity = b2Vec2(0, 0), float lifetime = 1.0f,
                           float startTime = 0.0f, float angle = 0.0f)
        {
            App::ParticleSpawnParams params;
            params.kind = kind;
            params.position = b2Vec2(0, 0);
            params.velocity = velocity;
            params.lifetime = lifetime;
            params.birthSize = b2Vec2(2, 2);
            params.deathSize = b2Vec2(2, 2);
            params.startTime = startTime;
            params.angle = angle;
            params.angularVelocity = 0.0f;
            params.colour = kind->SampleColour();
            params.filled = true;
            App::Particle particle{};
            particle.Init(params, nullptr);
            return particle;
        }

        // Updates by dt inside a large owner box.
        bool Update(App::Particle& particle, float dt, const ZUtil::Colour<float>& colour = {1, 1, 1, 1})
        {
            b2AABB owner;
            owner.lowerBound.Set(-1000, -1000);
            owner.upperBound.Set(1000, 1000);
            node = owner;
            return particle.Update(dt, owner, node, colour, quad, nullptr);
        }

        ZRenderer::VertexPosUvsCol quad[4] = {};
        b2AABB node;
        std::vector<std::unique_ptr<App::ParticleDef>> m_Kinds;
    };
}

TEST_F(ParticleTest, PositionFollowsVelocityAndGravity)
{
    App::Particle p = Make(Kind({{"gravityY", "-10"}}), b2Vec2(3, 4), 10.0f);
    const App::ParticleState s = p.Evaluate(2.0f);
    ASSERT_TRUE(s.alive);
    EXPECT_FLOAT_EQ(s.position.x, 6.0f);
    EXPECT_FLOAT_EQ(s.position.y, 8.0f - 20.0f);
    EXPECT_FLOAT_EQ(s.velocity.y, 4.0f - 20.0f);
    EXPECT_FLOAT_EQ(s.lifeFraction, 0.2f);
    EXPECT_FALSE(p.Evaluate(-0.1f).alive);
    EXPECT_FALSE(p.Evaluate(10.1f).alive);

    // Held: no gravity; moving the path keeps its shape.
    p.SetHeld(true);
    EXPECT_FLOAT_EQ(p.Evaluate(2.0f).position.y, 8.0f);
    p.SetHeld(false);
    p.Translate(b2Vec2(1, 1));
    EXPECT_FLOAT_EQ(p.Evaluate(2.0f).position.x, 7.0f);
}

TEST_F(ParticleTest, SetVelocityAtContinuesThePathFromTheSamePoint)
{
    App::Particle p = Make(Kind({{"gravityY", "-10"}}), b2Vec2(3, 4), 10.0f);
    const b2Vec2 before = p.EvaluateCurved(2.0f).position;
    p.SetVelocityAt(b2Vec2(-1, 0), 2.0f);
    const App::ParticleState s = p.EvaluateCurved(2.0f);
    EXPECT_NEAR(s.position.x, before.x, 1e-4f);
    EXPECT_NEAR(s.position.y, before.y, 1e-4f);
    EXPECT_NEAR(s.velocity.x, -1.0f, 1e-5f);
    EXPECT_NEAR(s.velocity.y, 0.0f, 1e-5f);
}

TEST_F(ParticleTest, TimeExponentCurvesTheLifeButEndsOnTime)
{
    App::Particle p = Make(Kind({{"timeExponent", "2"}}), b2Vec2(1, 0), 2.0f);
    // x seconds after its delay it shows its state at x^2 / L.
    EXPECT_FLOAT_EQ(p.EvaluateCurved(1.0f).position.x, 0.5f);
    EXPECT_FLOAT_EQ(p.EvaluateCurved(1.5f).position.x, 1.125f);
    EXPECT_FLOAT_EQ(p.EvaluateCurved(2.0f).position.x, 2.0f);
}

TEST_F(ParticleTest, AStartDelayHidesTheQuadAndDelaysTheLife)
{
    App::Particle p = Make(Kind({}), b2Vec2(1, 0), 1.0f, 1.0f);
    ASSERT_TRUE(Update(p, 0.5f));
    for (const auto& v : quad)
    {
        EXPECT_EQ(v.position.x, App::Particle::HiddenCoordinate);
        EXPECT_EQ(v.position.y, App::Particle::HiddenCoordinate);
    }
    // Its lifetime counts from the end of the delay.
    ASSERT_TRUE(Update(p, 1.0f));
    EXPECT_FLOAT_EQ(quad[0].position.x, 0.5f - 1.0f);
    EXPECT_FALSE(Update(p, 0.6f));
    EXPECT_FALSE(p.IsAlive());
}

TEST_F(ParticleTest, FadesInAndOutOverItsLife)
{
    struct Case
    {
        Pairs pairs;
        float age;
        unsigned char alpha;
    };
    const std::vector<Case> cases = {
        {{}, 0.25f, 128},
        {{}, 0.5f, 255},
        {{}, 0.75f, 128},
        {{}, 1.0f, 0},
        {{{"fadeinEnd", "0"}}, 0.0f, 255},
        {{{"fadeinEnd", "0"}, {"fadeoutStart", "1"}}, 1.0f, 255},
        {{{"alpha", "0.5"}, {"fadeinEnd", "0"}, {"fadeoutStart", "1"}}, 0.5f, 128},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.age);
        App::Particle p = Make(Kind(c.pairs));
        ASSERT_TRUE(Update(p, c.age));
        for (const auto& v : quad)
            EXPECT_EQ(v.colour.a, c.alpha);
    }
    // The owner's colour multiplies the particle's.
    App::Particle p = Make(Kind({{"red", "0.5"}, {"fadeinEnd", "0"}}));
    ASSERT_TRUE(Update(p, 0.1f, ZUtil::Colour<float>(0.5f, 1.0f, 1.0f, 1.0f)));
    EXPECT_EQ(quad[0].colour.r, 64);
    EXPECT_EQ(quad[0].colour.g, 255);
}

TEST_F(ParticleTest, QuadCornersByRotateMode)
{
    // No turn: the box about the position.
    App::Particle plain = Make(Kind({{"rotateMode", "None"}}), b2Vec2(0, 0), 10.0f, 0.0f, 45.0f);
    ASSERT_TRUE(Update(plain, 0.1f));
    const std::vector<b2Vec2> box = {b2Vec2(-1, -1), b2Vec2(1, -1), b2Vec2(-1, 1), b2Vec2(1, 1)};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_FLOAT_EQ(quad[k].position.x, box[k].x);
        EXPECT_FLOAT_EQ(quad[k].position.y, box[k].y);
    }
    EXPECT_FLOAT_EQ(node.lowerBound.x, -1000.0f);

    // Constant at 90 degrees draws upright; at 0 its up axis is +x, so
    // its first corner (bottom-left of the picture) lies at (-1, +1).
    const std::vector<std::pair<float, b2Vec2>> angles = {{90.0f, b2Vec2(-1, -1)}, {0.0f, b2Vec2(-1, 1)}};
    for (const auto& [angle, corner] : angles)
    {
        App::Particle turned = Make(Kind({}), b2Vec2(0, 0), 10.0f, 0.0f, angle);
        ASSERT_TRUE(Update(turned, 0.1f));
        EXPECT_NEAR(quad[0].position.x, corner.x, 1e-5f) << angle;
        EXPECT_NEAR(quad[0].position.y, corner.y, 1e-5f) << angle;
    }

    // FollowHeading turns its up axis along the velocity; at rest it is a
    // point.
    App::Particle heading = Make(Kind({{"rotateMode", "FollowHeading"}}), b2Vec2(0, 5), 10.0f);
    ASSERT_TRUE(Update(heading, 0.2f));
    EXPECT_NEAR(quad[0].position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(quad[0].position.y, 0.0f, 1e-5f);
    App::Particle resting = Make(Kind({{"rotateMode", "FollowHeading"}}), b2Vec2(0, 0), 10.0f);
    ASSERT_TRUE(Update(resting, 0.2f));
    for (const auto& v : quad)
    {
        EXPECT_EQ(v.position.x, 0.0f);
        EXPECT_EQ(v.position.y, 0.0f);
    }
}

TEST_F(ParticleTest, KindsThatCannotBeDrawnKillTheirParticles)
{
    // A bounded kind dies once its centre leaves the owner's box; an
    // unbounded one flies on.
    App::Particle bounded = Make(Kind({{"bounded", "1"}}), b2Vec2(2000, 0), 10.0f);
    EXPECT_FALSE(Update(bounded, 1.0f));
    App::Particle free = Make(Kind({}), b2Vec2(2000, 0), 10.0f);
    EXPECT_TRUE(Update(free, 1.0f));

    // No animation: never drawn.
    App::Particle blind = Make(Kind({}, true, false));
    EXPECT_FALSE(Update(blind, 0.1f));
}

TEST_F(ParticleTest, NothingNotFiniteReachesTheQuadOrTheNodeBox)
{
    const ZRenderer::VertexPosUvsCol untouched = {b2Vec2(5, 5), b2Vec2(0, 0), ZUtil::Colour<unsigned char>()};
    struct Case
    {
        const char* what;
        App::Particle particle;
    };
    std::vector<Case> cases;
    // A lifetime of 0 makes a life fraction of 0 / 0.
    cases.push_back({"lifetime 0", Make(Kind({}), b2Vec2(0, 0), 0.0f)});
    cases.push_back({"infinite speed", Make(Kind({}), b2Vec2(std::numeric_limits<float>::infinity(), 0), 1.0f)});
    // A kind that gives no size would draw at the size marker.
    App::ParticleDef* sizeless = Kind({}, false);
    App::Particle marker = Make(sizeless);
    cases.push_back({"no size", marker});
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (auto& v : quad)
            v = untouched;
        EXPECT_FALSE(Update(c.particle, 0.0f));
        EXPECT_FALSE(c.particle.IsAlive());
        EXPECT_EQ(quad[0].position.x, 5.0f);
        EXPECT_TRUE(std::isfinite(node.lowerBound.x) && std::isfinite(node.upperBound.y));
        EXPECT_EQ(node.upperBound.x, 1000.0f);
    }
}
