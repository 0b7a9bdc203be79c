// Playback of an animation: one wrap or reflection per update with the
// event flags of that update, restarts, frame numbers, the level's
// factories, and the compact saved state.
#include "ComponentsTestSupport.h"
#include "Framework/Components/AnimationInstance.h"
#include "Framework/SaveState/SaveStateManager.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateStore.h"
#include "Framework/SaveState/SaveStateWriter.h"
#include "ZUtil/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

using App::AnimationInstance;
using ComponentsTest::Step;

namespace
{
    // Every test has the Hero set written, so its animations can be looked up by name.
    class AnimationInstanceTest : public ::testing::Test, public ComponentsTest::LevelFixture
    {
    protected:
        AnimationInstanceTest() { WriteHeroSet(); }

        // An instance of "walk" (duration 1) without owner.
        AnimationInstance* Walk()
        {
            // No owner is given, yet the level still creates and hands back the instance.
            AnimationInstance* instance = level->CreateAnimationInstance(nullptr, HeroAnimation("walk"));
            EXPECT_NE(instance, nullptr);
            return instance;
        }
    };

    struct Flags
    {
        bool finished, looped, bounced;
    };

    // Checks the three event flags together; they describe the latest update only.
    void ExpectFlags(const AnimationInstance& instance, Flags flags)
    {
        EXPECT_EQ(instance.IsFinished(), flags.finished);
        EXPECT_EQ(instance.HasLooped(), flags.looped);
        EXPECT_EQ(instance.HasBounced(), flags.bounced);
    }
}

TEST_F(AnimationInstanceTest, StartsAtTheBeginningWithTheAnimationsDuration)
{
    AnimationInstance* walk = Walk();
    EXPECT_FLOAT_EQ(walk->GetDuration(), 1.0f);
    EXPECT_EQ(walk->GetSpeed(), 1.0f);
    EXPECT_EQ(walk->GetDirection(), AnimationInstance::Forward);
    EXPECT_EQ(walk->GetLoopMode(), AnimationInstance::Loop);
    EXPECT_EQ(walk->GetTime(), 0.0f);
    EXPECT_EQ(walk->GetAnimationName(), "walk");
    ExpectFlags(*walk, {false, false, false});
}

TEST_F(AnimationInstanceTest, OneUpdateFromEachEndAndMode)
{
    struct Case
    {
        const char* name;
        AnimationInstance::Direction direction;
        AnimationInstance::LoopMode mode;
        float start, step;
        float time;
        AnimationInstance::Direction directionAfter;
        Flags flags;
    };
    const auto F = AnimationInstance::Forward;
    const auto B = AnimationInstance::Backward;
    // Traces for walk, duration 1. Forward, 0.8 + 0.4 = 1.2 wraps to 0.2 and reports finished and
    // looped; backward, 0.2 - 0.4 wraps to 0.8 and reports looped but not finished. Stop clamps at
    // 1 or 0 and reports finished. PingPong reflects 0.9 + 0.2 = 1.1 back to 0.9, turns backward
    // and reports finished and bounced. The backward bounce, from -0.1 to 0.1, turns forward
    // without finished.
    const Case cases[] = {
        {"forward inside", F, AnimationInstance::Loop, 0.4f, 0.4f, 0.8f, F, {false, false, false}},
        {"forward wraps", F, AnimationInstance::Loop, 0.8f, 0.4f, 0.2f, F, {true, true, false}},
        {"backward wraps", B, AnimationInstance::Loop, 0.2f, 0.4f, 0.8f, B, {false, true, false}},
        {"forward stops", F, AnimationInstance::Stop, 0.9f, 0.4f, 1.0f, F, {true, false, false}},
        {"backward stops", B, AnimationInstance::Stop, 0.1f, 0.4f, 0.0f, B, {true, false, false}},
        {"forward bounces", F, AnimationInstance::PingPong, 0.9f, 0.2f, 0.9f, B, {true, false, true}},
        {"backward bounces", B, AnimationInstance::PingPong, 0.1f, 0.2f, 0.1f, F, {false, false, true}},
        // Only one wrap per update: a step longer than the animation leaves
        // the time beyond its end.
        {"forward wraps once", F, AnimationInstance::Loop, 0.5f, 2.0f, 1.5f, F, {true, true, false}},
        {"backward wraps once", B, AnimationInstance::Loop, 0.5f, 2.0f, -0.5f, B, {false, true, false}},
    };
    // Each case gets a fresh instance, so no flags or direction carry over from the one before.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AnimationInstance* walk = Walk();
        walk->SetDirection(c.direction);
        walk->SetLoopMode(c.mode);
        walk->SetTime(c.start);
        // A bounce back to the same time is no move.
        EXPECT_EQ(walk->Update(Step(c.step)), std::fabs(c.time - c.start) > 1e-4f);
        // Wrapping once: 0.5 + 2 = 2.5 becomes 1.5 and 0.5 - 2 becomes -0.5, one duration added or
        // taken away.
        EXPECT_NEAR(walk->GetTime(), c.time, 1e-5f);
        EXPECT_EQ(walk->GetDirection(), c.directionAfter);
        ExpectFlags(*walk, c.flags);
    }
}

TEST_F(AnimationInstanceTest, FlagsDescribeOnlyTheLatestUpdate)
{
    AnimationInstance* walk = Walk();
    // Three steps of 0.4 give 0.4, 0.8, and then 1.2 wrapped to 0.2. Only that last update raises
    // finished and looped, and the fourth, to 0.6, clears them.
    for (float expected : {0.4f, 0.8f, 0.2f})
    {
        walk->Update(Step(0.4f));
        EXPECT_NEAR(walk->GetTime(), expected, 1e-5f);
    }
    ExpectFlags(*walk, {true, true, false});
    walk->Update(Step(0.4f));
    ExpectFlags(*walk, {false, false, false});

    // Stopped at the end, every later update reports finished again.
    walk->SetLoopMode(AnimationInstance::Stop);
    for (int i = 0; i < 3; ++i)
    {
        // From 0.6 the first step clamps to 1, and later steps stay there.
        walk->Update(Step(0.4f));
        EXPECT_EQ(walk->GetTime(), 1.0f);
        ExpectFlags(*walk, {true, false, false});
    }
}

TEST_F(AnimationInstanceTest, RestartPlayAndSetAnimation)
{
    AnimationInstance* walk = Walk();
    // 0.5 + 0.6 = 1.1 wraps, which leaves flags for Restart to clear.
    walk->SetTime(0.5f);
    walk->Update(Step(0.6f));
    ASSERT_TRUE(walk->HasLooped());

    walk->SetDirection(AnimationInstance::Backward);
    // Restart puts the time at the start of the current direction and clears the flags.
    walk->Restart();
    EXPECT_EQ(walk->GetTime(), 1.0f) << "backward restarts at the end";
    ExpectFlags(*walk, {false, false, false});

    // Play sets the speed, direction and loop mode and starts from 0. At speed 2 a step of 0.25
    // moves the time by 0.5.
    walk->Play(2.0f, AnimationInstance::Forward, AnimationInstance::PingPong);
    EXPECT_EQ(walk->GetTime(), 0.0f);
    EXPECT_EQ(walk->GetSpeed(), 2.0f);
    walk->Update(Step(0.25f));
    EXPECT_FLOAT_EQ(walk->GetTime(), 0.5f);

    // The same animation changes nothing; another restarts with its own
    // duration.
    walk->SetAnimation(walk->GetAnimation());
    EXPECT_FLOAT_EQ(walk->GetTime(), 0.5f);
    // five has five frames at ten per second, hence its duration of 0.5.
    walk->SetAnimation(HeroAnimation("five"));
    EXPECT_EQ(walk->GetTime(), 0.0f);
    EXPECT_FLOAT_EQ(walk->GetDuration(), 0.5f);
    EXPECT_EQ(walk->GetAnimationName(), "five");
}

TEST_F(AnimationInstanceTest, ZeroSpeedAndZeroDurationDoNotMove)
{
    AnimationInstance* walk = Walk();
    // At speed 0 Update reports no move, the time stays and every flag is clear.
    walk->SetSpeed(0.0f);
    walk->SetTime(0.5f);
    EXPECT_FALSE(walk->Update(Step(0.1f)));
    EXPECT_EQ(walk->GetTime(), 0.5f);
    ExpectFlags(*walk, {false, false, false});

    // An animation without a frame rate is finished at every update; its
    // looped and bounced flags stay as they were.
    AnimationInstance* still = level->CreateAnimationInstance(nullptr, HeroAnimation("still"));
    ASSERT_NE(still, nullptr);
    // Whatever time is set, the update puts it back to 0 and to frame 0.
    still->SetTime(0.3f);
    still->Update(Step(0.1f));
    EXPECT_EQ(still->GetTime(), 0.0f);
    EXPECT_TRUE(still->IsFinished());
    EXPECT_EQ(still->GetFrameNumber(), 0);
}

TEST_F(AnimationInstanceTest, AtSixtyUpdatesASecondTheFrameFollowsTheClock)
{
    // Five frames at ten per second, looping: frame floor(10 t) mod 5.
    AnimationInstance* five = level->CreateAnimationInstance(nullptr, HeroAnimation("five"));
    ASSERT_NE(five, nullptr);
    // 180 steps of 1/60 cover three seconds. After n steps t = n / 60, so floor(10 t) is n / 6 in
    // integer division. For example, n = 37 gives t ≈ 0.617, and frame 6 mod 5 = 1.
    for (int n = 1; n <= 180; ++n)
    {
        five->Update(Step(1.0f / 60.0f));
        if (n % 6 == 0)
            continue; // on a frame edge rounding decides
        const int expected = (n / 6) % 5;
        SCOPED_TRACE(n);
        EXPECT_EQ(five->GetFrameNumber(), expected);
        // In the test set a frame's rectangle starts at x = frame / 10, which identifies the
        // frame.
        EXPECT_FLOAT_EQ(five->GetCurrentFrame().rectangle[0], static_cast<float>(expected) / 10.0f);
    }
}

TEST_F(AnimationInstanceTest, FrameNumbersRoundTrip)
{
    AnimationInstance* walk = Walk();
    for (int frame = 0; frame < 10; ++frame)
    {
        // Each frame of walk from 0 to 9, set by number, reads back unchanged and shows that
        // frame's rectangle.
        walk->SetFrameNumber(frame);
        EXPECT_EQ(walk->GetFrameNumber(), frame);
        EXPECT_FLOAT_EQ(walk->GetCurrentFrame().rectangle[0], static_cast<float>(frame) / 10.0f);
    }
}

TEST_F(AnimationInstanceTest, FactoriesByAnimationLikeAndName)
{
    FenmoorTest::LevelSketch sketch;
    sketch.AddLayout(1);
    sketch.AddLayer(2, 1);
    sketch.AddInstance(10, 2);
    // Only object 10 gets an animation set; object 11 stays without one.
    sketch.instances.back().object.animationSet = "Hero";
    sketch.AddInstance(11, 2);
    Read(sketch);
    App::InstanceEntity* hero = Instance(10);
    ASSERT_NE(hero->GetAnimationSet(), nullptr);

    // A null animation gives no instance.
    EXPECT_EQ(level->CreateAnimationInstance(hero, nullptr), nullptr);
    // Looking up by name through the owner's set also records that owner.
    AnimationInstance* walk = level->CreateAnimationInstanceByName(hero, "walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetOwner(), hero);
    EXPECT_EQ(walk->GetAnimation(), hero->FindAnimationByName("walk"));
    EXPECT_EQ(level->CreateAnimationInstanceByName(hero, "fly"), nullptr);
    EXPECT_EQ(level->CreateAnimationInstanceByName(Instance(11), "walk"), nullptr) << "no animation set";

    walk->SetTime(0.5f);
    // Like takes only the animation of the given instance; the time set here does not carry over.
    AnimationInstance* copy = level->CreateAnimationInstanceLike(nullptr, walk);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetAnimation(), walk->GetAnimation());
    EXPECT_EQ(copy->GetTime(), 0.0f) << "a new instance, not a copy of the state";
    EXPECT_EQ(level->CreateAnimationInstanceLike(nullptr, nullptr), nullptr);
}

TEST_F(AnimationInstanceTest, DefaultsSaveOnlyTheAnimationAndTheFlagByte)
{
    AnimationInstance* walk = Walk();
    std::vector<char> bytes;
    App::SaveStateWriter writer(&bytes);
    // Every value is at its default here.
    walk->SaveState(writer, 3);
    // A 4-byte record and a byte, each with its type code and length.
    EXPECT_EQ(bytes.size(), (1u + 4 + 4) + (1u + 4 + 1));

    // Any value off its default adds itself; the flags ride in the byte.
    walk->Update(Step(1.25f));
    // 1.25 wraps to 0.25 and sets looped. The time is written as one more 4-byte value and the
    // looped flag only changes the byte, 24 bytes in all.
    ASSERT_TRUE(walk->HasLooped());
    // The writer appends to the same vector, so clearing it starts the second save from empty.
    bytes.clear();
    walk->SaveState(writer, 3);
    EXPECT_EQ(bytes.size(), (1u + 4 + 4) + (1u + 4 + 1) + (1u + 4 + 4)) << "the time only";
}

TEST_F(AnimationInstanceTest, TheLevelsSaveBringsEveryValueBack)
{
    AnimationInstance* walk = Walk();
    // Speed 1.5, backward from 0.1: 0.1 - 0.3 = -0.2 reflects to 0.2 and turns forward. The saved
    // state thus holds a bounce, a turned direction, and a speed and mode off their defaults.
    walk->Play(1.5f, AnimationInstance::Backward, AnimationInstance::PingPong);
    walk->SetTime(0.1f);
    walk->Update(Step(0.2f));
    ASSERT_TRUE(walk->HasBounced());
    // A second instance left at every default, so its save carries no values beyond the animation
    // and the flag byte.
    AnimationInstance* plain = Walk();

    App::SaveStateManager* manager = level->GetSaveStateManager();
    App::SaveStateStore* store = level->CreateSaveStateStore(0);
    // The level's manager saves its state, both instances included, into the store at format 3.
    manager->Save(store, 3);

    // Both instances are changed after saving, so the load has to undo those changes.
    walk->SetAnimation(HeroAnimation("five"));
    walk->Play(1.0f, AnimationInstance::Forward, AnimationInstance::Loop);
    plain->Play(3.0f, AnimationInstance::Backward, AnimationInstance::Stop);
    plain->SetAnimation(HeroAnimation("five"));
    manager->Load(store);

    EXPECT_EQ(walk->GetAnimationName(), "walk");
    EXPECT_FLOAT_EQ(walk->GetDuration(), 1.0f);
    EXPECT_EQ(walk->GetSpeed(), 1.5f);
    EXPECT_EQ(walk->GetDirection(), AnimationInstance::Forward) << "turned by the bounce";
    EXPECT_EQ(walk->GetLoopMode(), AnimationInstance::PingPong);
    EXPECT_NEAR(walk->GetTime(), 0.2f, 1e-6f);
    ExpectFlags(*walk, {false, false, true});

    // Values left out of the save because they were at their defaults come back as defaults,
    // overwriting what was set after the save.
    EXPECT_EQ(plain->GetAnimationName(), "walk");
    EXPECT_EQ(plain->GetSpeed(), 1.0f);
    EXPECT_EQ(plain->GetDirection(), AnimationInstance::Forward);
    EXPECT_EQ(plain->GetLoopMode(), AnimationInstance::Loop);
    EXPECT_EQ(plain->GetTime(), 0.0f);
}

TEST_F(AnimationInstanceTest, ASavedReferenceTheLevelNeverGaveOutIsRefused)
{
    AnimationInstance* walk = Walk();
    struct Case
    {
        const char* name;
        uint32_t reference;
    };
    // This reference is one the level did give out, but it is for the instance itself, not for an
    // animation.
    const uint32_t otherObject = level->GetObjectReference(walk); // not an animation
    for (const Case& c : {Case{"null", 0u}, Case{"unknown", 9999u}, Case{"not an animation", otherObject}})
    {
        SCOPED_TRACE(c.name);
        std::vector<char> bytes;
        App::SaveStateWriter writer(&bytes);
        // The same layout a default instance saves: the animation reference, then a flag byte of
        // 0.
        writer.WriteRecord(c.reference);
        writer.WriteUInt8(0);
        App::SaveStateReader reader(bytes.data(), bytes.data() + bytes.size());
        // Each bad reference throws, and walk keeps its animation.
        EXPECT_THROW(walk->RestoreState(reader, 3), ZUtil::DeserializationException);
        EXPECT_EQ(walk->GetAnimationName(), "walk") << "left as it was";
    }
}
