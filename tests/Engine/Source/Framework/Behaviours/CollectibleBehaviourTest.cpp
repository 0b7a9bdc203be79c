// Collectibles and collectible groups under real Box2D: boxes dropped
// through them are collected once, the shared effect moves to each, groups
// strike off their cells and die with the last, and the saved state brings
// back the cells still to take.
#include "GeneralBehaviourScene.h"

#include "Framework/Behaviours/CollectibleObjectBehaviour.h"
#include "Framework/Behaviours/CollectibleObjectGroupBehaviour.h"
#include "Framework/Components/ActletMatrixComponent.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Framework/SaveState/SaveStateFormat.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateWriter.h"
#include "ZUtil/Exceptions.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <gtest/gtest.h>

#include <vector>

namespace DB = Fenmoor::DataBuilder;
using GeneralTest::Behaviour;
using GeneralTest::Body;
using GeneralTest::Scene;

namespace
{
    constexpr uint64_t Collector = 100;
    constexpr uint64_t Sparkle = 300;

    // Collector boxes (10 x 10) and the effect class with a particle
    // effect.
    void AddClasses(Scene& scene)
    {
        scene.AddClass(Collector);
        scene.AddClass(Sparkle, {}, 5);
    }

    void AddCoin(Scene& scene, uint64_t id, float x, float y,
                 DB::Properties properties = {{"collectorClasses", "100"}, {"effect", "300"}})
    {
        scene.AddObject(id, 0, x, y, 16.0f, 16.0f, Body("Static"),
                        {Behaviour(1000 + id * 10, "CollectibleObjectBehaviour", properties),
                         Behaviour(1001 + id * 10, "TestCollectibleDelegate")});
    }
}

TEST(CollectibleBehaviourTest, ABoxFallsThroughCoinsCollectingEachOnceAndTheSparkleMovesToEach)
{
    Scene scene;
    AddClasses(scene);
    AddCoin(scene, 1, 0.0f, 60.0f);
    AddCoin(scene, 2, 0.0f, 30.0f);
    // Not a collector: it rests on nothing but the ground, passing through.
    AddCoin(scene, 3, 100.0f, 30.0f);
    scene.AddObject(4, Collector, 0.0f, 120.0f, 10.0f, 10.0f, Body("Dynamic"));
    scene.AddObject(5, 0, 100.0f, 120.0f, 10.0f, 10.0f, Body("Dynamic"));
    scene.Load();
    App::InstanceEntity* box = scene.Object(4);
    App::InstanceEntity* sparkle = scene.Find<App::CollectibleObjectBehaviour>(1)->GetEffect();
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(scene.Find<App::CollectibleObjectBehaviour>(2)->GetEffect(), sparkle);

    std::vector<b2Vec2> sparklePositions;
    for (int frame = 0; frame < 120; ++frame)
    {
        const b2Vec2 before = sparkle->GetPosition();
        scene.Update();
        if (!(sparkle->GetPosition() == before))
            sparklePositions.push_back(sparkle->GetPosition());
    }
    for (uint64_t id : {1u, 2u})
    {
        SCOPED_TRACE(id);
        EXPECT_FALSE(scene.Object(id)->IsAlive());
        const auto& log = scene.Find<GeneralTest::TestCollectibleDelegate>(id)->log;
        ASSERT_EQ(log.calls.size(), 1u);
        EXPECT_EQ(log.calls[0].second, box);
    }
    ASSERT_EQ(sparklePositions.size(), 2u);
    EXPECT_EQ(sparklePositions[0], b2Vec2(0.0f, 60.0f));
    EXPECT_EQ(sparklePositions[1], b2Vec2(0.0f, 30.0f));
    // Both boxes came down to the ground: no coin held either.
    EXPECT_NEAR(box->GetY(), 5.0f, 0.5f);
    EXPECT_NEAR(scene.Object(5)->GetY(), 5.0f, 0.5f);
    EXPECT_TRUE(scene.Object(3)->IsAlive());
    EXPECT_TRUE(scene.Find<GeneralTest::TestCollectibleDelegate>(3)->log.calls.empty());

    // A collection queued twice (two fixtures of one collector touching in
    // one sub-step) collects once: the second finds the coin dead.
    auto* coin = scene.Find<App::CollectibleObjectBehaviour>(3);
    coin->Collect(box);
    coin->Collect(box);
    EXPECT_FALSE(scene.Object(3)->IsAlive());
    EXPECT_EQ(scene.Find<GeneralTest::TestCollectibleDelegate>(3)->log.calls.size(), 1u);
    EXPECT_EQ(sparkle->GetPosition(), b2Vec2(100.0f, 30.0f));
    // Revived, it can be collected again.
    coin->Revive();
    EXPECT_TRUE(scene.Object(3)->IsAlive());
    coin->Collect(box);
    EXPECT_EQ(scene.Find<GeneralTest::TestCollectibleDelegate>(3)->log.calls.size(), 2u);
}

TEST(CollectibleBehaviourTest, WithoutAnEffectTheCoinDiesAloneAndAnEffectIsMadeOnTheRightLayer)
{
    Scene scene;
    AddClasses(scene);
    scene.sketch.AddLayer(21, Scene::Layout);
    AddCoin(scene, 1, 0.0f, 30.0f, {{"collectorClasses", "100"}, {"effect", "0"}});
    // No sparkle in the level: one is made on the named layer.
    AddCoin(scene, 2, 100.0f, 30.0f, {{"collectorClasses", "100"}, {"effect", "300"}, {"effectLayer", "21"}});
    scene.AddObject(4, Collector, 0.0f, 120.0f, 10.0f, 10.0f, Body("Dynamic"));
    scene.Load();
    EXPECT_EQ(scene.Find<App::CollectibleObjectBehaviour>(1)->GetEffect(), nullptr);
    App::InstanceEntity* sparkle = scene.Find<App::CollectibleObjectBehaviour>(2)->GetEffect();
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->GetLayer()->GetId().GetValue(), 21u);
    scene.Update(60);
    EXPECT_FALSE(scene.Object(1)->IsAlive());
    EXPECT_EQ(scene.Find<GeneralTest::TestCollectibleDelegate>(1)->log.calls.size(), 1u);
}

namespace
{
    // A 2 x 2 grid of 32 x 32 cells whose catch circles are half the cells'
    // half width, with two collector boxes: one above the left column, one
    // resting aside until a test moves it.
    struct GridScene : Scene
    {
        GridScene()
        {
            AddClasses(*this);
            DB::Properties grid = Body("Static", {{"actletWidth", "32"}, {"actletHeight", "32"}});
            AddObject(1, 0, 0.0f, 100.0f, 64.0f, 64.0f, grid,
                      {Behaviour(2, "CollectibleObjectGroupBehaviour",
                                 {{"collectorClasses", "100"}, {"physicsScale", "0.5"}, {"effect", "300"}}),
                       Behaviour(3, "TestGroupDelegate")},
                      7);
            AddObject(4, Collector, -16.0f, 200.0f, 6.0f, 6.0f, Body("Dynamic"));
            AddObject(5, Collector, 300.0f, 3.0f, 6.0f, 6.0f, Body("Dynamic"));
            Load();
            group = Find<App::CollectibleObjectGroupBehaviour>(1);
            cells = Object(1)->GetActletMatrixComponent();
        }

        App::CollectibleObjectGroupBehaviour* group = nullptr;
        App::ActletMatrixComponent* cells = nullptr;
    };
}

TEST(CollectibleBehaviourTest, AGroupCollectsEachCellOnceAndDiesWithItsLast)
{
    GridScene scene;
    ASSERT_NE(scene.cells, nullptr);
    ASSERT_EQ(scene.cells->GetActletCount(), 4);
    ASSERT_EQ(scene.group->GetRemainingCount(), 4u);
    const float scale = scene.level->GetPhysicsWorld()->GetWorldToPhysicsScale();
    for (int32_t cell = 0; cell < 4; ++cell)
    {
        const b2Fixture* fixture = scene.group->GetCellFixture(cell);
        ASSERT_NE(fixture, nullptr);
        const auto* circle = static_cast<const b2CircleShape*>(fixture->GetShape());
        EXPECT_FLOAT_EQ(circle->m_radius, 8.0f * scale);
        EXPECT_FLOAT_EQ(circle->m_p.x, scene.cells->GetActletPosition(cell).x * scale);
    }

    scene.Update(90);
    // The left column's two cells, each once; the box rests on the ground.
    const auto& log = scene.Find<GeneralTest::TestGroupDelegate>(1)->log;
    ASSERT_EQ(log.calls.size(), 2u);
    EXPECT_NE(log.calls[0].first, log.calls[1].first);
    EXPECT_EQ(scene.group->GetRemainingCount(), 2u);
    EXPECT_TRUE(scene.Object(1)->IsAlive());
    EXPECT_NEAR(scene.Object(4)->GetY(), 3.0f, 0.5f);
    for (int32_t cell : scene.group->GetRemainingCells())
    {
        EXPECT_GT(scene.cells->GetActletPosition(cell).x, 0.0f);
        EXPECT_TRUE(scene.cells->IsActletVisible(cell));
    }

    // The other box through the right column takes the last two.
    scene.Object(5)->SetPosition(16.0f, 200.0f);
    scene.Update(90);
    EXPECT_EQ(log.calls.size(), 4u);
    EXPECT_EQ(scene.group->GetRemainingCount(), 0u);
    EXPECT_FALSE(scene.Object(1)->IsAlive());
}

TEST(CollectibleBehaviourTest, TheSavedStateBringsBackTheCellsStillToTakeAndRefusesCellsOutsideTheGrid)
{
    GridScene scene;
    scene.Update(90);
    const std::vector<int32_t> remaining = scene.group->GetRemainingCells();
    ASSERT_EQ(remaining.size(), 2u);
    App::SaveStateStore* store = scene.Save();

    scene.Object(5)->SetPosition(16.0f, 200.0f);
    scene.Update(90);
    ASSERT_FALSE(scene.Object(1)->IsAlive());
    scene.level->GetSaveStateManager()->Load(store);
    EXPECT_EQ(scene.group->GetRemainingCells(), remaining);
    EXPECT_TRUE(scene.Object(1)->IsAlive());
    for (int32_t cell : remaining)
        EXPECT_TRUE(scene.cells->IsActletVisible(cell)) << cell;

    // Cells the grid does not have, or one named twice, are refused and
    // change nothing.
    const std::vector<std::vector<int32_t>> bad = {{remaining[0], 4}, {-1}, {1, 1}, {0, 1, 2, 3, 0}};
    for (const auto& cells : bad)
    {
        std::vector<char> bytes;
        App::SaveStateWriter writer(&bytes);
        writer.WriteTypeCode(App::SaveStateFormat::Set);
        writer.WriteUInt32(static_cast<uint32_t>(cells.size()));
        for (int32_t cell : cells)
            writer.WriteRecord(cell);
        App::SaveStateReader reader(bytes.data(), bytes.data() + bytes.size());
        EXPECT_THROW(scene.group->RestoreState(reader, 255), ZUtil::DeserializationException);
        EXPECT_EQ(scene.group->GetRemainingCells(), remaining);
    }
}
