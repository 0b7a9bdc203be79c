// The level's physics world: units and gravity from the project and the main
// layout, one Box2D step per level update between the step listeners, pause
// requests, the category table and the queue of body operations asked while
// Box2D steps.
#include "FrameworkTestSupport.h"
#include "LevelSketch.h"
#include "LogCapture.h"
#include "ZLog/LogLevel.h"
#include "PhysicsTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
    namespace DB = Fenmoor::DataBuilder;
    using FenmoorTest::FrameTime;
    using FenmoorTest::PhysicsScene;
}

TEST(LevelPhysicsWorldTest, UnitsAndGravityComeFromTheProjectAndTheMainLayout)
{
    {
        PhysicsScene bare;
        // The default project: 16 world units to one physics unit, so the world gravity of -500
        // becomes -500 / 16 = -31.25 inside Box2D.
        EXPECT_EQ(bare.level.GetPhysicsWorld(), bare.physics);
        EXPECT_EQ(bare.physics->GetPhysicsToWorldScale(), 16.0f);
        EXPECT_EQ(bare.physics->GetWorldToPhysicsScale(), 1.0f / 16.0f);
        EXPECT_EQ(bare.physics->GetGravity(), b2Vec2(0.0f, -500.0f));
        EXPECT_EQ(bare.World().GetGravity(), b2Vec2(0.0f, -31.25f));
        EXPECT_EQ(bare.physics->GetTimeScale(), 1.0f);
        // A second world does not replace the level's.
        EXPECT_NE(bare.level.CreateLevelPhysicsWorld(), bare.physics);
        // The level still hands out the first world it made.
        EXPECT_EQ(bare.level.GetPhysicsWorld(), bare.physics);
    }

    DB::ProjectRecord projectRecord;
    // With a scale of 32 the main layout's gravity (64, -320) becomes (64 / 32, -320 / 32) = (2,
    // -10) in Box2D. Layout 2's gravity is not used.
    projectRecord.properties = {{"physicsToWorldScale", "32"}};
    const auto project = FenmoorTest::ReadProject(projectRecord);
    App::LevelRuntime level(nullptr, project.get());
    FenmoorTest::LevelSketch sketch;
    sketch.AddLayout(1, {{"physicsGravityX", "64"}, {"physicsGravityY", "-320"}});
    sketch.AddLayout(2, {{"physicsGravityY", "-1000"}});
    sketch.ReadInto(level);
    App::LevelPhysicsWorld* physics = level.CreateLevelPhysicsWorld();
    EXPECT_EQ(physics->GetPhysicsToWorldScale(), 32.0f);
    EXPECT_EQ(physics->GetWorldToPhysicsScale(), 1.0f / 32.0f);
    EXPECT_EQ(physics->GetGravity(), b2Vec2(64.0f, -320.0f)) << "the first layout is the main one";
    EXPECT_EQ(physics->GetWorld()->GetGravity(), b2Vec2(2.0f, -10.0f));
}

// A scale that is not a finite positive number would make every position
// infinite or NaN, or turn gravity round: the project is told once and the
// world keeps 16.
TEST(LevelPhysicsWorldTest, AScaleThatIsNotFiniteAndPositiveKeeps16WithOneWarning)
{
    // Zero, a negative value, NaN and infinity each fall back to 16.
    for (const char* scale : {"0", "-16", "nan", "inf"})
    {
        SCOPED_TRACE(scale);
        DB::ProjectRecord projectRecord;
        // The id set here is the record number the warning has to name.
        projectRecord.id = 1;
        projectRecord.properties = {{"physicsToWorldScale", scale}};
        const auto project = FenmoorTest::ReadProject(projectRecord);
        App::LevelRuntime level(nullptr, project.get());
        FenmoorTest::LevelSketch sketch;
        sketch.AddLayout(1);
        sketch.ReadInto(level);
        // The capture is started before the world is made, so the warning is caught in it. Exactly
        // one warning is logged for each bad scale.
        FenmoorTest::LogCapture log;
        App::LevelPhysicsWorld* physics = level.CreateLevelPhysicsWorld();
        EXPECT_EQ(physics->GetPhysicsToWorldScale(), 16.0f);
        EXPECT_EQ(physics->GetWorld()->GetGravity(), b2Vec2(0.0f, -31.25f));
        EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 1);
        EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "\"physicsToWorldScale\""));
        EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "record 1")) << "names the project";

        // A body falls as in any level.
        b2BodyDef def;
        // A body made straight on the Box2D world, with no entity, is stepped by the level update
        // like any other.
        def.type = b2_dynamicBody;
        b2Body* body = physics->GetWorld()->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 1.0f;
        body->CreateFixture(&circle, 1.0f);
        level.StartDeferredCalls();
        // The step's arguments are the delta, the step count, the frame time and the frame time
        // scale, in the order the cases below also use.
        level.Update(ZUtil::TimeStep(FrameTime, 1, FrameTime, 1.0f));
        EXPECT_TRUE(std::isfinite(body->GetPosition().y));
        EXPECT_LT(body->GetPosition().y, 0.0f);
    }
}

TEST(LevelPhysicsWorldTest, FreeFallThroughTheLevelUpdate)
{
    PhysicsScene scene;
    // The box starts at y = 100 physics units, which is 1600 world units.
    b2Body* box = scene.AddBox(nullptr, b2_dynamicBody, b2Vec2(0.0f, 100.0f), b2Vec2(0.5f, 0.5f));
    const float startY = box->GetPosition().y * 16.0f;
    scene.Update(30);
    // Box2D integrates velocity first: after n steps g dt^2 n(n+1)/2.
    const float fallen = startY - box->GetPosition().y * 16.0f;
    // With n = 30 this is 500 * dt² * 465. The second check pins a frame of 1/60 s: 500 * 465 /
    // 3600 = 64.58.
    EXPECT_NEAR(fallen, 500.0f * FrameTime * FrameTime * 30.0f * 31.0f / 2.0f, 0.01f);
    EXPECT_NEAR(fallen, 64.58f, 0.01f);
}

TEST(LevelPhysicsWorldTest, StepsOnlyWhenNothingHoldsItBack)
{
    struct Case
    {
        const char* name;
        // The frame's step count and time scale go into the TimeStep. The world time scale and the
        // pause request are set on the world, and the last two fields are what the pre-step
        // listener should see.
        int32_t stepCount;
        float frameTimeScale;
        float worldTimeScale;
        bool paused;
        int expectedSteps;
        float expectedDelta;
    };
    // No steps are taken for a step count of zero or less, for a pause request, or for a world
    // time scale of zero or less. In the last case the two scales multiply: 0.5 * 0.5 gives a
    // quarter frame.
    const Case cases[] = {
        {"one step", 1, 1.0f, 1.0f, false, 1, FrameTime},
        {"two steps of the same length", 2, 1.0f, 1.0f, false, 2, FrameTime},
        {"application paused", 0, 1.0f, 1.0f, false, 0, 0.0f},
        {"negative step count", -1, 1.0f, 1.0f, false, 0, 0.0f},
        {"paused by a request", 1, 1.0f, 1.0f, true, 0, 0.0f},
        {"world time scale 0", 1, 1.0f, 0.0f, false, 0, 0.0f},
        {"world time scale negative", 1, 1.0f, -1.0f, false, 0, 0.0f},
        {"both time scales multiply", 1, 0.5f, 0.5f, false, 1, FrameTime * 0.25f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PhysicsScene scene;
        b2Body* box = scene.AddBox(nullptr, b2_dynamicBody, b2Vec2(0.0f, 0.0f), b2Vec2(0.5f, 0.5f));
        scene.physics->SetTimeScale(c.worldTimeScale);
        // This runs in every case. Passing false releases a request that was never made, which
        // leaves the world running.
        scene.physics->SetPaused(c.paused, "exit");
        std::vector<std::string> calls;
        std::vector<float> deltas;
        scene.physics->AddPreStepListener([&](const ZUtil::TimeStep& s) {
            calls.push_back("pre");
            deltas.push_back(s.GetUnpausedDelta());
            // Each Box2D step reaches the listeners as a single step of its own, even when the
            // frame carries two.
            EXPECT_EQ(s.GetStepCount(), 1);
        }, 0);
        scene.physics->AddPostStepListener([&](const ZUtil::TimeStep&) { calls.push_back("post"); }, 0);
        // A listener behind the world's key 1000 sees the step's outcome.
        float velocityAfter = -1.0f;
        // The velocity is negated so that falling reads as a positive number.
        scene.level.AddUpdateListener([&](const ZUtil::TimeStep&) { velocityAfter = -box->GetLinearVelocity().y; }, 1001);

        scene.Update(1, ZUtil::TimeStep(FrameTime * c.stepCount, c.stepCount, FrameTime, c.frameTimeScale));

        std::vector<std::string> expected;
        for (int i = 0; i < c.expectedSteps; ++i)
            expected.insert(expected.end(), {"pre", "post"});
        EXPECT_EQ(calls, expected);
        for (float d : deltas)
            EXPECT_FLOAT_EQ(d, c.expectedDelta);
        // Gravity is 31.25 physics units per second squared, times the total stepped time. For two
        // steps this is 31.25 * 2 * FrameTime, and for none it is 0.
        EXPECT_NEAR(velocityAfter, 31.25f * c.expectedDelta * c.expectedSteps, 1e-5f);
    }
}

TEST(LevelPhysicsWorldTest, PauseRequestsAreNamedAndReleasedOneByOne)
{
    PhysicsScene scene;
    b2Body* box = scene.AddBox(nullptr, b2_dynamicBody, b2Vec2(0.0f, 0.0f), b2Vec2(0.5f, 0.5f));
    EXPECT_FALSE(scene.physics->IsPaused());
    EXPECT_FALSE(scene.physics->IsPausedBy("never used"));
    // Two named requests are made, then one is released. The world stays paused until no request
    // is left.
    scene.physics->SetPaused(true, "exit");
    scene.physics->SetPaused(true, "screen");
    scene.physics->SetPaused(false, "exit");
    EXPECT_FALSE(scene.physics->IsPausedBy("exit"));
    EXPECT_TRUE(scene.physics->IsPausedBy("screen"));
    EXPECT_TRUE(scene.physics->IsPaused());
    scene.Update(5);
    // The box stays at exactly 0 for all 5 updates.
    EXPECT_EQ(box->GetPosition().y, 0.0f);
    scene.physics->SetPaused(false, "screen");
    EXPECT_FALSE(scene.physics->IsPaused());
    scene.Update();
    EXPECT_LT(box->GetPosition().y, 0.0f);
}

TEST(LevelPhysicsWorldTest, StepListenersRunInOrderAndOnceListenersOnce)
{
    PhysicsScene scene;
    std::vector<int> calls;
    // The keys are added out of order on purpose. The pre-step listener runs before every
    // post-step one whatever its key, and the post-step listeners run from the lowest key to the
    // highest.
    scene.physics->AddPostStepListener([&](const ZUtil::TimeStep&) { calls.push_back(3000); }, 3000);
    scene.physics->AddPostStepListener([&](const ZUtil::TimeStep&) { calls.push_back(-1000); }, -1000);
    // The last argument makes this listener run once, so the second step's calls lack the 0.
    scene.physics->AddPostStepListener([&](const ZUtil::TimeStep&) { calls.push_back(0); }, 0, true);
    scene.physics->AddPreStepListener([&](const ZUtil::TimeStep&) { calls.push_back(-1); }, 5);
    scene.Update(2);
    EXPECT_EQ(calls, (std::vector<int>{-1, -1000, 0, 3000, -1, -1000, 3000}));
}

TEST(LevelPhysicsWorldTest, CategoriesRunOutAfterSixteenWithOneWarning)
{
    PhysicsScene scene;
    FenmoorTest::LogCapture log;
    // Three built-in categories hold bits 1, 2 and 4. "World" is the category bit that the static
    // level fixtures carry.
    EXPECT_EQ(scene.physics->GetCategoryBits("Default"), 1);
    EXPECT_EQ(scene.physics->GetCategoryBits("World"), 2);
    EXPECT_EQ(scene.physics->GetCategoryBits("Oscillating"), 4);
    EXPECT_EQ(scene.physics->AddCategory("Player"), 8);
    EXPECT_EQ(scene.physics->GetCategoryBits("Player"), 8) << "known names keep their bit";
    // GetCategoryBits adds a name it does not know, so "Enemy" takes the next free bit, 1 << 4.
    EXPECT_EQ(scene.physics->GetCategoryBits("Enemy"), 16) << "unknown names are added";
    // Names c5 to c15 take bits 32 to 32768, which uses all sixteen bits.
    for (int n = 5; n < 16; ++n)
        EXPECT_EQ(scene.physics->AddCategory("c" + std::to_string(n)), 1u << n);
    EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 0);

    // A seventeenth name gets 0 and is not stored. One warning names it, and the categories
    // already made keep their bits.
    EXPECT_EQ(scene.physics->AddCategory("Seventeenth"), 0);
    EXPECT_EQ(scene.physics->GetCategoryBits("Seventeenth"), 0) << "not stored";
    EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 1);
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "Seventeenth"));
    EXPECT_EQ(scene.physics->GetCategoryBits("c15"), 1u << 15);
}

TEST(LevelPhysicsWorldTest, BodyOperationsAskedDuringTheStepWaitForItsEnd)
{
    PhysicsScene scene;
    App::InstanceEntity* crate = scene.NewEntity();
    scene.AddBox(nullptr, b2_staticBody, b2Vec2(0.0f, -0.5f), b2Vec2(10.0f, 0.5f));
    // The ground's top is at y = 0 and this box's bottom is at 0.52 - 0.5 = 0.02, so a contact
    // with the crate begins within the first steps.
    b2Body* box = scene.AddBox(crate, b2_dynamicBody, b2Vec2(0.0f, 0.52f), b2Vec2(0.5f, 0.5f));
    b2Body* other = scene.AddBox(nullptr, b2_dynamicBody, b2Vec2(5.0f, 5.0f), b2Vec2(0.5f, 0.5f));

    b2Body* created = nullptr;
    int begins = 0;
    // While Box2D steps, the contact callback asks for a disable, a transform and a body creation.
    // All three are queued instead of being done.
    scene.physics->AddBeginContactCallback(crate, [&](App::PhysicsContact*) {
        ++begins;
        scene.physics->SetBodyEnabled(box, false);
        scene.physics->SetBodyTransform(other, b2Vec2(-5.0f, 7.0f), 1.0f);
        b2BodyDef def;
        def.position.Set(3.0f, 3.0f);
        // The new body is handed to the callback only when the queued creation is carried out.
        scene.physics->CreateBody(def, [&](b2Body* body) { created = body; });
        // Nothing reached Box2D yet.
        EXPECT_TRUE(scene.World().IsLocked());
        EXPECT_TRUE(box->IsEnabled());
        EXPECT_EQ(scene.physics->GetQueuedOperationCount(), 3u);
    });
    bool seenApplied = false;
    scene.physics->AddPostStepListener([&](const ZUtil::TimeStep&) {
        // This check runs only once, on the first post-step after the contact began. By then the
        // queue has been run.
        if (begins == 0 || seenApplied)
            return;
        seenApplied = true;
        EXPECT_FALSE(box->IsEnabled());
        EXPECT_EQ(other->GetPosition(), b2Vec2(-5.0f, 7.0f));
        EXPECT_EQ(other->GetAngle(), 1.0f);
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->GetPosition(), b2Vec2(3.0f, 3.0f));
    }, 0);
    scene.Update(10);
    // There is just one begin: the disabled crate starts no contact again.
    EXPECT_EQ(begins, 1);
    EXPECT_TRUE(seenApplied);
    EXPECT_EQ(scene.physics->GetQueuedOperationCount(), 0u);
    // The three boxes and the body created from the queue.
    EXPECT_EQ(scene.World().GetBodyCount(), 4);

    // Outside a step the operations are done at once.
    scene.physics->SetBodyEnabled(box, true);
    EXPECT_TRUE(box->IsEnabled());
    scene.physics->SetBodyTransform(other, b2Vec2(1.0f, 2.0f), 0.0f);
    EXPECT_EQ(other->GetPosition(), b2Vec2(1.0f, 2.0f));
}
