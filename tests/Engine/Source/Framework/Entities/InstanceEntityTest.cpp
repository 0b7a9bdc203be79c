// Placed objects: changes below 100 units in the last place are ignored,
// listeners hear their bits, bounds follow the rotated box, defaults from
// data and without, the component tables, the locale condition and the
// sound attenuation.
#include "FrameworkTestSupport.h"
#include "LevelSketch.h"
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Behaviours/BehaviourComponentRegistry.h"
#include "Framework/Entities/AlmostEqual.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Settings/StringLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
    namespace DB = Fenmoor::DataBuilder;

    // n units in the last place above v (v positive).
    float Ulps(float v, int n)
    {
        // Copies the float's bits into an integer and back with memcpy; for a positive finite
        // float, adding n to the bits gives the float n places higher.
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof(bits));
        bits += static_cast<uint32_t>(n);
        std::memcpy(&v, &bits, sizeof(bits));
        return v;
    }

    // One layout 1 of 100 x 50 and one layer 2 on it, for tests that read a level sketch.
    FenmoorTest::LevelSketch OneLayer()
    {
        FenmoorTest::LevelSketch sketch;
        sketch.AddLayout(1, {{"width", "100"}, {"height", "50"}});
        sketch.AddLayer(2, 1);
        return sketch;
    }

    // Does nothing; it is used only to see whether an object got its behaviours.
    class Probe : public App::BehaviourComponent<App::InstanceEntity>
    {
    public:
        using BehaviourComponent::BehaviourComponent;
    };
}

TEST(InstanceEntityTest, ChangesBelowTheToleranceAreIgnored)
{
    // A level with neither application nor project.
    App::LevelRuntime level(nullptr, nullptr);
    App::InstanceEntity* object = level.CreateEmptyInstance(nullptr);
    object->SetPosition(10.0f, 20.0f);
    std::vector<uint32_t> heard;
    // The mask 0xFFFFFFFF lets this listener hear every change bit.
    object->AddChangeListener([&heard](const uint32_t& mask) { heard.push_back(mask); }, 0, 0xFFFFFFFFu);

    // 50 places is under the tolerance of 100, so x stays 10 and no listener hears anything.
    object->SetPosition(Ulps(10.0f, 50), 20.0f);
    EXPECT_EQ(object->GetX(), 10.0f);
    EXPECT_TRUE(heard.empty());
    // 101 places is over the tolerance, so y changes and bit 4 is reported.
    object->SetY(Ulps(20.0f, 101));
    EXPECT_EQ(object->GetY(), Ulps(20.0f, 101));
    EXPECT_EQ(heard, (std::vector<uint32_t>{4}));

    // +0 and -0 are the same place; a tiny negative is near both.
    EXPECT_TRUE(App::AlmostEqual(0.0f, -0.0f));
    // Both values are subnormals only a few places from zero, so they count as equal.
    EXPECT_TRUE(App::AlmostEqual(-1e-44f, 1e-44f));
    EXPECT_FALSE(App::AlmostEqual(1.0f, -1.0f));

    heard.clear();
    // None of these five calls is heard, so each one sets the value the empty instance already
    // holds, or one within the tolerance.
    object->SetAngle(Ulps(0.0f, 99));
    object->SetScale(1.0f);
    object->SetHalfSize(0.0f, 0.0f);
    object->SetAlpha(1.0f);
    object->SetTint(ZUtil::Colour<float>(1, 1, 1, 1));
    EXPECT_TRUE(heard.empty());
    object->SetAngle(0.5f);
    object->SetHalfSize(1.0f, 2.0f);
    object->SetScaleX(3.0f);
    object->SetZ(4);
    object->SetAlpha(std::nanf(""));
    // NaN never equals itself, so the second NaN is reported again as a change, giving 1024 twice.
    object->SetAlpha(std::nanf(""));
    object->SetTint(ZUtil::Colour<float>(1, 0, 1, 1));
    object->SetPositionAndAngle(0.0f, 0.0f, 0.5f);
    // One mask for each call in order: angle 8, half size 16, scale 32, z 64, alpha 1024 twice,
    // tint 2048, then 12 from SetPositionAndAngle.
    EXPECT_EQ(heard, (std::vector<uint32_t>{8, 16, 32, 64, 1024, 1024, 2048, 12}));
    // The x component of GetAngleSinCos holds the sine.
    EXPECT_FLOAT_EQ(object->GetAngleSinCos().x, std::sin(0.5f));
}

TEST(InstanceEntityTest, DeathAndRevivalAndListenerMasks)
{
    App::LevelRuntime level(nullptr, nullptr);
    App::InstanceEntity* object = level.CreateEmptyInstance(nullptr);
    std::vector<uint32_t> all, killed, revived;
    object->AddChangeListener([&all](const uint32_t& m) { all.push_back(m); }, 0, 0xFFFFFFFFu);
    object->AddKilledListener([&killed](const uint32_t& m) { killed.push_back(m); }, 0);
    object->AddRevivedListener([&revived](const uint32_t& m) { revived.push_back(m); }, 0);
    object->SetAlive(false);
    // Killing an object that is already dead reports nothing.
    object->SetAlive(false);
    object->SetPosition(5.0f, 5.0f);
    object->SetAlive(true);
    // Death gives 384 (256 + 128) and revival gives 640 (512 + 128); a dead object still reports a
    // move with bit 4.
    EXPECT_EQ(all, (std::vector<uint32_t>{384, 4, 640}));
    EXPECT_EQ(killed, (std::vector<uint32_t>{384}));
    EXPECT_EQ(revived, (std::vector<uint32_t>{640}));
}

TEST(InstanceEntityTest, BoundsFollowTheRotatedScaledBox)
{
    App::LevelRuntime level(nullptr, nullptr);
    FenmoorTest::LevelSketch sketch = OneLayer();
    // A 4 x 2 box turned by 90 degrees: its bounds are 2 wide and 4 tall around the origin.
    sketch.AddInstance(10, 2, {{"width", "4"}, {"height", "2"}}, 0, 90.0f);
    sketch.ReadInto(level);
    App::InstanceEntity* object = level.GetInstancesByLayer().begin()->second;
    const b2AABB bounds = object->GetBounds();
    EXPECT_NEAR(bounds.lowerBound.x, -1.0f, 1e-5f);
    EXPECT_NEAR(bounds.lowerBound.y, -2.0f, 1e-5f);
    EXPECT_NEAR(bounds.upperBound.x, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.upperBound.y, 2.0f, 1e-5f);

    object->SetAngle(0.0f);
    object->SetScale(2.0f, 1.0f);
    object->SetPosition(10.0f, 0.0f);
    // Half width 2 × scale 2 = 4, so the box spans x from 10 - 4 = 6 to 14; half height 1 × scale
    // 1 = 1.
    EXPECT_FLOAT_EQ(object->GetBounds().lowerBound.x, 6.0f);
    EXPECT_FLOAT_EQ(object->GetBounds().upperBound.y, 1.0f);

    // SetBounds changes the scale, SetFromRect the half size.
    object->SetBounds(b2AABB{b2Vec2(0, 0), b2Vec2(8, 4)});
    // Bounds 0..8 by 0..4: the centre is (4, 2), and the scale is 8 / (2 × 2) = 2 in x and 4 / (2
    // × 1) = 2 in y, with the half size unchanged.
    EXPECT_FLOAT_EQ(object->GetX(), 4.0f);
    EXPECT_FLOAT_EQ(object->GetScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(object->GetScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(object->GetHalfWidth(), 2.0f);
    object->SetFromRect(0, 0, 8, 8);
    // Rect 0..8 at scale 2: half height is 8 / 2 / 2 = 2, with the centre at y = 4.
    EXPECT_FLOAT_EQ(object->GetHalfHeight(), 2.0f);
    EXPECT_FLOAT_EQ(object->GetY(), 4.0f);

    App::InstanceEntity* empty = level.CreateEmptyInstance(nullptr);
    empty->SetBounds(b2AABB{b2Vec2(0, 0), b2Vec2(8, 4)});
    EXPECT_EQ(empty->GetScale(), b2Vec2(1.0f, 1.0f)) << "a zero half size keeps its scale";
}

TEST(InstanceEntityTest, DefaultsNamesAndEffectiveValues)
{
    App::LevelRuntime level(nullptr, nullptr);
    FenmoorTest::LevelSketch sketch = OneLayer();
    sketch.layers[0].properties = {{"alpha", "0.5"}};
    sketch.AddInstance(10, 2);
    // Object 11 sits on layer 99, which does not exist, so only object 10 is listed by layer.
    sketch.AddInstance(11, 99, {{"tint", "rgba(255,0,255,255)"}, {"alpha", "0.5"}, {"z", "-3"}});
    sketch.ReadInto(level);
    const auto& byLayer = level.GetInstancesByLayer();
    ASSERT_EQ(byLayer.size(), 1u);
    App::InstanceEntity* fromData = byLayer.begin()->second;
    // An object from data without width or height gets a half size of 16, z 1 and save mask 3.
    EXPECT_EQ(fromData->GetHalfSize(), b2Vec2(16.0f, 16.0f));
    EXPECT_EQ(fromData->GetZ(), 1);
    EXPECT_EQ(fromData->GetName(), "1/2/10");
    EXPECT_EQ(fromData->GetSaveMask(), 3u);
    EXPECT_TRUE(fromData->IsEffectivelyVisible());
    // The layer's alpha of 0.5 carries into the object's effective alpha.
    EXPECT_FLOAT_EQ(fromData->GetEffectiveAlpha(), 0.5f);

    App::InstanceEntity* empty = level.CreateEmptyInstance(fromData->GetLayer());
    EXPECT_EQ(empty->GetHalfSize(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(empty->GetZ(), 0);
    // An empty instance on the same layer gets the same name with 0 in place of 10.
    EXPECT_EQ(empty->GetName(), "1/2/0");

    // A copy takes the source's data, not its present state.
    fromData->SetPosition(50.0f, 50.0f);
    App::InstanceEntity* copy = level.CreateInstance(fromData, nullptr);
    EXPECT_EQ(copy->GetLayer(), fromData->GetLayer());
    EXPECT_EQ(copy->GetHalfSize(), b2Vec2(16.0f, 16.0f));
    // The copy takes the half size from data but not the later move to (50, 50).
    EXPECT_EQ(copy->GetX(), 0.0f);

    // The object on a layer that does not exist: never effectively visible.
    App::InstanceEntity* lost = nullptr;
    std::vector<App::InstanceEntity*> all;
    level.GetEntitiesOfType(all);
    for (App::InstanceEntity* candidate : all)
        if (candidate->GetId().GetValue() == 11)
            lost = candidate;
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->GetLayer(), nullptr);
    EXPECT_FALSE(lost->IsEffectivelyVisible());
    const ZUtil::Colour<float> colour = lost->GetEffectiveColour();
    EXPECT_FLOAT_EQ(colour.g, 0.0f);
    // Without a layer, the effective colour keeps the object's own tint (green 0) and its own
    // alpha of 0.5.
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
    EXPECT_EQ(lost->GetZ(), -3);

    fromData->SetAlive(false);
    // Once dead, the object counts as paused only when the argument is true.
    EXPECT_FALSE(fromData->IsEffectivelyPaused(false));
    EXPECT_TRUE(fromData->IsEffectivelyPaused(true));
}

TEST(InstanceEntityTest, ComponentTables)
{
    using I = App::InstanceEntity;
    const struct
    {
        uint64_t type;
        const char* physics;
        I::PhysicsChoice expected;
    } physics[] = {
        {6, "None", I::PhysicsChoice::TypeSix}, {1, "None", I::PhysicsChoice::None},
        {1, "", I::PhysicsChoice::None},       {6, "", I::PhysicsChoice::TypeSix},
        {1, "box", I::PhysicsChoice::FromProperties}, {6, "none", I::PhysicsChoice::FromProperties},
    };
    for (const auto& c : physics)
        EXPECT_EQ(I::ChoosePhysics(c.type, c.physics), c.expected) << c.type << " " << c.physics;

    const struct
    {
        uint64_t type;
        bool renderless;
        I::BuiltInComponent expected;
    } builtIn[] = {
        {1, false, I::BuiltInComponent::Sprite},   {1, true, I::BuiltInComponent::None},
        {2, false, I::BuiltInComponent::None},     {3, true, I::BuiltInComponent::Text},
        {4, false, I::BuiltInComponent::Camera},   {5, false, I::BuiltInComponent::ParticleEffect},
        {6, false, I::BuiltInComponent::None},     {7, false, I::BuiltInComponent::ActletMatrix},
    };
    for (const auto& c : builtIn)
        EXPECT_EQ(I::ChooseBuiltInComponent(c.type, c.renderless), c.expected) << c.type;
}

TEST(InstanceEntityTest, TheLocaleConditionAgainstARealStringTable)
{
    FenmoorTest::RegistryReset registry;
    App::BehaviourComponentRegistry::Get().Register(
        "Probe", App::CreateBehaviourComponentFactory<App::InstanceEntity, Probe>());
    DB::ProjectRecord projectRecord;
    // localizationIndex names class 100, whose "en" entry points to class 101, the English table.
    projectRecord.properties = {{"localizationIndex", "100"}};
    DB::ObjectRecord index, english;
    index.id = 100;
    index.properties = {{"en", "101"}};
    english.id = 101;
    english.properties = {{"SHOWN", "yes"}, {"HIDDEN", ""}};
    projectRecord.classes = {index, english};
    const auto project = FenmoorTest::ReadProject(projectRecord);
    project->GetStringLibrary()->ChooseLanguage({"en"});

    App::LevelRuntime level(nullptr, project.get());
    FenmoorTest::LevelSketch sketch = OneLayer();
    // SHOWN has a value, HIDDEN has an empty value, MISSING is not in the table and the last key
    // is empty.
    for (auto [id, key] : {std::pair<uint64_t, const char*>{10, "SHOWN"}, {11, "HIDDEN"}, {12, "MISSING"}, {13, ""}})
    {
        sketch.AddInstance(id, 2, {{"localeCondition", key}, {"x", "5"}});
        DB::BehaviourRecord probe;
        probe.id = id + 100;
        probe.name = "Probe";
        sketch.instances.back().object.behaviours.push_back(probe);
    }
    sketch.ReadInto(level);
    std::vector<App::InstanceEntity*> all;
    level.GetEntitiesOfType(all);
    int checked = 0;
    for (App::InstanceEntity* object : all)
    {
        const uint64_t id = object->GetId().GetValue();
        SCOPED_TRACE(id);
        const bool hidden = id == 11;
        // Only the key with an empty value stops the behaviours; a missing or empty key keeps
        // them.
        EXPECT_EQ(object->FindComponent<Probe>() == nullptr, hidden);
        EXPECT_EQ(object->GetX(), 5.0f) << "initialised all the same";
        ++checked;
    }
    // All four objects are created whatever their condition.
    EXPECT_EQ(checked, 4);
}
