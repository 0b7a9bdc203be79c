// Particle effects in a level: emission along the owner's path, bursts, the
// pool's limits, physics time, saved state and data that cannot be drawn.
#include "Framework/Particles/ParticleDef.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateWriter.h"
#include "LogCapture.h"
#include "ParticleTestLevel.h"
#include "ZUtil/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using FenmoorTest::Kind;

namespace
{
    using ParticleEffectTest = FenmoorTest::ParticleLevelTest;
}

TEST_F(ParticleEffectTest, TheOwnerOfTypeFiveGetsAnEffectWithItsKinds)
{
    App::ParticleEffectComponent* effect = MakeEffect({}, {Kind(), Kind()});
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetKinds().GetCount(), 2);
    EXPECT_EQ(effect->GetMaxParticles(), 200);
    EXPECT_EQ(effect->GetExplosionSize(), 200);
    EXPECT_FLOAT_EQ(effect->GetInterval(), 1.0f / 6.0f);
    EXPECT_FALSE(effect->IsAdditive());
    EXPECT_TRUE(effect->IsEmitting());
    EXPECT_NE(effect->GetRenderNode(), nullptr);
}

// The owner moves 70 units along x between the two updates, and the emitted particles are spread
// along that move.
TEST_F(ParticleEffectTest, EmissionIsSpreadEvenlyAlongTheOwnersMove)
{
    // Zero velocity keeps each particle at its spawn origin, and a lifetime of 10 means none dies
    // during the test.
    App::ParticleEffectComponent* effect = MakeEffect({}, {Kind({{"velocity", "0"}, {"lifetime", "10"}})});
    ASSERT_NE(effect, nullptr);
    Step(0.0f);
    owner->SetPosition(70.0f, 0.0f);
    Step(1.0f);

    // Six per second over one second, between the last origin and now.
    const auto live = Live(*effect);
    ASSERT_EQ(live.size(), 6u);
    // The expected origins are 10, 20, … 60. They are equally spaced, and none lies on the start
    // or end of the 70-unit move.
    for (std::size_t i = 0; i < live.size(); ++i)
        EXPECT_NEAR(live[i]->GetOrigin().x, 10.0f * float(i + 1), 1e-3f) << i;
    // The first was advanced by the whole second and a sixth.
    EXPECT_NEAR(live[0]->GetAge(), 7.0f / 6.0f, 1e-5f);
    EXPECT_EQ(effect->GetDrawnCount(), 6);
}

TEST_F(ParticleEffectTest, InitialTimeZeroEmitsAtOnceAndInitialTimeFillsAhead)
{
    App::ParticleEffectComponent* effect = MakeEffect({}, {Kind()});
    Step(0.01f);
    EXPECT_EQ(effect->GetLiveCount(), 1);

    // The old level is destroyed before the new one is built. The owner pointer dangles until
    // MakeEffect sets it again.
    level.reset();
    level = std::make_unique<App::LevelRuntime>(nullptr, project.get());
    // One second owed from the start: six more than the one at once.
    effect = MakeEffect({{"initialTime", "1"}, {"particlesPerSecond", "6"}}, {Kind({{"lifetime", "10"}})});
    Step(0.01f);
    // 1 particle emitted at once plus 6 owed for the initial second gives 7.
    EXPECT_EQ(effect->GetLiveCount(), 7);
}

TEST_F(ParticleEffectTest, APausedOwnerNeitherAgesNorEmitsAndLeavesNoTrail)
{
    App::ParticleEffectComponent* effect = MakeEffect({}, {Kind({{"velocity", "0"}, {"lifetime", "10"}})});
    Step(0.5f);
    const int before = effect->GetLiveCount();
    const float age = Live(*effect).front()->GetAge();

    owner->SetPaused(true);
    // The move happens while paused. Unpausing must not emit along the path from 0 to 100.
    owner->SetPosition(100.0f, 0.0f);
    Step(1.0f);
    EXPECT_EQ(effect->GetLiveCount(), before);
    EXPECT_EQ(Live(*effect).front()->GetAge(), age);

    owner->SetPaused(false);
    Step(0.5f);
    const auto live = Live(*effect);
    ASSERT_GT(live.size(), std::size_t(before));
    // Every particle emitted after unpausing starts at the new position, x = 100.
    for (std::size_t i = std::size_t(before); i < live.size(); ++i)
        EXPECT_EQ(live[i]->GetOrigin().x, 100.0f);

    // A dead owner counts as paused.
    owner->SetAlive(false);
    // Dead owner case: the live count stays the same over a full second.
    const int count = effect->GetLiveCount();
    Step(1.0f);
    EXPECT_EQ(effect->GetLiveCount(), count);
}

TEST_F(ParticleEffectTest, AFullPoolStopsEmissionAndForgivesTheDebt)
{
    // The pool holds 5, but 100 per second over the coming second would owe 100.
    App::ParticleEffectComponent* effect =
        MakeEffect({{"maxParticles", "5"}, {"particlesPerSecond", "100"}}, {Kind({{"lifetime", "10"}})});
    Step(1.0f);
    EXPECT_EQ(effect->GetLiveCount(), 5);
    EXPECT_EQ(effect->GetDrawnCount(), 5);
    // The unpaid emissions are dropped, so the accumulator holds at most one interval (0.01 s)
    // instead of growing.
    EXPECT_LE(effect->GetAccumulator(), effect->GetInterval());
    // A full pool makes Spawn return null.
    EXPECT_EQ(effect->Spawn(), nullptr);
}

TEST_F(ParticleEffectTest, ExplosionsSpawnEachKindsMinimumInExplodeZOrderFirst)
{
    // Emission is switched off, so only the burst spawns, and the pool caps it at 10.
    App::ParticleEffectComponent* effect = MakeEffect(
        {{"emitting", "0"}, {"maxParticles", "10"}},
        {Kind({{"explodeZ", "1"}, {"explosionMinSpawn", "2"}}), Kind({{"explodeZ", "0"}, {"explosionMinSpawn", "3"}})});
    App::ParticleDef* low = effect->GetKinds().GetAt(0);
    App::ParticleDef* high = effect->GetKinds().GetAt(1);
    // The kind declared second is expected at index 0 (explodeZ 0). The following checks depend on
    // that order.
    ASSERT_EQ(low->GetExplodeZ(), 0);

    effect->Explode(0);
    const auto live = Live(*effect);
    ASSERT_EQ(live.size(), 10u);
    // The first 3 particles are the explodeZ 0 kind's minimum, and the next 2 are the explodeZ 1
    // kind's minimum. The remaining 5 of the 10 are not checked.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(live[i]->GetKind(), low) << i;
    for (int i = 3; i < 5; ++i)
        EXPECT_EQ(live[i]->GetKind(), high) << i;
    // They appear from the next update, not advanced by the burst.
    EXPECT_EQ(live[0]->GetAge(), 0.0f);
    // Burst particles are not drawn until the next update, which then draws all 10.
    EXPECT_EQ(effect->GetDrawnCount(), 0);
    Step(0.0f);
    EXPECT_EQ(effect->GetDrawnCount(), 10);

    // An empty pool ends the next burst at once.
    effect->Explode(4);
    // The pool is already full, so the burst adds nothing.
    EXPECT_EQ(effect->GetLiveCount(), 10);
}

TEST_F(ParticleEffectTest, SteadyEmissionKeepsRateTimesMeanLifetimeAlive)
{
    App::ParticleEffectComponent* effect =
        MakeEffect({{"particlesPerSecond", "100"}}, {Kind({{"lifetime", "uniform(0.5, 1.5)"}})}, false, 42);
    // 300 steps of 1/60 s make 5 s, longer than the 1.5 s maximum lifetime, so emission has
    // reached its steady state.
    for (int i = 0; i < 300; ++i)
        Step(1.0f / 60.0f);
    EXPECT_NEAR(effect->GetLiveCount(), 100, 20);
    EXPECT_EQ(effect->GetLiveCount(), effect->GetDrawnCount());
}

TEST_F(ParticleEffectTest, TheSameSeedGivesTheSameParticles)
{
    const std::vector<Fenmoor::DataBuilder::Properties> kinds = {
        Kind({{"velocity", "uniform(1, 5)"}, {"theta", "normal(90, 30)"}, {"spawnPriority", "1"}}),
        Kind({{"lifetime", "uniform(1, 2)"}, {"spawnPriority", "2"}})};
    std::vector<float> first;
    for (int run = 0; run < 2; ++run)
    {
        // Each run gets a fresh level, and MakeEffect reseeds its generator with 9, so both runs
        // draw the same random sequence.
        level = std::make_unique<App::LevelRuntime>(nullptr, project.get());
        App::ParticleEffectComponent* effect = MakeEffect({{"particlesPerSecond", "30"}}, kinds, false, 9);
        for (int i = 0; i < 30; ++i)
            Step(1.0f / 30.0f);
        std::vector<float> values;
        for (const App::Particle* p : Live(*effect))
        {
            values.push_back(p->GetVelocity().x);
            values.push_back(p->GetVelocity().y);
            values.push_back(p->GetLifetime());
        }
        if (run == 0)
            first = values;
        else
            EXPECT_EQ(values, first);
    }
    // Checks that the run produced values, so the equality above did not compare two empty lists.
    EXPECT_FALSE(first.empty());
}

TEST_F(ParticleEffectTest, TheLateUpdateRewritesTheQuadsWithTheOwnersLatestColour)
{
    App::ParticleEffectComponent* effect =
        MakeEffect({}, {Kind({{"velocity", "0"}, {"lifetime", "10"}, {"fadeinEnd", "0"}, {"fadeoutStart", "1"}})});
    float alpha = 1.0f;
    // Between the effect's update (3000) and its rewrite (4000).
    level->AddUpdateListener([&](const ZUtil::TimeStep&) { owner->SetAlpha(alpha); }, 3500);
    Step(0.5f);
    ASSERT_GT(effect->GetDrawnCount(), 0);
    EXPECT_EQ(effect->GetCpuVertices()[0].colour.a, 255);
    alpha = 0.5f;
    Step(0.0f);
    // 0.5 × 255 = 127.5, written as 128.
    EXPECT_EQ(effect->GetCpuVertices()[0].colour.a, 128);
    // Unchanged the next frame, whether rewritten or not.
    Step(0.0f);
    EXPECT_EQ(effect->GetCpuVertices()[0].colour.a, 128);
    // A particle spawned from outside gets its first quad in the rewrite.
    const int drawn = effect->GetDrawnCount();
    // SpawnAt places a particle at (7, 8) with zero velocity and a lifetime of 5, after the
    // effect's update and before the rewrite.
    level->AddUpdateListener([&](const ZUtil::TimeStep&) { effect->SpawnAt(b2Vec2(7, 8), b2Vec2(0, 0), 5.0f); },
                             3600, true);
    Step(0.0f);
    ASSERT_EQ(effect->GetDrawnCount(), drawn + 1);
    // Each particle uses 4 vertices, so the new particle's first corner is at index 4 × drawn.
    // With sizeX 2 that corner is at x = 7 − 1 = 6.
    EXPECT_EQ(effect->GetCpuVertices()[4 * drawn].position.x, 6.0f);
}

TEST_F(ParticleEffectTest, RateMultiplierEmittingSwitchAndTranslate)
{
    App::ParticleEffectComponent* effect = MakeEffect({{"particlesPerSecond", "10"}}, {Kind({{"lifetime", "10"}})});
    effect->SetRateMultiplier(2.0f);
    // 10 per second gives an interval of 0.1 s; doubling the rate halves it to 0.05 s.
    EXPECT_FLOAT_EQ(effect->GetInterval(), 0.05f);
    effect->SetRateMultiplier(0.0f);
    // A multiplier of 0 gives an interval of 0, and a full second then emits nothing.
    EXPECT_EQ(effect->GetInterval(), 0.0f);
    Step(1.0f);
    EXPECT_EQ(effect->GetLiveCount(), 0);

    effect->SetRateMultiplier(1.0f);
    effect->SetEmitting(false);
    Step(1.0f);
    EXPECT_EQ(effect->GetLiveCount(), 0);
    effect->SetEmitting(true);
    // Turning emission back on fills the accumulator to one whole interval, so the next 0.01 s
    // step emits exactly one particle.
    EXPECT_FLOAT_EQ(effect->GetAccumulator(), 0.1f);
    Step(0.01f);
    ASSERT_EQ(effect->GetLiveCount(), 1);

    const float x = Live(*effect).front()->GetOrigin().x;
    // Translate shifts particles that already exist, not only future emission.
    effect->Translate(b2Vec2(5, 0));
    EXPECT_EQ(Live(*effect).front()->GetOrigin().x, x + 5.0f);
}

TEST_F(ParticleEffectTest, PhysicsTimeFollowsTheWorldsSteps)
{
    // The third argument creates the level's physics world, whose steps this effect uses as its
    // clock.
    App::ParticleEffectComponent* effect = MakeEffect({{"usePhysicsTime", "1"}}, {Kind({{"lifetime", "10"}})}, true);
    ASSERT_NE(level->GetPhysicsWorld(), nullptr);
    // While the world is paused, a full second of level time gives the effect no time, so nothing
    // is emitted.
    level->GetPhysicsWorld()->SetPaused(true, "test");
    Step(1.0f);
    EXPECT_EQ(effect->GetLiveCount(), 0);
    level->GetPhysicsWorld()->SetPaused(false, "test");
    Step(1.0f);
    // One unpaused second at the default 6 per second emits at least 6.
    EXPECT_GE(effect->GetLiveCount(), 6);
}

TEST_F(ParticleEffectTest, SavedStateComesBackAndAPoolOfAnotherSizeIsRefused)
{
    App::ParticleEffectComponent* effect =
        MakeEffect({{"maxParticles", "8"}}, {Kind({{"lifetime", "10"}, {"velocity", "3"}})});
    Step(0.5f);
    std::vector<char> bytes;
    App::SaveStateWriter writer(&bytes);
    effect->SaveState(writer, 0xFF);
    const int live = effect->GetLiveCount();
    const float age = Live(*effect).front()->GetAge();

    // After one more second the live count differs, so the restore below is actually observable.
    Step(1.0f);
    ASSERT_NE(effect->GetLiveCount(), live);
    App::SaveStateReader reader(bytes.data(), bytes.data() + bytes.size());
    effect->RestoreState(reader, 0xFF);
    EXPECT_EQ(effect->GetLiveCount(), live);
    EXPECT_EQ(Live(*effect).front()->GetAge(), age);
    Step(0.0f);
    // The restored particles are drawn again from the next update.
    EXPECT_EQ(effect->GetDrawnCount(), live);

    // Another effect's pool would move under the stored links.
    level = std::make_unique<App::LevelRuntime>(nullptr, project.get());
    // This pool has 9 slots, while the saved state came from a pool of 8.
    App::ParticleEffectComponent* other = MakeEffect({{"maxParticles", "9"}}, {Kind()});
    FenmoorTest::LogCapture log;
    App::SaveStateReader again(bytes.data(), bytes.data() + bytes.size());
    EXPECT_THROW(other->RestoreState(again, 0xFF), ZUtil::DeserializationException);
    // A refused restore leaves the pool empty.
    EXPECT_EQ(other->GetLiveCount(), 0);
}

TEST_F(ParticleEffectTest, EffectsWithoutKindsOrWithOutlandishPoolsStaySafe)
{
    // No kinds: nothing spawns, whether emitting or exploding.
    App::ParticleEffectComponent* bare = MakeEffect({}, {});
    Step(1.0f);
    // An effect with no kinds does nothing on Explode(0), and Spawn returns null.
    bare->Explode(0);
    EXPECT_EQ(bare->Spawn(), nullptr);
    EXPECT_EQ(bare->GetLiveCount(), 0);

    struct Case
    {
        const char* text;
        int32_t size;
    };
    // A negative size clamps to 0 and an oversized one clamps to MaxPoolSize. Both log a message
    // naming maxParticles.
    for (const Case& c : {Case{"-5", 0}, Case{"100000", App::ParticleEffectComponent::MaxPoolSize}})
    {
        FenmoorTest::LogCapture log;
        level = std::make_unique<App::LevelRuntime>(nullptr, project.get());
        App::ParticleEffectComponent* effect = MakeEffect({{"maxParticles", c.text}}, {Kind()});
        EXPECT_EQ(effect->GetMaxParticles(), c.size);
        EXPECT_TRUE(log.Contains("maxParticles")) << c.text;
        // Updating an effect whose pool size was clamped must still run.
        Step(1.0f);
    }
}
