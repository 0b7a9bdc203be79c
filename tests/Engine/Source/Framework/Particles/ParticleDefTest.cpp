// Kinds of particle: the settings a "ParticleDefSettings" record gives, the
// values drawn from them, their order by explode z and the weighted pick.
#include "Framework/Entities/PropertySet.h"
#include "Framework/Particles/ParticleDef.h"
#include "Framework/Particles/ParticleDefSet.h"
#include "ParticleTestLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // Each name/value pair is added with default PlatformFlags on both sides and 0 for the other
    // argument. Values stay text, and ParticleDef parses them, including forms such as
    // "uniform(0.2, 0.3)".
    App::PropertySet Properties(const Pairs& pairs)
    {
        App::PropertySet set;
        for (const auto& [name, value] : pairs)
            set.Add(App::PlatformFlags(), name, App::PlatformFlags(), 0, value);
        return set;
    }

    class ParticleDefTest : public FenmoorTest::ParticleLevelTest
    {
    protected:
        // Each kind is built against the fixture's level, and GetAnimation looks ids up among that
        // level's animations.
        App::ParticleDef Def(const Pairs& pairs) { return App::ParticleDef(level.get(), Properties(pairs)); }
    };

    // M is what SampleSizes gives on both axes when no size key is set, as the case with no keys
    // shows.
    constexpr float M = App::ParticleDef::SizeMarker;
}

TEST_F(ParticleDefTest, AnEmptyRecordGivesTheDefaults)
{
    const App::ParticleDef def = Def({});
    EXPECT_EQ(def.GetSpawnPriority(), 1.0f);
    EXPECT_EQ(def.GetExplosionMinSpawn(), 0);
    EXPECT_EQ(def.GetExplodeZ(), 0);
    // By default fade-in ends and fade-out starts at the same point, 0.5.
    EXPECT_EQ(def.GetFadeInEnd(), 0.5f);
    EXPECT_EQ(def.GetFadeOutStart(), 0.5f);
    EXPECT_EQ(def.GetAnimationScale(), 1.0f);
    EXPECT_EQ(def.GetTimeExponent(), 1.0f);
    EXPECT_EQ(def.GetRotateMode(), App::ParticleDef::RotateMode::Constant);
    EXPECT_FALSE(def.IsBounded());
    EXPECT_EQ(def.GetAnimation(), nullptr);
    EXPECT_EQ(def.GetGravity().x, 0.0f);
    EXPECT_EQ(def.GetGravity().y, 0.0f);
    EXPECT_FALSE(def.HasSize());

    // Born at the centre, speed 1 along the emitter's x axis, for a second,
    // white and opaque, no delay, no turn.
    const b2Vec2 at = def.SamplePosition(b2Vec2(3, 4), b2Vec2(1, 1), b2Vec2(10, 10), 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.y, 4.0f);
    const b2Vec2 v = def.SampleVelocity();
    EXPECT_FLOAT_EQ(v.x, 1.0f);
    EXPECT_NEAR(v.y, 0.0f, 1e-7f);
    EXPECT_EQ(def.SampleLifetime(), 1.0f);
    EXPECT_EQ(def.SampleStartTime(), 0.0f);
    EXPECT_EQ(def.SampleStartAngle(), 0.0f);
    EXPECT_EQ(def.SampleAngularVelocity(), 0.0f);
    EXPECT_EQ(def.SampleAnimationStart(), 0.0f);
    EXPECT_EQ(def.SampleColour(), ZUtil::Colour<float>(1, 1, 1, 1));
}

TEST_F(ParticleDefTest, SettingsAreReadUnderTheirKeys)
{
    // The fade keys are spelled "fadeinEnd" and "fadeoutStart", with a lower-case i and o, unlike
    // the getters. "alpha" is a uniform range, so only its interval is checked.
    const App::ParticleDef def = Def({{"spawnPriority", "2.5"},
                                      {"explosionMinSpawn", "4"},
                                      {"explodeZ", "-3"},
                                      {"fadeinEnd", "0.1"},
                                      {"fadeoutStart", "0.9"},
                                      {"gravityX", "1"},
                                      {"gravityY", "-9.5"},
                                      {"animationScale", "3"},
                                      {"timeExponent", "2"},
                                      {"bounded", "1"},
                                      {"lifetime", "4"},
                                      {"startTime", "0.25"},
                                      {"red", "0.5"},
                                      {"alpha", "uniform(0.2, 0.3)"},
                                      {"animation", std::to_string(FenmoorTest::SparkAnimationId)}});
    EXPECT_EQ(def.GetSpawnPriority(), 2.5f);
    EXPECT_EQ(def.GetExplosionMinSpawn(), 4);
    EXPECT_EQ(def.GetExplodeZ(), -3);
    EXPECT_EQ(def.GetFadeInEnd(), 0.1f);
    EXPECT_EQ(def.GetFadeOutStart(), 0.9f);
    EXPECT_EQ(def.GetGravity().y, -9.5f);
    EXPECT_EQ(def.GetAnimationScale(), 3.0f);
    EXPECT_EQ(def.GetTimeExponent(), 2.0f);
    EXPECT_TRUE(def.IsBounded());
    EXPECT_EQ(def.SampleLifetime(), 4.0f);
    EXPECT_EQ(def.SampleStartTime(), 0.25f);
    const ZUtil::Colour<float> c = def.SampleColour();
    EXPECT_EQ(c.r, 0.5f);
    // Only red is set, so green keeps its default of 1.
    EXPECT_EQ(c.g, 1.0f);
    EXPECT_GE(c.a, 0.2f);
    EXPECT_LT(c.a, 0.3f);
    // No animation was created in this level with that id.
    EXPECT_EQ(def.GetAnimation(), nullptr);
}

TEST_F(ParticleDefTest, TheAnimationIsFoundByIdAmongTheLevelsAnimations)
{
    App::AnimationSet* set = level->LoadAnimationSet("Spark");
    ASSERT_NE(set, nullptr);
    // The spark animation is created under the same id the kind's "animation" key names.
    App::Animation* spark = level->CreateAnimation(set->GetData(), 0);
    EXPECT_EQ(Def({{"animation", std::to_string(FenmoorTest::SparkAnimationId)}}).GetAnimation(), spark);
    // Another kind of entity under the id, or no entity, gives none.
    EXPECT_EQ(Def({{"animation", "12345"}}).GetAnimation(), nullptr);
    EXPECT_EQ(Def({{"animation", "0"}}).GetAnimation(), nullptr);
}

TEST_F(ParticleDefTest, RotateModeTextsAreComparedExactly)
{
    // Only the exact texts "None", "FollowHeading" and "Constant" select a mode. A wrong case or a
    // trailing space falls back to Constant, the default.
    const std::vector<std::pair<const char*, App::ParticleDef::RotateMode>> cases = {
        {"None", App::ParticleDef::RotateMode::None},
        {"FollowHeading", App::ParticleDef::RotateMode::FollowHeading},
        {"Constant", App::ParticleDef::RotateMode::Constant},
        {"none", App::ParticleDef::RotateMode::Constant},
        {"None ", App::ParticleDef::RotateMode::Constant},
        {"followheading", App::ParticleDef::RotateMode::Constant},
    };
    for (const auto& [text, mode] : cases)
        EXPECT_EQ(Def({{"rotateMode", text}}).GetRotateMode(), mode) << text;
}

TEST_F(ParticleDefTest, SizesAndScales)
{
    struct Case
    {
        Pairs pairs;
        b2Vec2 birth;
        b2Vec2 death;
    };
    // From the cases: a missing size axis takes the other axis, a missing end size takes the start
    // size, and a missing scale takes the other scale. For example, sizeX 2 with scale 2 and
    // scaleEnd 0 gives 2 × 2 = 4 at birth and 0 at death. With sizeX 2 and only scaleEnd 0, both
    // ends are 0.
    const std::vector<Case> cases = {
        {{{"sizeX", "2"}}, b2Vec2(2, 2), b2Vec2(2, 2)},
        {{{"sizeY", "3"}}, b2Vec2(3, 3), b2Vec2(3, 3)},
        {{{"sizeX", "2"}, {"sizeY", "4"}, {"sizeXEnd", "6"}}, b2Vec2(2, 4), b2Vec2(6, 4)},
        {{{"sizeX", "2"}, {"scaleEnd", "0"}}, b2Vec2(0, 0), b2Vec2(0, 0)},
        {{{"sizeX", "2"}, {"scale", "2"}, {"scaleEnd", "0"}}, b2Vec2(4, 4), b2Vec2(0, 0)},
        {{{"sizeX", "2"}, {"scale", "3"}}, b2Vec2(6, 6), b2Vec2(6, 6)},
        {{}, b2Vec2(M, M), b2Vec2(M, M)},
    };
    for (const Case& c : cases)
    {
        // Each case is labelled by its first key, and the empty one as "no keys".
        SCOPED_TRACE(c.pairs.empty() ? std::string("no keys") : c.pairs.front().first);
        b2Vec2 birth;
        b2Vec2 death;
        Def(c.pairs).SampleSizes(birth, death);
        EXPECT_EQ(birth.x, c.birth.x);
        EXPECT_EQ(birth.y, c.birth.y);
        EXPECT_EQ(death.x, c.death.x);
        EXPECT_EQ(death.y, c.death.y);
    }
}

TEST_F(ParticleDefTest, OffsetsPlaceTheBirthInTheTurnedScaledBox)
{
    // Top-left corner of a 20 x 10 box scaled by 2, turned by 90 degrees.
    const App::ParticleDef def = Def({{"offsetX", "0"}, {"offsetY", "1"}});
    // Offsets 0 and 1 pick the −x and +y edges of the half size (10, 5) scaled by 2, giving (−20,
    // +10). Turning that by 90 degrees gives (−10, −20), so the birth is (90, 30).
    const b2Vec2 at = def.SamplePosition(b2Vec2(100, 50), b2Vec2(2, 2), b2Vec2(10, 5), 1.0f, 0.0f);
    // Unturned the corner lies at (-20, +10) from the centre.
    EXPECT_FLOAT_EQ(at.x, 100.0f - 10.0f);
    EXPECT_FLOAT_EQ(at.y, 50.0f - 20.0f);
}

TEST_F(ParticleDefTest, VelocityFromDirectionDepthAndSpeed)
{
    // Theta 90 degrees points along y. With depth 0.6 the in-plane speed is 10 × sqrt(1 − 0.36) =
    // 8.
    const App::ParticleDef def = Def({{"theta", "90"}, {"velocity", "10"}, {"depth", "0.6"}});
    const b2Vec2 v = def.SampleVelocity();
    // cos 90° computed in float is not exactly 0, hence the tolerance on x.
    EXPECT_NEAR(v.x, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(v.y, 8.0f);
    // A depth beyond 1 has no speed left in the plane, and no NaN.
    for (const char* depth : {"1.5", "-2"})
    {
        const b2Vec2 w = Def({{"depth", depth}, {"velocity", "10"}}).SampleVelocity();
        EXPECT_EQ(w.x, 0.0f) << depth;
        EXPECT_EQ(w.y, 0.0f) << depth;
    }
}

TEST_F(ParticleDefTest, KindsAreOrderedByExplodeZKeepingTheOrderOfAdding)
{
    App::ParticleDefSet set(level.get());
    // Add returns the stored kind, which is how the order check below compares pointers.
    App::ParticleDef* first = set.Add(Properties({{"explodeZ", "5"}}));
    App::ParticleDef* second = set.Add(Properties({{"explodeZ", "-1"}}));
    App::ParticleDef* third = set.Add(Properties({{"explodeZ", "5"}}));
    ASSERT_EQ(set.GetCount(), 3);
    // Ascending z puts −1 first, then the two kinds with z 5 in the order they were added.
    EXPECT_EQ(set.GetAt(0), second);
    EXPECT_EQ(set.GetAt(1), first);
    EXPECT_EQ(set.GetAt(2), third);

    // Thirty-two kinds of alternating z still keep equal keys in order.
    App::ParticleDefSet many(level.get());
    std::vector<App::ParticleDef*> added;
    for (int i = 0; i < 32; ++i)
        added.push_back(many.Add(Properties({{"explodeZ", i % 2 ? "1" : "0"}})));
    for (int i = 0; i < 16; ++i)
    {
        // Even additions have z 0 and fill slots 0..15, odd ones have z 1 and fill 16..31, so slot
        // i holds added[2i] and slot 16 + i holds added[2i + 1].
        EXPECT_EQ(many.GetAt(i), added[2 * i]);
        EXPECT_EQ(many.GetAt(16 + i), added[2 * i + 1]);
    }
}

TEST_F(ParticleDefTest, PicksFollowTheSpawnPriorities)
{
    App::ParticleDefSet set(level.get());
    // An empty set picks nothing.
    EXPECT_EQ(set.Pick(), nullptr);
    App::ParticleDef* one = set.Add(Properties({{"spawnPriority", "1"}}));
    App::ParticleDef* none = set.Add(Properties({{"spawnPriority", "0"}}));
    App::ParticleDef* three = set.Add(Properties({{"spawnPriority", "3"}}));
    // The total weight is the sum of the priorities, 1 + 0 + 3.
    EXPECT_EQ(set.GetTotalWeight(), 4.0f);

    // Seeding the level's generator makes the 10000 picks repeat from run to run.
    level->GetRandomGenerator().Seed(5);
    const int n = 10000;
    int ones = 0;
    int threes = 0;
    for (int i = 0; i < n; ++i)
    {
        App::ParticleDef* picked = set.Pick();
        // A kind with priority 0 is never picked while others have weight.
        ASSERT_NE(picked, none);
        ones += picked == one;
        threes += picked == three;
    }
    EXPECT_EQ(ones + threes, n);
    // A quarter, within four standard deviations.
    EXPECT_NEAR(ones, n / 4, 4 * std::sqrt(n * 0.25 * 0.75));

    // With every priority 0 the pick is the last kind and draws nothing.
    App::ParticleDefSet zeros(level.get());
    zeros.Add(Properties({{"spawnPriority", "0"}}));
    App::ParticleDef* last = zeros.Add(Properties({{"spawnPriority", "0"}}));
    // A copy of the generator taken before the pick. Equal next values afterwards show that Pick
    // drew no random number when the total weight was 0.
    ZUtil::Random before = level->GetRandomGenerator();
    EXPECT_EQ(zeros.Pick(), last);
    EXPECT_EQ(level->GetRandomGenerator().Next(), before.Next());
}
