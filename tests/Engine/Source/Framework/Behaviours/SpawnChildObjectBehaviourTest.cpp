// Child spawners: the child made when the level is built, following its
// owner each frame or through its child transform, and the lookups by
// child name (which may spawn before the spawner's own set-up).
#include "GeneralBehaviourScene.h"

#include "Framework/Behaviours/ChildTransformBehaviour.h"
#include "Framework/Behaviours/SpawnChildObjectBehaviour.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "LogCapture.h"
#include "ZLog/LogLevel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using App::SpawnChildObjectBehaviour;
namespace DB = Fenmoor::DataBuilder;
using GeneralTest::Behaviour;
using GeneralTest::Scene;

namespace
{
    // The hat class's id, given as the string "100" in every spawner's "childClass".
    constexpr uint64_t Hat = 100;
    constexpr float HalfPi = 1.5707964f;

    // An owner at (50, 20), z 10 (or ownerZ), with one spawner of hats.
    struct SpawnScene : Scene
    {
        // Every SpawnScene spawns hats, because "childClass" is appended to the given properties.
        // The owner is object 1 and its spawner is behaviour record 2, which warnings quote.
        explicit SpawnScene(DB::Properties spawner, std::vector<DB::BehaviourRecord> hatBehaviours = {},
                            const char* ownerZ = "10")
            : Scene(false)
        {
            // Hats are 4 by 4; hatBehaviours lets a test give the hat class behaviours of its own.
            AddClass(Hat, {{"width", "4"}, {"height", "4"}}, 0, std::move(hatBehaviours));
            spawner.push_back({"childClass", "100"});
            AddObject(1, 0, 50.0f, 20.0f, 10.0f, 10.0f, {{"z", ownerZ}},
                      {Behaviour(2, "SpawnChildObjectBehaviour", std::move(spawner))});
        }
        // Builds the level, then keeps the owner, its first spawner and that spawner's child,
        // which is null if nothing spawned.
        void Load()
        {
            Scene::Load();
            owner = Object(1);
            spawner = owner->FindComponent<SpawnChildObjectBehaviour>();
            child = spawner->GetChild();
        }

        App::InstanceEntity* owner = nullptr;
        SpawnChildObjectBehaviour* spawner = nullptr;
        App::InstanceEntity* child = nullptr;
    };

    void ExpectAt(const App::InstanceEntity* instance, float x, float y)
    {
        EXPECT_NEAR(instance->GetX(), x, 1e-4f);
        EXPECT_NEAR(instance->GetY(), y, 1e-4f);
    }
}

TEST(SpawnChildObjectBehaviourTest, ByDefaultTheChildFollowsPositionAndAngleEachFrameAndNothingElse)
{
    // The child's z is the owner's 10 plus the offset of 3, giving 13.
    SpawnScene scene(DB::Properties{{"zOffset", "3"}});
    scene.Load();
    ASSERT_NE(scene.child, nullptr);
    EXPECT_EQ(scene.child->GetClassEntity()->GetId().GetValue(), Hat);
    EXPECT_EQ(scene.child->GetLayer(), scene.owner->GetLayer());
    ExpectAt(scene.child, 50.0f, 20.0f);
    EXPECT_EQ(scene.child->GetZ(), 13);
    // Without a child transform, following is done by the spawner's per-frame update listener.
    EXPECT_TRUE(scene.spawner->HasUpdateListener());

    scene.owner->SetPosition(60.0f, 30.0f);
    scene.owner->SetAngle(HalfPi);
    scene.owner->SetZ(20);
    scene.owner->SetScale(3.0f, 3.0f);
    scene.owner->SetVisible(false);
    scene.owner->SetAlive(false);
    // Changes to the owner reach the child only when the next update runs.
    ExpectAt(scene.child, 50.0f, 20.0f);
    scene.Update();
    ExpectAt(scene.child, 60.0f, 30.0f);
    EXPECT_FLOAT_EQ(scene.child->GetAngle(), HalfPi);
    // Only position and angle follow by default: z keeps its value from spawning, and scale,
    // visibility and life stay as they were.
    EXPECT_EQ(scene.child->GetZ(), 13);
    EXPECT_EQ(scene.child->GetScale(), b2Vec2(1.0f, 1.0f));
    EXPECT_TRUE(scene.child->IsVisible());
    EXPECT_TRUE(scene.child->IsAlive());
}

TEST(SpawnChildObjectBehaviourTest, TheOffsetIsNotTurnedAndLifeAndVisibilityFollowWhenAsked)
{
    // The owner starts turned 90 degrees; the offset of 5 is still applied along x, placing the
    // child at (55, 20).
    SpawnScene scene({{"xOffset", "5"}, {"followAlive", "1"}, {"followVisible", "1"}, {"followScale", "1"}});
    scene.sketch.instances.front().object.angleDegrees = 90.0f;
    scene.Load();
    scene.Update();
    ExpectAt(scene.child, 55.0f, 20.0f);
    scene.owner->SetScale(2.0f, 3.0f);
    scene.owner->SetAlive(false);
    EXPECT_TRUE(scene.child->IsAlive());
    scene.Update();
    // Life follows only on the next update, not at the moment the owner changes.
    EXPECT_FALSE(scene.child->IsAlive());
    EXPECT_EQ(scene.child->GetScale(), b2Vec2(2.0f, 3.0f));
    scene.owner->SetAlive(true);
    scene.owner->SetVisible(false);
    scene.Update();
    EXPECT_TRUE(scene.child->IsAlive());
    EXPECT_FALSE(scene.child->IsVisible());
}

TEST(SpawnChildObjectBehaviourTest, WithAChildTransformTheTransformFollowsAtOnceWithoutAFrameListener)
{
    struct Case
    {
        const char* name;
        std::vector<DB::BehaviourRecord> hatBehaviours;
    };
    // The class's own child transform asks for scale and colour: it is
    // reused and its channels replaced.
    const Case cases[] = {
        {"made at run time", {}},
        {"the class's own",
         {Behaviour(7, "ChildTransformBehaviour", {{"localColourEnabled", "1"}, {"localZIndex", "50"}})}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // With a child transform, the offsets go to the transform instead of the spawner.
        SpawnScene scene({{"useChildTransformBehaviour", "1"}, {"xOffset", "5"}, {"zOffset", "2"}}, c.hatBehaviours);
        scene.Load();
        // The transform moves the child, so the spawner registers no frame listener.
        EXPECT_FALSE(scene.spawner->HasUpdateListener());
        // Exactly one transform exists in both cases: the class's own is reused rather than a
        // second one added.
        ASSERT_EQ(scene.child->FindComponents<App::ChildTransformBehaviour>().size(), 1u);
        auto* transform = scene.child->FindComponent<App::ChildTransformBehaviour>();
        EXPECT_EQ(transform->GetParent(), scene.owner);
        // Both cases end with the same channels, so the class's own colour and z settings are
        // replaced by the spawner's.
        EXPECT_EQ(transform->GetChannels(), 0x29u);
        EXPECT_EQ(transform->GetLocalZIndex(), 2);

        // Here the offset does turn: a quarter turn carries the offset (5, 0) to (0, 5), so the
        // child sits at (50, 25) with no update needed.
        scene.owner->SetAngle(HalfPi);
        ExpectAt(scene.child, 50.0f, 25.0f);
        scene.owner->SetZ(30);
        // z follows at once: 30 plus the z offset of 2 gives 32.
        EXPECT_EQ(scene.child->GetZ(), 32);
        scene.owner->SetScale(4.0f, 4.0f);
        // Scale is not among the channels, so the child keeps a scale of 1.
        EXPECT_EQ(scene.child->GetScale(), b2Vec2(1.0f, 1.0f));
    }
}

TEST(SpawnChildObjectBehaviourTest, LookupsFindChildrenByNameAndMissingClassesMakeNone)
{
    Scene scene(false);
    scene.AddClass(Hat);
    // Class 200 has its own spawner, so its spawned child makes a "feather" grandchild.
    scene.AddClass(200, {}, 0,
                   {Behaviour(9, "SpawnChildObjectBehaviour", {{"childClass", "100"}, {"childName", "feather"}})});
    scene.AddObject(1, 0, 0.0f, 0.0f, 10.0f, 10.0f, {},
                    {Behaviour(2, "SpawnChildObjectBehaviour", {{"childClass", "100"}, {"childName", "a"}}),
                     Behaviour(3, "SpawnChildObjectBehaviour", {{"childClass", "200"}, {"childName", "b"}}),
                     Behaviour(4, "SpawnChildObjectBehaviour", {{"childClass", "999"}, {"childName", "a"}})});
    scene.Load();
    App::InstanceEntity* owner = scene.Object(1);
    const auto spawners = owner->FindComponents<SpawnChildObjectBehaviour>();
    ASSERT_EQ(spawners.size(), 3u);
    // FindChild gives the first matching spawner's child in component order.
    EXPECT_EQ(SpawnChildObjectBehaviour::FindChild(owner, "b"), spawners[1]->GetChild());
    EXPECT_EQ(SpawnChildObjectBehaviour::FindChild(owner, "c"), nullptr);
    EXPECT_EQ(SpawnChildObjectBehaviour::FindChild(owner, "a"), spawners[0]->GetChild());
    std::vector<App::InstanceEntity*> found;
    SpawnChildObjectBehaviour::FindChildren(owner, "a", found);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], spawners[0]->GetChild());
    // FindChildren collects one entry per matching spawner, including the null child of the
    // missing class.
    EXPECT_EQ(found[1], nullptr);
    // A spawner with no child registers no update listener.
    EXPECT_FALSE(spawners[2]->HasUpdateListener());
    // The child's own spawner's child, depth first.
    App::InstanceEntity* feather = SpawnChildObjectBehaviour::FindChildRecursive(owner, "feather");
    ASSERT_NE(feather, nullptr);
    EXPECT_EQ(feather, SpawnChildObjectBehaviour::FindChild(spawners[1]->GetChild(), "feather"));
}

namespace
{
    // Looks for its owner's "hat" before the spawners' set-up.
    class EarlyFinder : public App::BehaviourComponent<App::InstanceEntity>
    {
    public:
        EarlyFinder(App::Runtime* runtime, App::InstanceEntity* owner, App::SharedBehaviourData* data)
            : BehaviourComponent<App::InstanceEntity>(runtime, owner, data)
        {
            // The lookup is queued as a deferred call on the level; the test expects it to run
            // before the spawners' set-up, so FindChild must spawn on demand.
            static_cast<App::LevelRuntime*>(runtime)->AddDeferredCall(
                [this] { found = SpawnChildObjectBehaviour::FindChild(GetOwner(), "hat"); }, -3000);
        }
        App::InstanceEntity* found = nullptr;
    };
}

TEST(SpawnChildObjectBehaviourTest, ALookupBeforeTheSpawnersSetUpSpawnsWithItsSettings)
{
    SpawnScene scene({{"childName", "hat"}, {"xOffset", "7"}, {"zOffset", "1"}, {"followAngle", "0"}});
    scene.sketch.instances.front().object.behaviours.push_back(Behaviour(5, "EarlyFinder"));
    // The factory must be registered before Load, so that record 5 can be built.
    App::BehaviourComponentRegistry::Get().Register(
        "EarlyFinder", App::CreateBehaviourComponentFactory<App::InstanceEntity, EarlyFinder>());
    scene.Load();
    auto* finder = scene.owner->FindComponent<EarlyFinder>();
    ASSERT_NE(finder->found, nullptr);
    // The child spawned by the lookup is the one the spawner keeps; no second child is made.
    EXPECT_EQ(finder->found, scene.child);
    // The lookup applied the spawner's settings: x is 50 plus 7, and z is 10 plus 1.
    ExpectAt(scene.child, 57.0f, 20.0f);
    EXPECT_EQ(scene.child->GetZ(), 11);
    scene.owner->SetAngle(1.0f);
    scene.owner->SetX(70.0f);
    scene.Update();
    // x follows the owner (70 plus 7), but the angle stays 0 because "followAngle" is 0.
    ExpectAt(scene.child, 77.0f, 20.0f);
    EXPECT_EQ(scene.child->GetAngle(), 0.0f);
}

namespace
{
    // Counts warnings that carry the loop message; each match adds the bool's value, 0 or 1.
    int LoopWarnings(const FenmoorTest::LogCapture& log)
    {
        int count = 0;
        for (const ZLog::LogEntry& entry : log.entries)
            count += entry.level == ZLog::LOG_WARNING &&
                     entry.message.find("inside its own spawn chain") != std::string::npos;
        return count;
    }
}

// A class whose spawner leads back to itself would spawn for ever while the
// level is built: the spawn that closes the loop is refused with one warning
// and the level finishes.
TEST(SpawnChildObjectBehaviourTest, ASpawnLoopStopsWhereItClosesWithOneWarning)
{
    const struct
    {
        const char* what;
        std::vector<std::pair<uint64_t, uint64_t>> classes; // class, the class its spawner makes
        std::size_t objects;                                // placed object and spawned ones
    } cases[] = {
        // The placed object's own spawner makes an A, whose spawner makes an
        // A, whose spawner is the same data again: refused.
        {"a class spawning itself", {{100, 100}}, 3},
        // A, B, A again, whose spawner repeats A's.
        {"two classes spawning each other", {{100, 200}, {200, 100}}, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Scene scene(false);
        // Each class's spawner gets its own record id, starting from 50.
        uint64_t behaviourId = 50;
        for (const auto& [id, child] : c.classes)
            scene.AddClass(id, {}, 0,
                           {Behaviour(behaviourId++, "SpawnChildObjectBehaviour",
                                      {{"childClass", std::to_string(child)}})});
        scene.AddObject(1, 0, 0.0f, 0.0f, 10.0f, 10.0f, {},
                        {Behaviour(2, "SpawnChildObjectBehaviour", {{"childClass", "100"}})});
        FenmoorTest::LogCapture log;
        scene.Load();
        // The first case gives the placed object and two A's, 3 in all; the second gives the
        // placed object, A, B and A, 4 in all.
        EXPECT_EQ(scene.level->GetInstancesInCreationOrder().size(), c.objects);
        EXPECT_EQ(LoopWarnings(log), 1);
    }

    // The same spawners side by side, in two branches, are no loop: two
    // objects each spawn a 200, which spawns two hats.
    Scene scene(false);
    scene.AddClass(Hat);
    scene.AddClass(200, {}, 0,
                   {Behaviour(9, "SpawnChildObjectBehaviour", {{"childClass", "100"}}),
                    Behaviour(10, "SpawnChildObjectBehaviour", {{"childClass", "100"}})});
    for (const uint64_t id : {1, 2})
        scene.AddObject(id, 0, 0.0f, 0.0f, 10.0f, 10.0f, {},
                        {Behaviour(id + 2, "SpawnChildObjectBehaviour", {{"childClass", "200"}})});
    FenmoorTest::LogCapture log;
    scene.Load();
    // Two placed objects each spawn a 200 (2), and each 200 spawns two hats (4): 2 + 2 + 4 = 8,
    // with no warning.
    EXPECT_EQ(scene.level->GetInstancesInCreationOrder().size(), 8u);
    EXPECT_EQ(LoopWarnings(log), 0);
}

// "layerName" finds the layer the data names as well as the layer's entity
// name; offsets that are not finite give the default.
TEST(SpawnChildObjectBehaviourTest, TheLayerNameIsTheDatasOrTheEntitysAndOffsetsAreFinite)
{
    const struct
    {
        const char* layerName;
        uint64_t expectedLayer;
    } cases[] = {{"Front", 30}, {"10/30", 30}, {"Missing", Scene::Layer}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.layerName);
        // Offsets of "nan" and "inf" are each warned about and replaced by the default, so the
        // child sits exactly on the owner.
        SpawnScene scene({{"layerName", c.layerName}, {"xOffset", "nan"}, {"yOffset", "inf"}});
        // The layer is added after the scene is built but before Load, so it exists when the
        // spawner looks it up.
        scene.sketch.AddLayer(30, Scene::Layout, {{"name", "Front"}});
        FenmoorTest::LogCapture log;
        scene.Load();
        ASSERT_NE(scene.child, nullptr);
        EXPECT_EQ(scene.child->GetLayer()->GetId().GetValue(), c.expectedLayer);
        ExpectAt(scene.child, 50.0f, 20.0f);
        EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "behaviour record 2 gives \"xOffset\" as \"nan\""));
        EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "behaviour record 2 gives \"yOffset\" as \"inf\""));
    }
}

// The child's z is the owner's plus "zOffset", held at the ends of the int
// range, with or without a child transform to keep it there.
TEST(SpawnChildObjectBehaviourTest, TheChildsZIsHeldAtTheEndsOfTheIntRange)
{
    const struct
    {
        const char* ownerZ;
        const char* zOffset;
        const char* useTransform;
        int32_t z;
    } cases[] = {
        {"2147483647", "1", "0", 2147483647},          {"-2147483648", "-1", "0", -2147483648},
        {"2147483647", "2147483647", "1", 2147483647}, {"-2147483648", "-2147483648", "1", -2147483648},
        {"10", "-3", "1", 7},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.ownerZ) + " + " + c.zOffset);
        SpawnScene scene({{"zOffset", c.zOffset}, {"useChildTransformBehaviour", c.useTransform}}, {}, c.ownerZ);
        scene.Load();
        ASSERT_NE(scene.child, nullptr);
        EXPECT_EQ(scene.child->GetZ(), c.z);
    }
}
