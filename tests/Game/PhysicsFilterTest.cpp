// The contact filter: the masks it edits once at set-up, the classes it
// reads, and what bodies then fall through or rest on under real Box2D.
#include "AIScene.h"

#include "Framework/Behaviours/BehaviourComponentFactory.h"
#include "Framework/Behaviours/BehaviourComponentRegistry.h"
#include "Framework/Entities/ClassEntity.h"
#include "Game/Behaviours/PhysicsFilter.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using FenmoorTest::AIScene;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    // Object id of the box carrying the PhysicsFilter; the class ids are those passed to
    // SetClasses, the only ones that can be named as exception classes.
    constexpr uint64_t Filtered = 400;
    constexpr uint64_t ShelfClass = 12;
    constexpr uint64_t FloorClass = 13;
    constexpr uint64_t HeroClass = 14;

    // Adds two fixtures to its object's body at set-up (key 0), as the
    // character and crate behaviours do: a solid box with a filter of its
    // own and a sensor.
    class ExtraFixtures : public App::BehaviourComponent<App::InstanceEntity>
    {
    public:
        // The fixtures are added by a deferred call with key 0, not in the constructor, so they
        // exist only after the level runs its deferred calls.
        ExtraFixtures(App::Runtime* runtime, App::InstanceEntity* owner, App::SharedBehaviourData* data)
            : BehaviourComponent<App::InstanceEntity>(runtime, owner, data)
        {
            owner->GetRuntime()->AddDeferredCall(
                [this] {
                    App::PhysicsComponent* physics = GetOwner()->GetPhysicsComponent();
                    b2Fixture* box = physics->AddBoxFixture(b2Vec2(0.0f, 20.0f), b2Vec2(5.0f, 5.0f));
                    b2Filter filter;
                    // Mask 0x00F6 has the world bit (value 2) set, so clearing it gives 0x00F4, as
                    // the first test expects.
                    filter.categoryBits = 8;
                    filter.maskBits = 0x00F6;
                    filter.groupIndex = -3;
                    box->SetFilterData(filter);
                    // The sensor keeps Box2D's default filter: category 1, mask 0xFFFF, group 0.
                    physics->AddBoxSensor(b2Vec2(0.0f, -20.0f), b2Vec2(5.0f, 5.0f));
                },
                0);
        }
    };

    // Only the three b2Filter fields; operator<< prints the mask in hex so EXPECT_EQ failures are
    // readable.
    struct FixtureFilter
    {
        uint16_t category, mask;
        int16_t group;
        bool operator==(const FixtureFilter& other) const
        {
            return category == other.category && mask == other.mask && group == other.group;
        }
    };

    std::ostream& operator<<(std::ostream& out, const FixtureFilter& f)
    {
        return out << "{" << f.category << ", 0x" << std::hex << f.mask << std::dec << ", " << f.group << "}";
    }

    // In the order the fixtures were made.
    std::vector<FixtureFilter> Filters(App::InstanceEntity* object)
    {
        std::vector<FixtureFilter> filters;
        // Box2D lists the newest fixture first; inserting each at the front reverses that into
        // creation order: the body's main fixture, the extra box, then the sensor.
        for (b2Fixture* f = object->GetPhysicsComponent()->GetBody()->GetFixtureList(); f; f = f->GetNext())
            filters.insert(filters.begin(), {f->GetFilterData().categoryBits, f->GetFilterData().maskBits,
                                             f->GetFilterData().groupIndex});
        return filters;
    }
}

// Each case loads a fresh scene and checks every fixture's filter: when the world bit (2) is lost
// the masks become 0xFFFD, 0x00F4 and 0xFFFD; otherwise all stay as made, category and group
// untouched.
TEST(PhysicsFilterTest, WithoutTheWorldEveryFixturePresentLosesTheWorldBitOnly)
{
    struct Case
    {
        const char* name;
        DB::Properties properties;
        bool losesWorld;
    };
    const Case cases[] = {
        {"collideWorld false", {{"collideWorld", "0"}}, true},
        {"collideWorld by default", {}, false},
        {"unreadable activatePriority: 1000", {{"collideWorld", "0"}, {"activatePriority", "soon"}}, true},
        {"set up before the body exists", {{"collideWorld", "0"}, {"activatePriority", "-5000"}}, false},
    };
    for (const Case& c : cases)
    {
        AIScene scene;
        App::BehaviourComponentRegistry::Get().Register(
            "ExtraFixtures", App::CreateBehaviourComponentFactory<App::InstanceEntity, ExtraFixtures>());
        scene.AddBox(Filtered, AIScene::Layer, 0.0f, 300.0f, 20.0f, 20.0f, 0, {},
                     {FenmoorTest::Behaviour(AIScene::BehaviourId(Filtered, 1), "ExtraFixtures"),
                      FenmoorTest::Behaviour(AIScene::BehaviourId(Filtered, 2), "PhysicsFilter", c.properties)});
        scene.Load(0);
        const uint16_t world = c.losesWorld ? 2 : 0;
        const std::vector<FixtureFilter> expected = {
            {1, static_cast<uint16_t>(0xFFFF & ~world), 0},
            {8, static_cast<uint16_t>(0x00F6 & ~world), -3},
            {1, static_cast<uint16_t>(0xFFFF & ~world), 0},
        };
        EXPECT_EQ(Filters(scene.Object(Filtered)), expected) << c.name;
    }
}

// Only ids of classes given to SetClasses survive; empty entries, repeats, an unknown id (99), an
// object's or a layer's id, words and negatives are dropped, and the set ignores order.
TEST(PhysicsFilterTest, ExceptionClassesAreTheClassesTheListedIdsName)
{
    struct Case
    {
        const char* text;
        std::set<uint64_t> expected;
    };
    const Case cases[] = {
        {"", {}},
        {",12,,12,99", {ShelfClass}},
        {"13,12", {ShelfClass, FloorClass}},
        {"400", {}},  // an object's id
        {"20", {}},   // a layer's id
        {"twelve", {}},
        {"-12", {}},
    };
    for (const Case& c : cases)
    {
        AIScene scene;
        scene.SetClasses({ShelfClass, FloorClass});
        scene.AddBox(Filtered, AIScene::Layer, 0.0f, 300.0f, 20.0f, 20.0f, 0, {},
                     {FenmoorTest::Behaviour(AIScene::BehaviourId(Filtered, 1), "PhysicsFilter",
                                             {{"exceptionClasses", c.text}})});
        scene.Load(0);
        std::set<uint64_t> ids;
        for (const App::ClassEntity* found :
             scene.Object(Filtered)->FindComponent<App::PhysicsFilter>()->GetExceptionClasses())
            ids.insert(found->GetId().GetValue());
        EXPECT_EQ(ids, c.expected) << "\"" << c.text << "\"";
    }
}

// The filtered box is 20 high, so its centre rests 10 above each top: the shelf at 200, 20 high,
// has top 210 and centre 220; the floor object at 40 has top 50 and centre 60.
TEST(PhysicsFilterTest, AFilteredBoxFallsThroughWhatItMustNotMeetAndRestsOnTheRest)
{
    // Falling from 300 past a shelf (top 210), the ground (100) to a floor
    // object below it (top 50): where it rests is where its centre ends.
    constexpr float OnShelf = 220.0f, OnGround = 110.0f, OnFloor = 60.0f;
    const std::string shelf = std::to_string(ShelfClass);
    const std::string floor = std::to_string(FloorClass);
    struct Case
    {
        const char* name;
        DB::Properties properties;
        bool withShelf;
        float expected;
    };
    // With the world off the box still lands on the shelf unless the shelf's class is excepted;
    // the plain "the world off" case drops the shelf to show the ground no longer holds it.
    const Case cases[] = {
        {"no filtering", {}, true, OnShelf},
        {"objects off, no exceptions: nothing installed", {{"collideObjects", "0"}}, true, OnShelf},
        {"objects off, the shelf excepted", {{"collideObjects", "0"}, {"exceptionClasses", shelf}}, true, OnShelf},
        {"objects off, the floor excepted: the ground is off too",
         {{"collideObjects", "0"}, {"exceptionClasses", floor}}, true, OnFloor},
        {"objects on, the shelf excepted", {{"exceptionClasses", shelf}}, true, OnGround},
        {"the world off", {{"collideWorld", "0"}}, false, OnFloor},
        {"the world off, the shelf excepted", {{"collideWorld", "0"}, {"exceptionClasses", shelf}}, true, OnFloor},
        {"the world off, objects on", {{"collideWorld", "0"}}, true, OnShelf},
    };
    for (const Case& c : cases)
    {
        AIScene scene;
        scene.SetClasses({ShelfClass, FloorClass});
        scene.AddBox(Filtered, AIScene::Layer, 0.0f, 300.0f, 20.0f, 20.0f, 0, {},
                     {FenmoorTest::Behaviour(AIScene::BehaviourId(Filtered, 1), "PhysicsFilter", c.properties)});
        if (c.withShelf)
            scene.AddBox(401, AIScene::Layer, 0.0f, 200.0f, 60.0f, 20.0f, ShelfClass, {{"physicsType", "Static"}});
        scene.AddBox(402, AIScene::Layer, 0.0f, 40.0f, 60.0f, 20.0f, FloorClass, {{"physicsType", "Static"}});
        scene.Load(0);
        // 150 updates give the box time to fall and settle before its centre is checked within 1
        // unit.
        scene.Update(150);
        EXPECT_NEAR(scene.Object(Filtered)->GetY(), c.expected, 1.0f) << c.name;
    }
}

// The hero is given HeroClass and placed at StartX; a static barrier 100 units to its right
// filters with HeroClass excepted, so it should pass the hero and still hold the crate.
TEST(PhysicsFilterTest, ABarrierExceptingCharactersPassesThemAndStopsCrates)
{
    AIScene scene;
    scene.SetClasses({ShelfClass, HeroClass});
    scene.sketch.instances.front().object.classId = HeroClass;
    scene.SetHeroProperty("x", std::to_string(FenmoorTest::PlayerScene::StartX));
    const float barrierX = FenmoorTest::PlayerScene::StartX + 100.0f;
    scene.AddBox(Filtered, AIScene::Layer, barrierX, 150.0f, 20.0f, 100.0f, 0, {{"physicsType", "Static"}},
                 {FenmoorTest::Behaviour(AIScene::BehaviourId(Filtered, 1), "PhysicsFilter",
                                         {{"exceptionClasses", std::to_string(HeroClass)}})});
    // The ShelfClass crate starts above the barrier, whose top is 150 + 100 / 2 = 200; being 20
    // high, it rests with its centre at 210.
    scene.AddBox(401, AIScene::Layer, barrierX, 260.0f, 20.0f, 20.0f, ShelfClass);
    scene.Load(10);
    scene.input->right = true;
    // 90 updates with right held; the hero must end more than 50 past the barrier's centre.
    scene.Update(90);
    EXPECT_GT(scene.X(), barrierX + 50.0f) << "the character walked through";
    EXPECT_NEAR(scene.Object(401)->GetY(), 210.0f, 1.0f) << "the crate rests on the barrier";
}
