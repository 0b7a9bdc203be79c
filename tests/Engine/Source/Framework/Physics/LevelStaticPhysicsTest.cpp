// The level's static collision shapes: chains solid from both sides, one-way
// platforms, one body and entity per body id, and the data Box2D cannot take.
#include "LogCapture.h"
#include "PhysicsObjectScene.h"
#include "Framework/Data/LevelFileFormat.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Physics/LevelStaticPhysics.h"
#include "Framework/Physics/OneWayPlatformSegment.h"
#include "ZUtil/BinaryWriter.h"
#include "ZUtil/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

namespace
{
    namespace DB = Fenmoor::DataBuilder;
    using FenmoorTest::ObjectScene;
    using Points = std::vector<std::array<int32_t, 2>>;

    constexpr uint64_t Ground = 7;
    constexpr uint64_t Crate = 1;

    // A 32 x 32 dynamic crate; gravity scale 0 for a thrown one.
    DB::Properties CrateProperties(bool gravity = true)
    {
        // Gravity scale 0 lets a thrown crate keep its velocity without falling.
        DB::Properties properties = {{"physics", "Box"}, {"physicsType", "Dynamic"}};
        if (!gravity)
            properties.push_back({"physicsGravityScale", "0"});
        return properties;
    }

    // The lowest and highest y the crate reaches over the frames.
    struct Track
    {
        // The extremes start out of range, so the first sampled y replaces them. Positions are
        // sampled after each update, so the start position is never counted.
        float lowest = 1e9f;
        float highest = -1e9f;
        float last = 0.0f;
    };
    Track RunFrames(ObjectScene& scene, int frames, uint64_t id = Crate)
    {
        Track track;
        for (int i = 0; i < frames; ++i)
        {
            scene.Update();
            const float y = scene.Object(id)->GetY();
            track.lowest = std::min(track.lowest, y);
            track.highest = std::max(track.highest, y);
            track.last = y;
        }
        return track;
    }

    // The number of fixtures is found by walking the body's fixture list.
    int FixtureCount(const b2Body* body)
    {
        int count = 0;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            ++count;
        return count;
    }
}

TEST(LevelStaticPhysicsTest, ChainsAreSolidFromBothSidesWhicheverWayTheyAreDrawn)
{
    // Reversing the points reverses the winding, which would otherwise decide which side of a
    // one-sided chain is solid.
    const Points leftToRight = {{-320, 0}, {0, 0}, {320, 0}};
    Points rightToLeft = leftToRight;
    std::reverse(rightToLeft.begin(), rightToLeft.end());
    for (const Points& ground : {leftToRight, rightToLeft})
    {
        SCOPED_TRACE(ground.front()[0] < 0 ? "drawn left to right" : "drawn right to left");
        {
            ObjectScene scene;
            scene.AddShape(1, Ground, false, ground);
            scene.AddObject(Crate, -100.0f, 100.0f, 32.0f, 32.0f, CrateProperties());
            scene.Load();
            const Track track = RunFrames(scene, 120);
            // The line is at y = 0, so a 32-high crate rests with its centre at 16.
            EXPECT_NEAR(track.last, 16.0f, 0.5f) << "a dropped crate rests on top";
            EXPECT_GT(track.lowest, 15.0f);
        }
        {
            ObjectScene scene;
            scene.AddShape(1, Ground, false, ground);
            scene.AddObject(Crate, 100.0f, -100.0f, 32.0f, 32.0f, CrateProperties(false));
            scene.Load();
            scene.Component(Crate)->SetLinearVelocity(0.0f, 300.0f);
            const Track track = RunFrames(scene, 60);
            // The crate's top stops at the line, so its centre stops near -16.
            EXPECT_LT(track.highest, -15.0f) << "a crate thrown up hits the underside";
            EXPECT_GT(track.highest, -17.0f);
        }
    }
}

TEST(LevelStaticPhysicsTest, LoopsHoldInsideAndOut)
{
    ObjectScene scene;
    // Closed: the last point repeats the first.
    scene.AddShape(1, Ground, true, {{-160, -160}, {160, -160}, {160, 160}, {-160, 160}, {-160, -160}});
    // The square runs from -160 to 160. Crate 1 inside falls to the floor at -160 and rests at
    // -144. Crate 2 outside falls onto the roof at 160 and rests at 176.
    scene.AddObject(1, 0.0f, 0.0f, 32.0f, 32.0f, CrateProperties());
    scene.AddObject(2, 0.0f, 260.0f, 32.0f, 32.0f, CrateProperties());
    scene.Load();
    // Long enough for the bounces to die down.
    scene.Update(300);
    EXPECT_NEAR(scene.Object(1)->GetY(), -144.0f, 0.5f) << "inside, on the floor";
    EXPECT_NEAR(scene.Object(2)->GetY(), 176.0f, 0.5f) << "outside, on the roof";
}

TEST(LevelStaticPhysicsTest, ShapesOfOneIdShareOneBodyAndEntity)
{
    ObjectScene scene;
    // Two shapes share the main layout's id and the third uses id 99 with type 3.
    scene.AddShape(1, ObjectScene::Layout, false, {{-320, 0}, {320, 0}});
    scene.AddShape(2, ObjectScene::Layout, false, {{-320, 100}, {0, 100}, {320, 120}});
    scene.AddShape(3, 99, false, {{1, 2}, {3, 4}, {5, 6}});
    App::LevelRuntime& level = scene.Load();
    App::LevelStaticPhysics* statics = level.GetStaticPhysics();
    ASSERT_NE(statics, nullptr);
    // Ids Layout and 99 give two bodies, though type 3 adds no fixture.
    EXPECT_EQ(statics->GetBodyCount(), 2u) << "an unknown type's id still makes its body";

    App::InstanceEntity* entity = statics->GetBodyEntity(level.GetMainLayout());
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->GetClassEntity(), scene.project->GetDefaultClassEntity());
    EXPECT_EQ(entity->GetLayer(), nullptr);
    App::PhysicsComponent* component = entity->GetPhysicsComponent();
    ASSERT_NE(component, nullptr);
    b2Body* body = component->GetBody();
    EXPECT_EQ(body->GetType(), b2_staticBody);
    // The body's user data holds the entity pointer.
    EXPECT_EQ(reinterpret_cast<App::InstanceEntity*>(body->GetUserData().pointer), entity);
    // One chain each way, one one-way segment per pair of points.
    ASSERT_EQ(FixtureCount(body), 4);
    int chains = 0;
    int oneWay = 0;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
    {
        EXPECT_EQ(fixture->GetFriction(), 1.0f);
        EXPECT_EQ(fixture->GetRestitution(), 0.0f);
        // Category 2 is "World", and the mask takes all sixteen bits.
        EXPECT_EQ(fixture->GetFilterData().categoryBits, 2);
        EXPECT_EQ(fixture->GetFilterData().maskBits, 0xFFFF);
        EXPECT_FALSE(fixture->IsSensor());
        // Chain fixtures carry ChainUserData, and every other fixture on this body belongs to the
        // one-way shape.
        if (fixture->GetUserData().pointer == App::LevelStaticPhysics::ChainUserData)
        {
            ++chains;
            EXPECT_EQ(fixture->GetType(), b2Shape::e_chain);
            EXPECT_FALSE(statics->IsOneWayFixture(fixture));
        }
        else
        {
            ++oneWay;
            EXPECT_EQ(fixture->GetUserData().pointer, App::LevelStaticPhysics::OneWayUserData);
            EXPECT_TRUE(statics->IsOneWayFixture(fixture));
            // The segment and a band 8 world units deep below it.
            const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
            float bottom = 1e9f;
            for (int32 i = 0; i < polygon->m_count; ++i)
                bottom = std::min(bottom, polygon->m_vertices[i].y);
            const App::OneWayPlatformSegment* segment = statics->GetSegment(fixture);
            ASSERT_NE(segment, nullptr);
            EXPECT_LT(segment->GetLeft().x, segment->GetRight().x);
            // The band's lower edge is 0.5 physics units, which is 8 world units at scale 16,
            // below the lower end of the segment.
            EXPECT_NEAR(bottom, std::min(segment->GetLeft().y, segment->GetRight().y) - 0.5f, 1e-5f);
        }
    }
    EXPECT_EQ(chains, 2);
    EXPECT_EQ(oneWay, 2);
    EXPECT_EQ(statics->GetBodyEntity(scene.Object(Crate)), nullptr);
}

TEST(LevelStaticPhysicsTest, OneWayPlatformsHoldFromAboveAndLetThroughFromBelow)
{
    struct Case
    {
        const char* name;
        float startY;
        float velocityY;
        // The mode is passed to SetOneWayMode: 0 holds from above only, 1 holds from both sides,
        // and 2 lets the crate through from both.
        int32_t mode;
        float density;
        // Expected range of the crate's lowest and last y.
        float lowestAtLeast;
        float lastNear;
    };
    // A lastNear of -1e9 means the final y is not checked, and a lowestAtLeast of -1e9 means there
    // is no lower bound.
    const Case cases[] = {
        {"dropped from above stops on it", 100.0f, 0.0f, 0, 2.5f, 15.0f, 16.0f},
        {"a heavy crate keeps resting", 100.0f, 0.0f, 0, 400.0f, 15.0f, 16.0f},
        {"thrown from below passes and lands", -100.0f, 600.0f, 0, 2.5f, -200.0f, 16.0f},
        {"mode 2: never collides", 100.0f, 0.0f, 2, 2.5f, -1e9f, -1e9f},
        {"mode 1: the underside stops it too", -100.0f, 300.0f, 1, 2.5f, -1e9f, -1e9f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ObjectScene scene;
        scene.AddShape(2, Ground, false, {{-320, 0}, {320, 0}});
        DB::Properties properties = CrateProperties();
        // The density is written with std::to_string, so 2.5 becomes "2.500000".
        properties.push_back({"physicsDensity", std::to_string(c.density)});
        scene.AddObject(Crate, 0.0f, c.startY, 32.0f, 32.0f, properties);
        scene.Load();
        App::PhysicsComponent* crate = scene.Component(Crate);
        crate->SetOneWayMode(c.mode);
        crate->SetLinearVelocity(0.0f, c.velocityY);
        const Track track = RunFrames(scene, 240);
        EXPECT_GE(track.lowest, c.lowestAtLeast);
        if (c.lastNear > -1e8f)
            EXPECT_NEAR(track.last, c.lastNear, 0.5f);
        if (c.mode == 2)
            EXPECT_LT(track.last, -100.0f);
        if (c.mode == 1)
            EXPECT_LT(track.highest, -23.0f) << "stopped by the band's underside, 8 units below the line";
        if (c.velocityY > 0.0f && c.mode == 0)
            EXPECT_GT(track.highest, 100.0f) << "it went through";
    }
}

TEST(LevelStaticPhysicsTest, APolylineOfOneWaySegmentsCarriesACrateAcrossItsJoint)
{
    ObjectScene scene;
    // Two segments, the second rising gently; the crate slides over the joint.
    scene.AddShape(2, Ground, false, {{-320, 0}, {0, 0}, {320, 16}});
    // The segments run from (-320, 0) to (0, 0) and from (0, 0) to (320, 16). The crate drops from
    // y = 40 and rests at 16.
    scene.AddObject(Crate, -60.0f, 40.0f, 32.0f, 32.0f, CrateProperties());
    scene.Load();
    // The crate settles for 30 steps before it is pushed to the right.
    scene.Update(30);
    scene.Component(Crate)->SetLinearVelocity(300.0f, 0.0f);
    const Track track = RunFrames(scene, 60);
    // Staying above 10 shows the crate did not fall through at the joint between the segments.
    EXPECT_GT(track.lowest, 10.0f);
    EXPECT_GT(scene.Object(Crate)->GetX(), 0.0f);

    // The segment holds the crate while it stands on it.
    const App::LevelStaticPhysics* statics = scene.level->GetStaticPhysics();
    bool holding = false;
    b2Body* groundBody = nullptr;
    // The crate is dynamic, so the only static body in this scene is the ground.
    for (b2Body* body = scene.World().GetBodyList(); body; body = body->GetNext())
        if (body->GetType() == b2_staticBody)
            groundBody = body;
    ASSERT_NE(groundBody, nullptr);
    // Every fixture on this body comes from the one-way shape, so each one has a segment.
    for (b2Fixture* f = groundBody->GetFixtureList(); f; f = f->GetNext())
        holding = holding || statics->GetSegment(f)->HasSolidContact();
    EXPECT_TRUE(holding);
}

TEST(LevelStaticPhysicsTest, DataBox2DCannotTakeIsSkippedWithAWarning)
{
    struct Case
    {
        const char* name;
        int32_t type;
        bool loop;
        Points points;
        // The fixtures field counts what the shape under test adds. The record after it always
        // adds 2 more.
        const char* warning; // null: nothing skipped
        int fixtures;
    };
    // Repeated points are dropped before counting: (0, 64, 128) leaves three distinct points,
    // which make one chain each way. A one-way pair of zero length is skipped with a warning while
    // the next pair still makes a fixture. A single one-way point has no pair and so no warning,
    // and type 3 is ignored silently.
    const Case cases[] = {
        {"chain of one point", 1, false, {{0, 0}}, "needs 2 distinct points", 0},
        {"chain of one repeated point", 1, false, {{5, 5}, {5, 5}, {5, 5}}, "needs 2 distinct points", 0},
        {"loop of two points", 1, true, {{0, 0}, {10, 0}, {10, 10}}, "needs 3 distinct points", 0},
        {"loop whose points repeat", 1, true, {{0, 0}, {0, 0}, {10, 0}, {10, 0}, {0, 0}}, "needs 3 distinct points",
         0},
        {"chain with repeated points", 1, false, {{0, 0}, {0, 0}, {64, 0}, {64, 0}, {128, 0}}, nullptr, 2},
        {"vertical one-way segment", 2, false, {{0, 0}, {0, 64}}, "vertical or has no length", 0},
        {"zero-length one-way segment", 2, false, {{0, 0}, {0, 0}, {64, 0}}, "vertical or has no length", 1},
        {"one-way of one point", 2, false, {{0, 0}}, nullptr, 0},
        {"empty chain", 1, false, {}, "needs 2 distinct points", 0},
        {"another type", 3, false, {{0, 0}, {64, 0}}, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FenmoorTest::LogCapture log;
        ObjectScene scene;
        scene.AddShape(c.type, Ground, c.loop, c.points);
        // A record after it is read from the right place.
        scene.AddShape(1, 8, false, {{-320, -64}, {320, -64}});
        scene.Load();
        App::LevelStaticPhysics* statics = scene.level->GetStaticPhysics();
        ASSERT_EQ(statics->GetBodyCount(), 2u);
        int fixtures = 0;
        for (b2Body* body = scene.World().GetBodyList(); body; body = body->GetNext())
            fixtures += FixtureCount(body);
        EXPECT_EQ(fixtures, c.fixtures + 2) << "the record after it makes its two chains";
        if (c.warning)
            EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, c.warning));
        else
            EXPECT_FALSE(log.Contains(ZLog::LOG_WARNING, "Level collision shapes"));
        // The world still steps with whatever was built.
        scene.Update(2);
    }
}

TEST(LevelStaticPhysicsTest, DamagedBlocksAreRefused)
{
    struct Case
    {
        const char* name;
        std::function<void(ZUtil::BinaryWriter&)> write;
        const char* message;
    };
    // The block opens with its signature and a shape count.
    auto header = [](ZUtil::BinaryWriter& out, int32_t count) {
        out.Write(App::LevelFileFormat::StaticCollisionSignature, sizeof App::LevelFileFormat::StaticCollisionSignature);
        out.WriteInt32(count);
    };
    // A record is 1, 5 and 0 followed by the point count, with no points after it.
    auto record = [](ZUtil::BinaryWriter& out, int32_t points) {
        out.WriteInt32(1);
        out.WriteUInt64(5);
        out.WriteInt32(0);
        out.WriteInt32(points);
    };
    // With no data after them, 0x100000 points passes the size check and then runs out of data,
    // while 0x100001 is refused as too large. A count of 1000 with no data fails in the same way.
    const Case cases[] = {
        {"wrong signature",
         [](ZUtil::BinaryWriter& out) {
             for (int i = 0; i < 5; ++i)
                 out.WriteInt32(i);
         },
         "not a level for this platform"},
        {"huge shape count", [&](ZUtil::BinaryWriter& out) { header(out, INT_MAX); }, "too large"},
        {"shape count beyond the data", [&](ZUtil::BinaryWriter& out) { header(out, 1000); }, nullptr},
        {"negative point count", [&](ZUtil::BinaryWriter& out) { header(out, 1), record(out, -1); },
         "negative point count -1"},
        {"huge point count", [&](ZUtil::BinaryWriter& out) { header(out, 1), record(out, 0x100001); }, "too large"},
        {"point count beyond the data", [&](ZUtil::BinaryWriter& out) { header(out, 1), record(out, 0x100000); },
         nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<char> bytes = FenmoorTest::RecordBytes(c.write);
        ObjectScene scene;
        scene.Load();
        const auto reader = ZUtil::BinaryReader::FromVector(bytes);
        try
        {
            scene.level->ReadLevelStaticPhysics(*reader);
            // Getting here means no DataException was thrown.
            ADD_FAILURE() << "accepted";
        }
        catch (const ZUtil::DataException& e)
        {
            // A null message accepts any DataException.
            if (c.message)
                EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }

    // A count of none or fewer is no shape at all.
    ObjectScene scene;
    scene.Load();
    const auto bytes = FenmoorTest::RecordBytes([&](ZUtil::BinaryWriter& out) { header(out, -5); });
    const auto reader = ZUtil::BinaryReader::FromVector(bytes);
    // A shape count of -5 makes no shapes and no bodies.
    EXPECT_EQ(scene.level->ReadLevelStaticPhysics(*reader)->GetBodyCount(), 0u);
}
