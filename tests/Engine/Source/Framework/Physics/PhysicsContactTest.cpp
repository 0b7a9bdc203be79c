// Contacts as entities see them: the seam filter before any callback, the
// dispatch order of the sides and of the keyed lists, accessors in world
// units, impulses before and after the solve, the switches and the custom
// contacts that refuse them.
#include "FrameworkTestSupport.h"
#include "LogCapture.h"
#include "PhysicsTestScene.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Physics/ContactFlags.h"
#include "Framework/Physics/CustomContact.h"
#include "Framework/Physics/PhysicsContact.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
    using FenmoorTest::PhysicsScene;
    // World units per physics unit, as the accessors are checked below: GetPoint equals Scale
    // times GetPhysicsPoint, so a physics point at (1, 2) is read as (16, 32).
    constexpr float Scale = 16.0f;

    // What a PreSolve callback saw of the first contact it was given.
    struct Seen
    {
        bool called = false;
        // Starts true so that a callback that never ran cannot look like a disabled contact; the
        // tests check called first.
        bool enabled = true;
        int32_t points = 0;
        // In world units, taken from GetPoint rather than GetPhysicsPoint.
        float pointDistance = 0.0f;
    };

    // seen is captured by reference, so it must outlive every Update of the scene that can still
    // fire the callback.
    void WatchPreSolve(PhysicsScene& scene, App::InstanceEntity* entity, Seen& seen)
    {
        scene.physics->AddPreSolveCallback(entity, [&seen](App::PhysicsContact* contact) {
            // Only the first call is kept, so later steps, once the bodies have moved, cannot
            // overwrite what the first contact looked like.
            if (seen.called)
                return;
            seen.called = true;
            seen.enabled = contact->IsEnabled();
            seen.points = contact->GetPointCount();
            // Assumes two points. The tests assert that count, and an out-of-range GetPoint reads
            // as the zero vector, so with one point this would be the length of point 0.
            seen.pointDistance = (contact->GetPoint(0) - contact->GetPoint(1)).Length();
        });
    }
}

// The seam filter disables a two-point contact whose points lie within 1 world unit, and this runs
// before any PreSolve callback sees the contact.
TEST(PhysicsContactTest, TwoPointsThatNearlyCoincideDisableTheContact)
{
    // A box whose corner overlaps a ledge's corner by so much that the
    // manifold's two points lie the given distance apart (world units): Box2D
    // clips the points with both polygons' skins (0.01 physics units each)
    // added on either side of the overlap.
    struct Case
    {
        float pointDistance;
        bool enabled;
    };
    // Cases on both sides of the 1-unit limit, plus one far above it.
    for (const Case& c : {Case{0.9f, false}, Case{1.1f, true}, Case{8.0f, true}})
    {
        SCOPED_TRACE(c.pointDistance);
        // The skins add 2 * 0.01 * 16 = 0.32 world units of separation, so 0.9 asks for an overlap
        // of 0.58 world units; for 1.1 it is 0.78.
        const float overlap = c.pointDistance - 2.0f * b2_polygonRadius * Scale;
        PhysicsScene scene;
        App::InstanceEntity* box = scene.NewEntity();
        // Ledge spans x -2..0 and y -1..0 in physics units and has no entity.
        scene.AddBox(nullptr, b2_staticBody, b2Vec2(-1.0f, -0.5f), b2Vec2(1.0f, 0.5f));
        // With an overlap of 0.58 the box centre is at x = 0.5 - 0.58 / 16 = 0.46375, so its left
        // edge sits 0.03625 physics units past the ledge's right edge, and both bottom and top
        // meet at y = 0.
        scene.AddBox(box, b2_dynamicBody, b2Vec2(0.5f - overlap / Scale, 0.5f), b2Vec2(0.5f, 0.5f));
        Seen seen;
        WatchPreSolve(scene, box, seen);
        scene.Update(5);
        ASSERT_TRUE(seen.called);
        EXPECT_EQ(seen.points, 2);
        // 0.01 world units is far below the 0.1 gap between each case and the limit, so the case
        // cannot land on the wrong side.
        EXPECT_NEAR(seen.pointDistance, c.pointDistance, 0.01f);
        EXPECT_EQ(seen.enabled, c.enabled);
    }
}

namespace
{
    // What the first PreSolve saw of a ledge (static 2 x 1 box) and a box
    // placed as given (physics units), made in the order given.
    struct TwoPointContact
    {
        bool called = false;
        bool enabled = true;
        // Expected to be 2; the caller asserts it before the distance is trusted.
        int32_t points = 0;
        // From the world points, in world units squared.
        float distance2 = 0.0f;
    };

    // Builds a fresh scene for each call, runs one update and returns what the first PreSolve saw.
    // The order in which the bodies are added decides which one Box2D treats as fixture A, and
    // that is how boxFirst reaches the reference face.
    TwoPointContact FirstPreSolve(const b2Transform& ledge, const b2Transform& box, b2Vec2 boxHalfSize, bool boxFirst)
    {
        PhysicsScene scene;
        App::InstanceEntity* boxEntity = scene.NewEntity();
        // The ledge's half size is fixed at 1 x 0.5. SetTransform applies the rotation, because
        // AddBox is given only a position.
        const auto addLedge = [&] { scene.AddBox(nullptr, b2_staticBody, ledge.p, b2Vec2(1.0f, 0.5f))->SetTransform(ledge.p, ledge.q.GetAngle()); };
        const auto addBox = [&] { scene.AddBox(boxEntity, b2_dynamicBody, box.p, boxHalfSize)->SetTransform(box.p, box.q.GetAngle()); };
        if (boxFirst)
            addBox();
        addLedge();
        if (!boxFirst)
            addBox();
        TwoPointContact seen;
        // seen is a local that is returned by value after the update, so the callback writes into
        // the copy that is returned.
        scene.physics->AddPreSolveCallback(boxEntity, [&seen](App::PhysicsContact* contact) {
            if (seen.called)
                return;
            seen.called = true;
            seen.enabled = contact->IsEnabled();
            seen.points = contact->GetPointCount();
            // Physics distance squared times Scale squared. Points 0.0625 physics units apart give
            // 0.0625^2 * 256 = 1.0, exactly the limit.
            seen.distance2 = b2DistanceSquared(contact->GetPhysicsPoint(0), contact->GetPhysicsPoint(1)) * Scale * Scale;
        });
        scene.Update(1);
        return seen;
    }
}

// Each case checks two things: the measured distance matches the request, and the enabled flag
// agrees with the distance the callback itself read.
TEST(PhysicsContactTest, TwoPointRuleMatchesTheWorldPointsForTurnedSunkAndDistantBodies)
{
    // The contact is disabled exactly when the world points callbacks see lie
    // within 1 world unit: for turned bodies, for a box sunk tilted into the
    // ledge (its points then lie nearer than its corners), with either body
    // as Box2D's reference face, and where positions are so large that
    // their rounding matters.
    struct Case
    {
        float angle;      // of the whole scene
        b2Vec2 origin;    // of the whole scene
        float tilt;       // of the box against the ledge; 0: the corner-on-ledge scene above
        bool boxFirst;
        float pointDistance;
    };
    std::vector<Case> cases;
    // Gives 3 angles x 3 origins x 2 distances x 3 layouts = 54 cases, plus 21 fine-grained cases
    // near the limit.
    for (const float angle : {0.0f, 2.0f, -1.2f})
        for (const b2Vec2 origin : {b2Vec2(0.0f, 0.0f), b2Vec2(300.0f, -200.0f), b2Vec2(5000.0f, 3000.0f)})
            for (const float pointDistance : {0.98f, 1.02f})
            {
                // Corner-on-corner layout with the ledge added first.
                cases.push_back({angle, origin, 0.0f, false, pointDistance});
                // Tilted layout with the ledge as fixture A.
                cases.push_back({angle, origin, 0.6f, false, pointDistance});
                // The same tilted layout with the box as fixture A.
                cases.push_back({angle, origin, 0.6f, true, pointDistance});
            }
    // Far out, world points are rounded to about 0.008 world units: close to
    // the limit only they can decide.
    for (int i = -10; i <= 10; ++i)
        cases.push_back({0.7f, b2Vec2(5000.0f, 3000.0f), 0.0f, false, 1.0f + 0.002f * static_cast<float>(i)});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " origin " << c.origin.x << "," << c.origin.y << " tilt "
                                        << c.tilt << (c.boxFirst ? " box first" : "") << " distance " << c.pointDistance);
        const b2Rot turn(c.angle);
        // Turns a scene-local centre about the scene origin, shifts it by origin and adds the
        // scene angle to the body's own angle, so the whole layout moves rigidly.
        const auto place = [&](b2Vec2 centre, float angle) { return b2Transform(c.origin + b2Mul(turn, centre), b2Rot(c.angle + angle)); };
        b2Vec2 centre, half;
        if (c.tilt == 0.0f)
        {
            // A box whose corner overlaps the ledge's corner.
            const float overlap = c.pointDistance - 2.0f * b2_polygonRadius * Scale;
            // Same construction as the first test, with the ledge centred at x = -1 so that its
            // right edge is at 0.
            centre.Set(0.5f - overlap / Scale, 0.5f);
            half.Set(0.5f, 0.5f);
        }
        else
        {
            // A small box standing tilted on the ledge's top, both lower
            // corners under it: its points are the corners moved half their
            // depth towards the top, |p1 - p0| = 2h sqrt(1 - 0.75 sin^2 tilt).
            const float s = std::sin(c.tilt), co = std::cos(c.tilt);
            // Inverts the formula above. For tilt 0.6, sin^2 is about 0.319, the root is about
            // 0.872, and a distance of 1.0 gives h = 1 / (32 * 0.872), about 0.0358 physics units.
            const float h = c.pointDistance / (2.0f * Scale * std::sqrt(1.0f - 0.75f * s * s));
            half.Set(h, h);
            // The higher lower corner lies at centre y - h(cos - sin), so this puts it 0.004
            // physics units under the ledge top at y = 0, and the other lower corner deeper.
            centre.Set(0.0f, h * co - h * s - 0.004f);
        }
        // The ledge sits at x = -1 for the corner layout and at x = 0 for the tilted one, so the
        // small box stands mid-top.
        const TwoPointContact seen = FirstPreSolve(place(b2Vec2(c.tilt == 0.0f ? -1.0f : 0.0f, -0.5f), 0.0f),
                                                   place(centre, c.tilt), half, c.boxFirst);
        ASSERT_TRUE(seen.called);
        ASSERT_EQ(seen.points, 2);
        // Looser than the first test, because turned and far-off scenes round the points.
        EXPECT_NEAR(std::sqrt(seen.distance2), c.pointDistance, 0.02f);
        // Compared against what the callback measured, not the requested distance, so cases that
        // rounding pushes across the limit still have to agree.
        EXPECT_EQ(seen.enabled, !(seen.distance2 <= 1.0f));
    }
}

// A box touching two segments at a vertex gets single-point contacts there. These are filtered so
// that the box keeps its speed, while the ball's contacts are left alone.
TEST(PhysicsContactTest, ChainSeamsDoNotCatchBoxesAndCirclesAreNeverFiltered)
{
    // A flat chain of 1-unit segments at the origin; a frictionless box and a
    // circle slide across its vertices. Box2D's chains are one-sided: solid
    // above when they run right to left.
    PhysicsScene scene;
    std::vector<b2Vec2> vertices;
    // Gives 41 vertices and 40 segments, running right to left so that the top side is solid.
    for (int x = 20; x >= -20; --x)
        vertices.emplace_back(static_cast<float>(x), 0.0f);
    b2ChainShape chain;
    // The chain's own end vertices serve as its ghost vertices.
    chain.CreateChain(vertices.data(), static_cast<int32>(vertices.size()), vertices.front(), vertices.back());
    scene.AddBody(nullptr, b2_staticBody, b2Vec2(0.0f, 0.0f), chain, 0.0f, 0.0f);

    App::InstanceEntity* boxEntity = scene.NewEntity();
    App::InstanceEntity* ballEntity = scene.NewEntity();
    // Rests exactly on the chain, with its bottom at y = 0, and starts at x = -15.
    b2Body* box = scene.AddBox(boxEntity, b2_dynamicBody, b2Vec2(-15.0f, 0.5f), b2Vec2(0.5f, 0.5f), 1.0f, 0.0f);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    // Starts 3 units up and falls onto the chain, so the circle gets contacts too.
    b2Body* ball = scene.AddBody(ballEntity, b2_dynamicBody, b2Vec2(-15.0f, 3.0f), circle, 1.0f, 0.0f);
    box->SetLinearVelocity(b2Vec2(10.0f, 0.0f));
    // Keeps the ball sliding at its linear velocity instead of spinning.
    ball->SetFixedRotation(true);
    ball->SetLinearVelocity(b2Vec2(10.0f, 0.0f));

    int boxDisabled = 0, ballContacts = 0, ballDisabled = 0;
    scene.physics->AddPreSolveCallback(boxEntity, [&](App::PhysicsContact* contact) {
        boxDisabled += contact->IsEnabled() ? 0 : 1;
    });
    scene.physics->AddPreSolveCallback(ballEntity, [&](App::PhysicsContact* contact) {
        ++ballContacts;
        ballDisabled += contact->IsEnabled() ? 0 : 1;
    });
    float slowest = 10.0f;
    // Records the lowest horizontal speed after each step. A catch on any seam would pull it below
    // the starting 10.
    scene.physics->AddPostStepListener([&](const ZUtil::TimeStep&) {
        slowest = std::min(slowest, box->GetLinearVelocity().x);
    }, 0);
    scene.Update(120);

    // Getting from x = -15 past 4 crosses at least 19 integer vertices.
    EXPECT_GT(box->GetPosition().x, 4.0f) << "crossed many seams";
    // The box never slowed by more than 0.01 units per second at any step.
    EXPECT_NEAR(slowest, 10.0f, 0.01f);
    EXPECT_NEAR(box->GetPosition().y, 0.5f, 0.02f);
    // Counts how many of the box's contacts the filter disabled; at least one must have been.
    EXPECT_GT(boxDisabled, 0) << "single-point contacts at the seams were filtered";
    EXPECT_GT(ballContacts, 0);
    // Filtering is never applied to the circle, even though it touches the same seams.
    EXPECT_EQ(ballDisabled, 0);
}

TEST(PhysicsContactTest, SideAIsDispatchedFirstWithNormalsFromEachSide)
{
    PhysicsScene scene;
    App::InstanceEntity* lower = scene.NewEntity();
    App::InstanceEntity* upper = scene.NewEntity();
    // Added first, so the ground's fixture is side A. The box starts 0.1 units above it and falls
    // into contact.
    scene.AddBox(lower, b2_staticBody, b2Vec2(0.0f, -0.5f), b2Vec2(5.0f, 0.5f));
    scene.AddBox(upper, b2_dynamicBody, b2Vec2(0.0f, 0.6f), b2Vec2(0.5f, 0.5f));

    struct Call
    {
        App::InstanceEntity* self;
        App::InstanceEntity* other;
        b2Vec2 normal;
        App::InstanceEntity* fixtureAEntity;
    };
    std::vector<Call> calls;
    auto record = [&calls](App::PhysicsContact* contact) {
        // Reads the entity stored in the user data of side A's body, to compare it with the entity
        // dispatched first.
        auto* entityA = reinterpret_cast<App::InstanceEntity*>(contact->GetContact()->GetFixtureA()->GetBody()->GetUserData().pointer);
        calls.push_back({contact->GetEntity(), contact->GetOtherEntity(), contact->GetNormal(), entityA});
    };
    // Registering the box first does not change the order: side A is dispatched first regardless.
    scene.physics->AddBeginContactCallback(upper, record);
    scene.physics->AddBeginContactCallback(lower, record);
    scene.Update(10);

    // One begin call for each side of the single contact over the ten updates.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].self, calls[0].fixtureAEntity) << "fixture A's entity first";
    EXPECT_EQ(calls[0].other, calls[1].self);
    EXPECT_EQ(calls[1].other, calls[0].self);
    // Exact negation: side B's normal is side A's with its sign flipped.
    EXPECT_EQ(calls[1].normal, -calls[0].normal);
    // Each side's normal points towards the other: up for the ground.
    const Call& ground = calls[0].self == lower ? calls[0] : calls[1];
    // The ground lies below the box, so its normal points up.
    EXPECT_NEAR(ground.normal.y, 1.0f, 1e-5f);
}

TEST(PhysicsContactTest, CallbacksByEntityThenByClassThenAnyInRegistrationOrder)
{
    PhysicsScene scene;
    auto* crateClass = new App::ClassEntity(&scene.level);
    auto* otherClass = new App::ClassEntity(&scene.level);
    App::InstanceEntity* watcher = scene.NewEntity();
    // An instance of crateClass, so the class-keyed callbacks registered for crateClass match it.
    App::InstanceEntity* crate = scene.level.CreateInstanceOfClass(crateClass, nullptr);
    // Has no body, so a callback keyed to it never matches any contact.
    App::InstanceEntity* stranger = scene.NewEntity();
    scene.AddBox(watcher, b2_staticBody, b2Vec2(0.0f, -0.5f), b2Vec2(5.0f, 0.5f));
    scene.AddBox(crate, b2_dynamicBody, b2Vec2(0.0f, 0.6f), b2Vec2(0.5f, 0.5f));

    std::vector<std::string> calls;
    auto note = [&calls](const char* name) { return [&calls, name](App::PhysicsContact*) { calls.push_back(name); }; };
    App::LevelPhysicsWorld& world = *scene.physics;
    world.AddBeginContactCallback(watcher, note("any 1"));
    world.AddBeginContactCallbackForClass(watcher, crateClass, note("class 1"));
    world.AddBeginContactCallbackForEntity(watcher, crate, note("entity 1"));
    world.AddBeginContactCallbackForEntity(watcher, stranger, note("other entity"));
    world.AddBeginContactCallbackForClass(watcher, otherClass, note("other class"));
    // A null callback is stored without effect: it neither runs nor stops the entries that follow.
    world.AddBeginContactCallback(watcher, nullptr);
    world.AddBeginContactCallback(watcher, note("any 2"));
    world.AddBeginContactCallbackForEntity(watcher, crate, note("entity 2"));
    world.AddBeginContactCallbackForClass(watcher, crateClass, [&](App::PhysicsContact*) {
        calls.push_back("class 2");
        // Added while its list runs: runs in this dispatch, after the others.
        world.AddBeginContactCallback(watcher, note("added"));
    });
    // Other events keep their own tables.
    world.AddEndContactCallback(watcher, note("end"));
    scene.Update(10);

    // Entity-keyed entries run first, then class-keyed, then unkeyed, each in the order they were
    // registered. The non-matching entity and class entries are skipped.
    EXPECT_EQ(calls, (std::vector<std::string>{"entity 1", "entity 2", "class 1", "class 2", "any 1", "any 2", "added"}));
}

TEST(PhysicsContactTest, SideBsCallbackRegisteredBySideARunsForTheSameContact)
{
    PhysicsScene scene;
    App::InstanceEntity* first = scene.NewEntity();
    App::InstanceEntity* second = scene.NewEntity();
    // Box2D makes the first body's fixture side A of their contact.
    scene.AddBox(first, b2_staticBody, b2Vec2(0.0f, -0.5f), b2Vec2(5.0f, 0.5f));
    scene.AddBox(second, b2_dynamicBody, b2Vec2(0.0f, 0.6f), b2Vec2(0.5f, 0.5f));

    App::LevelPhysicsWorld& world = *scene.physics;
    std::vector<std::string> calls;
    // Everything this callback registers is added while the contact's dispatch is still in
    // progress.
    world.AddBeginContactCallback(first, [&](App::PhysicsContact* contact) {
        calls.push_back(contact->IsSideA() ? "A" : "not A");
        // Enough new entries that the table grows while this contact is
        // being dispatched; then side B's first callback.
        for (int i = 0; i < 64; ++i)
            world.AddBeginContactCallback(scene.NewEntity(), [&calls](App::PhysicsContact*) { calls.push_back("stranger"); });
        // Registered on side B during side A's call, yet it runs for this same contact.
        world.AddBeginContactCallback(second, [&calls](App::PhysicsContact* contact) {
            calls.push_back(contact->IsSideA() ? "not B" : "B");
        });
    });
    scene.Update(10);

    // The 64 "stranger" entries never run, because their entities have no bodies and so have no
    // contacts.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
}

TEST(PhysicsContactTest, ImpulsesBeforeAndAfterTheSolveAndIndicesOutOfRange)
{
    PhysicsScene scene;
    App::InstanceEntity* box = scene.NewEntity();
    scene.AddBox(nullptr, b2_staticBody, b2Vec2(0.0f, -0.5f), b2Vec2(5.0f, 0.5f));
    // With sleeping off, the contact stays awake and PreSolve and PostSolve fire on every step.
    scene.AddBox(box, b2_dynamicBody, b2Vec2(0.0f, 0.5f), b2Vec2(0.5f, 0.5f))->SetSleepingAllowed(false);
    // Sixty updates let the box settle so that the impulse is steady.
    scene.Update(60);

    std::vector<float> pre, post;
    int checked = 0;
    // Out-of-range indices, both 2 and -1, return zero rather than failing.
    auto check = [&checked](App::PhysicsContact* contact) {
        ++checked;
        EXPECT_EQ(contact->GetPointCount(), 2);
        EXPECT_EQ(contact->GetImpulseCount(), 2);
        EXPECT_EQ(contact->GetNormalImpulse(2), 0.0f);
        EXPECT_EQ(contact->GetNormalImpulse(-1), 0.0f);
        EXPECT_EQ(contact->GetTangentImpulse(2), 0.0f);
        EXPECT_EQ(contact->GetPoint(2), b2Vec2_zero);
        EXPECT_EQ(contact->GetPhysicsPoint(-1), b2Vec2_zero);
        // Exact equality, so GetPoint is the physics point multiplied by Scale with no other
        // rounding.
        EXPECT_EQ(contact->GetPoint(1), Scale * contact->GetPhysicsPoint(1));
        EXPECT_EQ(contact->GetMidPoint(), 0.5f * (contact->GetPoint(0) + contact->GetPoint(1)));
    };
    scene.physics->AddPreSolveCallback(box, [&](App::PhysicsContact* contact) {
        check(contact);
        pre.push_back(contact->GetNormalImpulse(0) + contact->GetNormalImpulse(1));
    });
    scene.physics->AddPostSolveCallback(box, [&](App::PhysicsContact* contact) {
        check(contact);
        post.push_back(contact->GetNormalImpulse(0) + contact->GetNormalImpulse(1));
    });
    scene.Update(3);

    ASSERT_EQ(pre.size(), 3u);
    ASSERT_EQ(post.size(), 3u);
    // Three PreSolve checks plus three PostSolve checks.
    EXPECT_EQ(checked, 6);
    // At rest the solve applies m g dt; PreSolve sees the previous step's.
    const float mgdt = 1.0f * 31.25f * FenmoorTest::FrameTime;
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(post[i], mgdt, 0.01f * mgdt);
    // Exact equality: between steps nothing changes the impulses PreSolve reads from what the
    // previous PostSolve read.
    EXPECT_EQ(pre[1], post[0]);
    EXPECT_EQ(pre[2], post[1]);
}

TEST(PhysicsContactTest, SwitchesReachTheBoxContactAndTheOtherSideSeesThem)
{
    PhysicsScene scene;
    App::InstanceEntity* ground = scene.NewEntity();
    App::InstanceEntity* box = scene.NewEntity();
    b2Body* groundBody = scene.AddBox(ground, b2_staticBody, b2Vec2(0.0f, -0.5f), b2Vec2(5.0f, 0.5f));
    scene.AddBox(box, b2_dynamicBody, b2Vec2(0.0f, 0.6f), b2Vec2(0.5f, 0.5f));
    // Box2D mixes restitution by taking the maximum, so the contact starts at 0.25 while the box
    // keeps its own value.
    groundBody->GetFixtureList()->SetRestitution(0.25f);

    b2Contact* seen = nullptr;
    bool sawFlagOfSideB = false;
    // Side B's callback marks the body of side A immovable; the restitution
    // and friction it sets stay with the contact.
    const std::function<void(App::PhysicsContact*)> onB = [&](App::PhysicsContact* contact) {
        seen = contact->GetContact();
        // Called from side B, "other" means side A, so this sets ImmovableA, as checked after the
        // update.
        contact->SetOtherImmovable(true);
        EXPECT_TRUE(contact->IsOtherImmovable());
        EXPECT_FALSE(contact->IsImmovable());
        contact->SetFriction(0.75f);
        contact->SetRestitution(0.5f);
    };
    const std::function<void(App::PhysicsContact*)> onA = [&](App::PhysicsContact* contact) {
        // Side A runs first, so it reads ImmovableA before side B has set it.
        sawFlagOfSideB = contact->IsImmovable();
        EXPECT_TRUE(contact->IsTouching());
        // The mixed friction of the two fixtures as created, before side B overrides it.
        EXPECT_FLOAT_EQ(contact->GetFriction(), 0.2f);
        EXPECT_EQ(contact->GetRestitution(), 0.25f);
    };
    // Both entities share one router, which sends each call to onA or onB by the side being
    // dispatched.
    scene.physics->AddBeginContactCallback(box, [&](App::PhysicsContact* c) { (c->IsSideA() ? onA : onB)(c); });
    scene.physics->AddBeginContactCallback(ground, [&](App::PhysicsContact* c) { (c->IsSideA() ? onA : onB)(c); });
    scene.Update(10);

    ASSERT_NE(seen, nullptr);
    EXPECT_FALSE(sawFlagOfSideB) << "side A runs before side B";
    EXPECT_TRUE(App::ContactFlags::Test(*seen, App::ContactFlags::ImmovableA));
    EXPECT_FALSE(App::ContactFlags::Test(*seen, App::ContactFlags::ImmovableB));
    EXPECT_EQ(seen->GetFriction(), 0.75f);
    EXPECT_EQ(seen->GetRestitution(), 0.5f);

    // A view built by hand over the same b2Contact. After SetSideA(false), "other" means side A
    // again, so the call clears ImmovableA.
    App::PhysicsContact view(scene.physics, seen);
    view.SetSideA(false);
    view.SetOtherImmovable(false);
    EXPECT_FALSE(App::ContactFlags::Test(*seen, App::ContactFlags::ImmovableA));
    // Reset recomputes the mixed values from the fixtures: friction back to 0.2, restitution back
    // to 0.25.
    view.ResetFriction();
    view.ResetRestitution();
    EXPECT_FLOAT_EQ(seen->GetFriction(), 0.2f);
    EXPECT_EQ(seen->GetRestitution(), 0.25f);
    view.SetEnabled(false);
    EXPECT_FALSE(seen->IsEnabled());
}

TEST(PhysicsContactTest, VelocitiesComeFromTheBodiesEvenWithoutAnEntity)
{
    PhysicsScene scene;
    App::InstanceEntity* box = scene.NewEntity();
    // Has no entity, so the box's contact has no other entity. It is kinematic, so its upward
    // speed stays fixed.
    b2Body* floor = scene.AddBox(nullptr, b2_kinematicBody, b2Vec2(0.0f, -0.5f), b2Vec2(5.0f, 0.5f));
    // Starts 0.2 physics units above the floor, closing at 3 units per second plus gravity, and
    // spinning.
    b2Body* falling = scene.AddBox(box, b2_dynamicBody, b2Vec2(0.0f, 0.7f), b2Vec2(0.5f, 0.5f));
    floor->SetLinearVelocity(b2Vec2(0.0f, 1.0f));
    falling->SetLinearVelocity(b2Vec2(0.0f, -2.0f));
    falling->SetAngularVelocity(1.0f);

    int calls = 0;
    scene.physics->AddBeginContactCallback(box, [&](App::PhysicsContact* contact) {
        ++calls;
        EXPECT_EQ(contact->GetOtherEntity(), nullptr);
        const b2Vec2 normal = contact->GetNormal(); // from the box down to the floor
        EXPECT_NEAR(normal.y, -1.0f, 1e-5f);
        // With the launch velocities this would be 16 * 2 = 32 for the box and 16 * -1 = -16 for
        // the floor, giving a relative 48.
        const float own = Scale * b2Dot(falling->GetLinearVelocity(), normal);
        const float other = Scale * b2Dot(floor->GetLinearVelocity(), normal);
        EXPECT_FLOAT_EQ(contact->GetNormalVelocity(), own);
        EXPECT_FLOAT_EQ(contact->GetOtherNormalVelocity(), other);
        EXPECT_FLOAT_EQ(contact->GetRelativeNormalVelocity(), own - other);
        for (int32_t i = 0; i < 2; ++i)
        {
            const b2Vec2 at = contact->GetPhysicsPoint(i);
            // The point velocity includes the spin term, so the two corners differ while the box
            // turns.
            const float ownAt = Scale * b2Dot(falling->GetLinearVelocityFromWorldPoint(at), normal);
            const float otherAt = Scale * b2Dot(floor->GetLinearVelocityFromWorldPoint(at), normal);
            EXPECT_FLOAT_EQ(contact->GetNormalVelocityAt(i), ownAt);
            EXPECT_FLOAT_EQ(contact->GetOtherNormalVelocityAt(i), otherAt);
            EXPECT_FLOAT_EQ(contact->GetRelativeNormalVelocityAt(i), ownAt - otherAt);
        }
        EXPECT_NE(contact->GetNormalVelocityAt(0), contact->GetNormalVelocityAt(1)) << "the box spins";
    });
    scene.Update(10);
    // Contact begins once, and only the box has a callback.
    EXPECT_EQ(calls, 1);
}

TEST(PhysicsContactTest, CustomContactsMixLikeBox2DAndRefuseEverySwitch)
{
    PhysicsScene scene;
    App::InstanceEntity* entity = scene.NewEntity();
    b2Body* a = scene.AddBox(entity, b2_dynamicBody, b2Vec2(0.0f, 0.0f), b2Vec2(0.5f, 0.5f));
    b2Body* b = scene.AddBox(nullptr, b2_staticBody, b2Vec2(0.0f, -2.0f), b2Vec2(0.5f, 0.5f));
    b2Fixture* fa = a->GetFixtureList();
    b2Fixture* fb = b->GetFixtureList();
    fa->SetFriction(0.25f);
    fb->SetFriction(1.0f);
    fa->SetRestitution(0.1f);
    fb->SetRestitution(0.3f);

    // Mixing follows Box2D: friction is sqrt(0.25 * 1.0) = 0.5 and restitution is max(0.1, 0.3) =
    // 0.3. Until points are given, the contact is not touching and has zero points.
    App::CustomContact bare(fa, fb, 1, 2);
    EXPECT_FALSE(bare.touching);
    EXPECT_TRUE(bare.enabled);
    EXPECT_EQ(bare.pointCount, 0);
    EXPECT_FLOAT_EQ(bare.friction, 0.5f);
    EXPECT_FLOAT_EQ(bare.restitution, 0.3f);

    // The point is given in world units and the normal as a direction; the contact reports one
    // point.
    App::CustomContact record(fa, fb, b2Vec2(16.0f, 32.0f), b2Vec2(0.0f, -1.0f));
    App::PhysicsContact contact(scene.physics, &record);
    // The entity comes from fixture A's body, and the static body has none.
    EXPECT_EQ(contact.GetEntity(), entity);
    EXPECT_EQ(contact.GetOtherEntity(), nullptr);
    EXPECT_EQ(contact.GetChildIndex(), 0);
    EXPECT_TRUE(contact.IsTouching());
    EXPECT_EQ(contact.GetPointCount(), 1);
    EXPECT_EQ(contact.GetPoint(0), b2Vec2(16.0f, 32.0f));
    // (16, 32) divided by Scale is (1, 2).
    EXPECT_EQ(contact.GetPhysicsPoint(0), b2Vec2(1.0f, 2.0f));
    EXPECT_EQ(contact.GetNormal(), b2Vec2(0.0f, -1.0f));
    // A custom contact carries no solver impulses, so any index reads 0.
    EXPECT_EQ(contact.GetImpulseCount(), 0);
    EXPECT_EQ(contact.GetNormalImpulse(0), 0.0f);

    // Each entry, including the two immovable getters, must log the same two errors.
    const std::pair<const char*, std::function<void()>> switches[] = {
        {"SetEnabled", [&] { contact.SetEnabled(false); }},
        {"SetFriction", [&] { contact.SetFriction(9.0f); }},
        {"ResetFriction", [&] { contact.ResetFriction(); }},
        {"SetRestitution", [&] { contact.SetRestitution(9.0f); }},
        {"ResetRestitution", [&] { contact.ResetRestitution(); }},
        {"SetImmovable", [&] { contact.SetImmovable(true); }},
        {"SetOtherImmovable", [&] { contact.SetOtherImmovable(true); }},
        {"IsImmovable", [&] { EXPECT_FALSE(contact.IsImmovable()); }},
        {"IsOtherImmovable", [&] { EXPECT_FALSE(contact.IsOtherImmovable()); }},
    };
    for (const auto& [name, call] : switches)
    {
        SCOPED_TRACE(name);
        // Scoped to one call, so each call's log entries are counted on their own.
        FenmoorTest::LogCapture log;
        call();
        ASSERT_EQ(log.entries.size(), 2u);
        EXPECT_EQ(log.entries[0].level, ZLog::LOG_ERROR);
        EXPECT_EQ(log.entries[0].tag, "Assertion Failed: ");
        EXPECT_EQ(log.entries[0].message, "false");
        EXPECT_EQ(log.entries[1].level, ZLog::LOG_ERROR);
        EXPECT_EQ(log.entries[1].message, "Modifying custom contacts is not supported.");
    }
    // None of the refused calls changed the record: it keeps its enabled flag and its mixed
    // friction and restitution.
    EXPECT_TRUE(record.enabled);
    EXPECT_FLOAT_EQ(record.friction, 0.5f);
    EXPECT_FLOAT_EQ(record.restitution, 0.3f);
}
