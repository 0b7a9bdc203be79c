// Child transforms in a level: placement from the local values, capture of
// where the child stands, following a parent moved by code or by physics,
// choosing a parent by class, the channel and enable switches, and the saved
// state; with the shared lookups (class lists, the class index, run-time
// child transforms).
#include "GeneralBehaviourScene.h"
#include "LogCapture.h"

#include "Framework/Behaviours/ChildTransformBehaviour.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateWriter.h"
#include "ZLog/LogLevel.h"
#include "ZUtil/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using App::ChildTransformBehaviour;
namespace DB = Fenmoor::DataBuilder;
using GeneralTest::Behaviour;
using GeneralTest::Scene;

namespace
{
    constexpr float HalfPi = 1.5707964f;

    void ExpectAt(const App::InstanceEntity* instance, float x, float y)
    {
        EXPECT_NEAR(instance->GetX(), x, 1e-4f);
        EXPECT_NEAR(instance->GetY(), y, 1e-4f);
    }
}

TEST(ChildTransformBehaviourTest, AppliesTheOffsetScaledAndTurnedWithTheParentUnlessTold)
{
    struct Case
    {
        const char* name;
        DB::Properties flags;
        float x, y;
    };
    const Case cases[] = {
        {"turned and scaled", {}, 10.0f, 2.0f},
        {"not turned", {{"localPositionIgnoreParentRotation", "1"}}, 12.0f, 0.0f},
        {"not scaled", {{"localPositionIgnoreParentScale", "1"}}, 10.0f, 1.0f},
        {"neither", {{"localPositionIgnoreParentRotation", "1"}, {"localPositionIgnoreParentScale", "1"}}, 11.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scene scene(false);
        scene.AddObject(1, 0, 10.0f, 0.0f, 10.0f, 10.0f);
        scene.sketch.instances.back().object.angleDegrees = 90.0f;
        DB::Properties properties = {
            {"parent", "1"}, {"localFromWorld", "0"}, {"localPositionX", "1"}, {"localRotation", "0.25"}};
        properties.insert(properties.end(), c.flags.begin(), c.flags.end());
        scene.AddObject(2, 0, 50.0f, 50.0f, 4.0f, 4.0f, {}, {Behaviour(3, "ChildTransformBehaviour", properties)});
        scene.Load();
        App::InstanceEntity* parent = scene.Object(1);
        App::InstanceEntity* child = scene.Object(2);
        // The parent grows after the set-up: the child follows at once.
        parent->SetScale(2.0f, 2.0f);
        ExpectAt(child, c.x, c.y);
        EXPECT_NEAR(child->GetAngle(), HalfPi + 0.25f, 1e-5f);
        EXPECT_FLOAT_EQ(child->GetScaleX(), 2.0f);
    }
}

TEST(ChildTransformBehaviourTest, CapturesWhereTheChildStandsAndKeepsItWhenMovedByOthers)
{
    Scene scene(false);
    scene.AddObject(1, 0, 0.0f, 0.0f, 10.0f, 10.0f, {{"z", "4"}});
    scene.AddObject(2, 0, 5.0f, 5.0f, 4.0f, 4.0f, {{"z", "6"}},
                    {Behaviour(3, "ChildTransformBehaviour",
                               {{"parent", "1"}, {"localPositionX", "40"}, {"localPositionY", "40"}})});
    scene.Load();
    App::InstanceEntity* parent = scene.Object(1);
    App::InstanceEntity* child = scene.Object(2);
    auto* transform = child->FindComponent<ChildTransformBehaviour>();
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->GetParent(), parent);
    EXPECT_EQ(transform->GetFlags(), 0x3c39u);
    // Measured from the world, whatever the data's offset said.
    ExpectAt(child, 5.0f, 5.0f);
    EXPECT_EQ(transform->GetLocalZIndex(), 2);

    parent->SetPosition(3.0f, 0.0f);
    ExpectAt(child, 8.0f, 5.0f);
    parent->SetZ(10);
    EXPECT_EQ(child->GetZ(), 12);

    // Someone else moves the child: that becomes its offset.
    child->SetPosition(20.0f, 1.0f);
    EXPECT_NEAR(transform->GetLocalPosition().x, 17.0f, 1e-4f);
    parent->SetPosition(0.0f, 10.0f);
    ExpectAt(child, 17.0f, 11.0f);

    // A turned parent: the offset turns with it.
    parent->SetAngle(HalfPi);
    ExpectAt(child, -1.0f, 27.0f);
}

// z orders from data may lie anywhere in the int range: the child's z and
// the captured local z are held at the range's ends instead of wrapping.
TEST(ChildTransformBehaviourTest, ZSumsAndDifferencesAtTheEndsOfTheIntRangeHoldThere)
{
    struct Case
    {
        const char* name;
        const char* parentZ;
        const char* childZ;
        DB::Properties transform;
        int32_t localZ;
        int32_t z;
    };
    const Case cases[] = {
        {"local z on the highest", "2147483647", "0", {{"localFromWorld", "0"}, {"localZIndex", "10"}}, 10,
         2147483647},
        {"local z on the lowest", "-2147483648", "0", {{"localFromWorld", "0"}, {"localZIndex", "-10"}}, -10,
         -2147483648},
        {"captured above the lowest", "-2147483648", "2147483647", {}, 2147483647, 2147483647},
        {"captured below the highest", "2147483647", "-2147483648", {}, -2147483648, -2147483648},
        {"ordinary", "-5", "7", {}, 12, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scene scene(false);
        scene.AddObject(1, 0, 0.0f, 0.0f, 10.0f, 10.0f, {{"z", c.parentZ}});
        DB::Properties properties = {{"parent", "1"}};
        properties.insert(properties.end(), c.transform.begin(), c.transform.end());
        scene.AddObject(2, 0, 5.0f, 5.0f, 4.0f, 4.0f, {{"z", c.childZ}},
                        {Behaviour(3, "ChildTransformBehaviour", properties)});
        scene.Load();
        auto* transform = scene.Find<ChildTransformBehaviour>(2);
        ASSERT_NE(transform, nullptr);
        EXPECT_EQ(transform->GetLocalZIndex(), c.localZ);
        EXPECT_EQ(scene.Object(2)->GetZ(), c.z);
    }
}

TEST(ChildTransformBehaviourTest, ScaleCaptureDividesByTheParentAndAFlatParentAxisKeepsTheComponent)
{
    Scene scene(false);
    scene.AddObject(1, 0, 0.0f, 0.0f, 10.0f, 10.0f);
    scene.AddObject(2, 0, 6.0f, 4.0f, 4.0f, 4.0f, {}, {Behaviour(3, "ChildTransformBehaviour")});
    scene.Load();
    App::InstanceEntity* parent = scene.Object(1);
    App::InstanceEntity* child = scene.Object(2);
    auto* transform = child->FindComponent<ChildTransformBehaviour>();
    ASSERT_EQ(transform->GetParent(), nullptr);

    parent->SetScale(2.0f, 1.0f);
    child->SetScale(4.0f, 3.0f);
    transform->SetParent(parent);
    EXPECT_EQ(transform->GetLocalScale(), b2Vec2(2.0f, 3.0f));
    EXPECT_EQ(child->GetScale(), b2Vec2(4.0f, 3.0f));
    EXPECT_EQ(transform->GetLocalPosition(), b2Vec2(3.0f, 4.0f));

    // A parent flat along x: the x components of the offset and the scale
    // are kept, y is measured; nothing becomes infinite or NaN.
    transform->SetParent(nullptr);
    parent->SetScale(0.0f, 2.0f);
    child->SetPosition(9.0f, 8.0f);
    transform->SetParent(parent);
    EXPECT_EQ(transform->GetLocalPosition(), b2Vec2(3.0f, 4.0f));
    EXPECT_EQ(transform->GetLocalScale(), b2Vec2(2.0f, 1.5f));
    parent->SetScale(1.0f, 2.0f);
    ExpectAt(child, 3.0f, 8.0f);
    EXPECT_TRUE(std::isfinite(child->GetX()));
}

TEST(ChildTransformBehaviourTest, TheNearestInstanceOfTheListedClassesBecomesTheParent)
{
    Scene scene(false);
    scene.AddClass(100);
    scene.AddClass(200);
    scene.AddClass(300);
    // Two of class 200 at distance 3 (the first made wins), one of class
    // 100 at distance 3, one of class 100 farther.
    scene.AddObject(1, 200, 3.0f, 0.0f, 2.0f, 2.0f);
    scene.AddObject(2, 200, -3.0f, 0.0f, 2.0f, 2.0f);
    scene.AddObject(3, 100, 0.0f, 3.0f, 2.0f, 2.0f);
    scene.AddObject(4, 100, 0.0f, 30.0f, 2.0f, 2.0f);
    struct Case
    {
        const char* classes;
        uint64_t parent;
    };
    const Case cases[] = {{"100,200", 3}, {"200,100", 1}, {"200", 1}, {",999,x,100", 3}};
    uint64_t id = 30;
    for (const Case& c : cases)
    {
        scene.AddObject(id, 0, 0.0f, 0.0f, 2.0f, 2.0f, {},
                        {Behaviour(id + 101, "ChildTransformBehaviour", {{"parentClass", c.classes}})});
        ++id;
    }
    // Its class's only instance is itself.
    scene.AddObject(50, 300, 0.0f, 0.0f, 2.0f, 2.0f, {},
                    {Behaviour(51, "ChildTransformBehaviour", {{"parentClass", "300"}})});
    FenmoorTest::LogCapture log;
    scene.Load();
    id = 30;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.classes);
        App::InstanceEntity* parent = scene.Find<ChildTransformBehaviour>(id++)->GetParent();
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(parent->GetId().GetValue(), c.parent);
    }
    EXPECT_EQ(scene.Find<ChildTransformBehaviour>(50)->GetParent(), nullptr);
    EXPECT_EQ(log.Count(ZLog::LOG_ERROR), 1);
    EXPECT_TRUE(log.Contains(ZLog::LOG_ERROR, "Parent not found"));
}

TEST(ChildTransformBehaviourTest, ClassListsAndTheClassIndexKeepTheirOrder)
{
    Scene scene(false);
    scene.AddClass(100);
    scene.AddClass(200);
    for (uint64_t id = 1; id <= 3; ++id)
        scene.AddObject(id, 100, 0.0f, 0.0f, 2.0f, 2.0f);
    scene.AddObject(4, 200, 0.0f, 0.0f, 2.0f, 2.0f,
                    {}, {Behaviour(5, "ChildTransformBehaviour", {{"list", "200,,100,abc,7,200"}})});
    scene.Load();
    auto* behaviour = scene.Find<ChildTransformBehaviour>(4);
    std::vector<App::ClassEntity*> classes;
    EXPECT_EQ(behaviour->ReadClassList("list", classes), 3u);
    ASSERT_EQ(classes.size(), 3u);
    EXPECT_EQ(classes[0]->GetId().GetValue(), 200u);
    EXPECT_EQ(classes[1]->GetId().GetValue(), 100u);
    EXPECT_EQ(classes[2], classes[0]);
    EXPECT_EQ(behaviour->ReadClassList("missing", classes), 0u);

    // Objects made at run time join their class's list behind the others.
    App::InstanceEntity* late = scene.level->CreateInstanceOfClass(classes[1], scene.Object(1)->GetLayer());
    std::vector<App::InstanceEntity*> instances;
    scene.level->GetInstancesOfClass(classes[1], instances);
    scene.level->GetInstancesOfClass(nullptr, instances);
    ASSERT_EQ(instances.size(), 4u);
    for (uint64_t id = 1; id <= 3; ++id)
        EXPECT_EQ(instances[id - 1], scene.Object(id));
    EXPECT_EQ(instances[3], late);
    EXPECT_EQ(scene.level->GetInstanceIndex(late), 4);
    EXPECT_EQ(scene.level->GetInstanceIndex(nullptr), -1);
}

TEST(ChildTransformBehaviourTest, ChannelsAndTheEnableSwitch)
{
    Scene scene(false);
    scene.AddObject(1, 0, 0.0f, 0.0f, 10.0f, 10.0f, {{"alpha", "0.5"}});
    scene.AddObject(2, 0, 4.0f, 0.0f, 4.0f, 4.0f, {}, {Behaviour(3, "ChildTransformBehaviour", {{"parent", "1"}})});
    scene.Load();
    App::InstanceEntity* parent = scene.Object(1);
    App::InstanceEntity* child = scene.Object(2);
    auto* transform = child->FindComponent<ChildTransformBehaviour>();

    // Alpha is left as the data set it (off), whatever SetChannels asks.
    transform->SetChannels(0x37f | ChildTransformBehaviour::Alpha);
    EXPECT_FALSE(transform->HasFlags(ChildTransformBehaviour::Alpha));
    EXPECT_EQ(transform->GetChannels(), 0x37fu);
    EXPECT_TRUE(transform->IsAutoUpdate());
    parent->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(child->GetAlpha(), 1.0f);
    // Life and visibility now follow.
    parent->SetVisible(false);
    EXPECT_FALSE(child->IsVisible());
    parent->SetAlive(false);
    EXPECT_FALSE(child->IsAlive());
    parent->SetAlive(true);
    parent->SetVisible(true);
    EXPECT_TRUE(child->IsAlive());

    // Disabling places the child once more from its local values, then it
    // stops following.
    child->SetPosition(9.0f, 9.0f);
    transform->SetChannels(ChildTransformBehaviour::Position);
    transform->SetLocalPosition(b2Vec2(4.0f, 0.0f));
    transform->SetEnabled(false);
    ExpectAt(child, 4.0f, 0.0f);
    parent->SetPosition(100.0f, 0.0f);
    ExpectAt(child, 4.0f, 0.0f);
    // Enabling again captures where it stands.
    transform->SetEnabled(true);
    EXPECT_EQ(transform->GetLocalPosition(), b2Vec2(-96.0f, 0.0f));
}

TEST(ChildTransformBehaviourTest, APhysicsDrivenParentCarriesItsChildrenEverySubStep)
{
    Scene scene;
    scene.AddObject(1, 0, 0.0f, 100.0f, 20.0f, 20.0f, GeneralTest::Body("Dynamic"));
    scene.AddObject(2, 0, 30.0f, 110.0f, 4.0f, 4.0f, {}, {Behaviour(3, "ChildTransformBehaviour", {{"parent", "1"}})});
    scene.Load();
    App::InstanceEntity* parent = scene.Object(1);
    App::InstanceEntity* child = scene.Object(2);
    for (int frame = 0; frame < 90; ++frame)
    {
        scene.Update();
        ASSERT_NEAR(child->GetX() - parent->GetX(), 30.0f, 1e-3f) << frame;
        ASSERT_NEAR(child->GetY() - parent->GetY(), 10.0f, 1e-3f) << frame;
    }
    // It fell and came to rest on the ground.
    EXPECT_NEAR(parent->GetY(), 10.0f, 0.5f);
}

TEST(ChildTransformBehaviourTest, TheSavedStateBringsParentsBackAndRefusesAnIndexNamingNoObject)
{
    Scene scene(false);
    scene.AddObject(1, 0, 0.0f, 0.0f, 10.0f, 10.0f);
    scene.AddObject(2, 0, 5.0f, 0.0f, 4.0f, 4.0f, {}, {Behaviour(3, "ChildTransformBehaviour", {{"parent", "1"}})});
    scene.AddObject(4, 0, 0.0f, 20.0f, 4.0f, 4.0f);
    scene.Load();
    App::InstanceEntity* parent = scene.Object(1);
    App::InstanceEntity* child = scene.Object(2);
    App::InstanceEntity* other = scene.Object(4);
    auto* transform = child->FindComponent<ChildTransformBehaviour>();
    // A child transform made at run time, following an object made at run
    // time.
    App::InstanceEntity* made = scene.level->CreateEmptyInstance(parent->GetLayer());
    made->SetPosition(50.0f, 0.0f);
    ChildTransformBehaviour* late = scene.level->CreateChildTransformBehaviour(other);
    ASSERT_TRUE(late->IsActivated());
    EXPECT_EQ(late->GetParent(), nullptr);
    late->SetParent(made);

    App::SaveStateStore* store = scene.Save();
    transform->SetParent(other);
    transform->SetLocalZIndex(9);
    late->SetParent(nullptr);
    parent->SetPosition(-40.0f, 0.0f);
    scene.level->GetSaveStateManager()->Load(store);
    EXPECT_EQ(transform->GetParent(), parent);
    EXPECT_EQ(transform->GetLocalZIndex(), 0);
    EXPECT_EQ(late->GetParent(), made);
    // They follow their restored parents again.
    parent->SetPosition(1.0f, 1.0f);
    ExpectAt(child, 6.0f, 1.0f);
    made->SetPosition(60.0f, 0.0f);
    ExpectAt(other, 10.0f, 20.0f);

    // An index past the level's objects is refused and changes nothing.
    for (int32_t index : {999, -2})
    {
        SCOPED_TRACE(index);
        std::vector<char> bytes;
        App::SaveStateWriter writer(&bytes);
        writer.WriteInt32(index);
        writer.WriteBool(false);
        writer.WriteInt32(0);
        writer.WriteBool(true);
        writer.WriteRecord(b2Vec2(7.0f, 7.0f));
        writer.WriteInt32(3);
        writer.WriteFloat(1.0f);
        writer.WriteRecord(b2Vec2(2.0f, 2.0f));
        writer.WriteBool(false);
        App::SaveStateReader reader(bytes.data(), bytes.data() + bytes.size());
        EXPECT_THROW(transform->RestoreState(reader, 255), ZUtil::DeserializationException);
        EXPECT_EQ(transform->GetParent(), parent);
        EXPECT_TRUE(transform->IsEnabled());
        EXPECT_EQ(transform->GetFlags(), 0x3c39u);
        EXPECT_EQ(transform->GetLocalPosition(), b2Vec2(5.0f, 0.0f));
    }
}

TEST(ChildTransformBehaviourTest, AttachPivotsAndCopiesMadeByCode)
{
    Scene scene(false);
    scene.AddObject(1, 0, 10.0f, 0.0f, 10.0f, 10.0f);
    scene.AddObject(2, 0, 14.0f, 3.0f, 4.0f, 4.0f);
    scene.AddObject(4, 0, 20.0f, 0.0f, 4.0f, 4.0f);
    scene.Load();
    App::InstanceEntity* parent = scene.Object(1);
    App::InstanceEntity* child = scene.Object(2);
    App::InstanceEntity* other = scene.Object(4);
    EXPECT_EQ(ChildTransformBehaviour::Attach(nullptr, child, ChildTransformBehaviour::Position), nullptr);

    // Made for the child, position only: the offset is measured, the angle
    // does not follow.
    ChildTransformBehaviour* transform = ChildTransformBehaviour::Attach(parent, child, ChildTransformBehaviour::Position);
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(child->FindComponent<ChildTransformBehaviour>(), transform);
    EXPECT_EQ(ChildTransformBehaviour::Attach(parent, child, ChildTransformBehaviour::Position), transform);
    parent->SetPositionAndAngle(0.0f, 0.0f, HalfPi);
    ExpectAt(child, -3.0f, 4.0f);
    EXPECT_EQ(child->GetAngle(), 0.0f);

    // A pivot between them, placed on the parent: the child stays where it
    // is and follows the pivot, which follows the parent.
    ChildTransformBehaviour* pivot = transform->InsertPivot();
    ASSERT_NE(pivot, nullptr);
    App::InstanceEntity* pivotObject = pivot->GetOwner();
    EXPECT_EQ(transform->GetParent(), pivotObject);
    EXPECT_EQ(pivot->GetParent(), parent);
    EXPECT_EQ(pivot->GetAutoUpdate(), 0u);
    ExpectAt(pivotObject, 0.0f, 0.0f);
    ExpectAt(child, -3.0f, 4.0f);
    parent->SetPosition(5.0f, 0.0f);
    ExpectAt(pivotObject, 5.0f, 0.0f);
    ExpectAt(child, 2.0f, 4.0f);

    // A copy follows the same parent with the same local values.
    ChildTransformBehaviour* copy = scene.level->CreateChildTransformBehaviour(other);
    copy->CopyFrom(*transform);
    EXPECT_EQ(copy->GetParent(), pivotObject);
    ExpectAt(other, 2.0f, 4.0f);
    parent->SetPosition(6.0f, 0.0f);
    ExpectAt(other, 3.0f, 4.0f);
}
