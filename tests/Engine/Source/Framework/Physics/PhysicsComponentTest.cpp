// An object's physics body: built from its properties (or as a detector box)
// when the level starts, kept in step with the object both ways, fixtures
// added by code, the locked world during a step, and the saved state.
#include "LogCapture.h"
#include "PhysicsObjectScene.h"
#include "Framework/Entities/InstanceChange.h"
#include "Framework/Physics/PhysicsContact.h"
#include "Framework/SaveState/SaveStateManager.h"
#include "Framework/SaveState/SaveStateStore.h"
#include "ZLog/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
    namespace DB = Fenmoor::DataBuilder;
    using FenmoorTest::ObjectScene;

    // Reads the fixture's shape as a polygon and copies its first m_count vertices. Callers use it
    // only on fixtures that are expected to be polygons.
    std::vector<b2Vec2> Vertices(const b2Fixture* fixture)
    {
        const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
        return std::vector<b2Vec2>(polygon->m_vertices, polygon->m_vertices + polygon->m_count);
    }

    // Every expected point is one of the polygon's, and there are no others.
    ::testing::AssertionResult SameVertices(const std::vector<b2Vec2>& actual, const std::vector<b2Vec2>& expected)
    {
        // Counts are compared first. After that, finding each expected point among the actual ones
        // is enough to also rule out extra vertices. Order is ignored because Box2D builds its own
        // hull order when it sets a polygon.
        if (actual.size() != expected.size())
            return ::testing::AssertionFailure() << actual.size() << " vertices, expected " << expected.size();
        for (const b2Vec2& e : expected)
        {
            bool found = false;
            for (const b2Vec2& a : actual)
                found = found || b2DistanceSquared(a, e) < 1e-10f;
            if (!found)
                return ::testing::AssertionFailure() << "no vertex at (" << e.x << ", " << e.y << ")";
        }
        return ::testing::AssertionSuccess();
    }

    // The four corners of an axis-aligned box with half-extents hx and hy, in physics units. Their
    // order is irrelevant to SameVertices.
    std::vector<b2Vec2> BoxPoints(b2Vec2 centre, float hx, float hy)
    {
        return {centre + b2Vec2(-hx, -hy), centre + b2Vec2(hx, -hy), centre + b2Vec2(hx, hy), centre + b2Vec2(-hx, hy)};
    }

    int FixtureCount(const b2Body* body)
    {
        int count = 0;
        // Walks the body's singly linked fixture list to its null end.
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            ++count;
        return count;
    }

    // Object 1 of the scene: 64 x 32 at (160, 320), scale 16.
    void AddSquare(ObjectScene& scene, const DB::Properties& properties)
    {
        // At scale 16 the body sits at (10, 20), and the square's half-extents are 2 by 1 physics
        // units.
        scene.AddObject(1, 160.0f, 320.0f, 64.0f, 32.0f, properties, 0);
    }

    // The square's corners, pulled inwards, but the one at index.
    std::vector<b2Vec2> SquareCornersBut(std::size_t index)
    {
        // The 2 by 1 half-extents pulled in by 0.02 in x and 0.01 in y. This matches the default
        // box case below.
        std::vector<b2Vec2> corners = {{-1.98f, -0.99f}, {1.98f, -0.99f}, {1.98f, 0.99f}, {-1.98f, 0.99f}};
        // Removing the corner at index leaves the three that should remain once that vertex is
        // left out. The cast gives signed iterator arithmetic.
        corners.erase(corners.begin() + static_cast<std::ptrdiff_t>(index));
        return corners;
    }
}

TEST(PhysicsComponentTest, BodiesAreBuiltFromTheObjectsProperties)
{
    // One table row per way of building a body. All the expected geometry assumes the same 64 x 32
    // object at (160, 320).
    struct Case
    {
        const char* name;
        DB::Properties properties;
        uint64_t typeId;
        b2BodyType type;
        bool sensor;
        float density, friction, restitution;
        std::vector<b2Vec2> vertices; // empty: a circle
        // circleCentre and circleRadius are read only when vertices is empty.
        b2Vec2 circleCentre;
        float circleRadius;
        // Expected shape bounds in world units, relative to the object's centre. They show the
        // shape before the small pull-in, for example ±32 rather than ±31.68.
        App::PhysicsComponent::ShapeBounds bounds;
        // The object's own half size. It stays 32 x 16 whatever the shape is.
        b2Vec2 halfSize;
    };
    // Every object is 64 x 32 world units at (160, 320); the scale is 16.
    const Case cases[] = {
        {"default box", {{"physics", "Box"}}, 0, b2_staticBody, false, 2.5f, 0.2f, 0.5f,
         BoxPoints(b2Vec2(0.0f, 0.0f), 1.98f, 0.99f), {}, 0.0f, {-32.0f, -16.0f, 32.0f, 16.0f}, {32.0f, 16.0f}},
        {"dynamic box with its own material",
         {{"physics", "Box"}, {"physicsType", "Dynamic"}, {"physicsDensity", "1"}, {"physicsFriction", "0.7"},
          {"physicsRestitution", "0"}},
         0, b2_dynamicBody, false, 1.0f, 0.7f, 0.0f, BoxPoints(b2Vec2(0.0f, 0.0f), 1.98f, 0.99f), {}, 0.0f,
         {-32.0f, -16.0f, 32.0f, 16.0f}, {32.0f, 16.0f}},
        {"quarter-width box on the left edge",
         {{"physics", "Box"}, {"physicsType", "Kinematic"}, {"physicsOffsetX", "0"}, {"physicsWidth", "0.5"}}, 0,
         b2_kinematicBody, false, 2.5f, 0.2f, 0.5f, BoxPoints(b2Vec2(-2.0f, 0.0f), 0.98f, 0.99f), {}, 0.0f,
         {-48.0f, -16.0f, -16.0f, 16.0f}, {16.0f, 16.0f}},
        {"octagon",
         {{"physics", "Box"}, {"physicsCornerTrim", "0.25"}}, 0, b2_staticBody, false, 2.5f, 0.2f, 0.5f,
         // cut = (0.25 x 32) / 16 = 0.5 physics units
         {{1.98f, 0.49f}, {1.98f, -0.49f}, {-1.98f, 0.49f}, {-1.98f, -0.49f},
          {1.48f, 0.99f}, {1.48f, -0.99f}, {-1.48f, 0.99f}, {-1.48f, -0.99f}},
         {}, 0.0f, {-32.0f, -16.0f, 32.0f, 16.0f}, {32.0f, 16.0f}},
        {"right triangle pulled inwards",
         {{"physics", "Polygon"}, {"physicsXVertices", "0,1,1"}, {"physicsYVertices", "0,0,1"}}, 0, b2_staticBody,
         false, 2.5f, 0.2f, 0.5f, {{-1.98f, -0.99f}, {1.98f, -0.99f}, {1.98f, 0.99f}}, {}, 0.0f,
         {-32.0f, -16.0f, 32.0f, 16.0f}, {32.0f, 16.0f}},
        {"polygon with adjustments and a longer list",
         {{"physics", "Polygon"}, {"physicsXVertices", "0,1,0.5,x,9"}, {"physicsYVertices", "0,0,1"},
          {"physicsXVerticesAdjust", "16"}, {"physicsYVerticesAdjust", "0,0,-8,5"}},
         0, b2_staticBody, false, 2.5f, 0.2f, 0.5f,
         // (-32 + 16, -16), (32, -16), (0, 16 - 8); the middle vertex x is not < 0.5
         {{-0.98f, -0.99f}, {1.98f, -0.99f}, {-0.02f, 0.49f}}, {}, 0.0f, {-16.0f, -16.0f, 32.0f, 8.0f},
         {32.0f, 16.0f}},
        {"circle", {{"physics", "Circle"}, {"physicsOffsetY", "1"}}, 0, b2_staticBody, false, 2.5f, 0.2f, 0.5f, {},
         b2Vec2(0.0f, 1.0f), 0.98f, {-16.0f, 0.0f, 16.0f, 32.0f}, {32.0f, 16.0f}},
        {"detector of a type-6 object", {}, 6, b2_kinematicBody, true, 0.0f, 0.2f, 0.0f,
         BoxPoints(b2Vec2(0.0f, 0.0f), 1.99f, 0.99f), {}, 0.0f, {-32.0f, -16.0f, 32.0f, 16.0f}, {32.0f, 16.0f}},
        {"sensor box from the detector property", {{"physics", "Box"}, {"physicsDetector", "1"}}, 6, b2_staticBody,
         true, 2.5f, 0.2f, 0.5f, BoxPoints(b2Vec2(0.0f, 0.0f), 1.98f, 0.99f), {}, 0.0f,
         {-32.0f, -16.0f, 32.0f, 16.0f}, {32.0f, 16.0f}},
    };
    // Each row gets its own scene, so no body, log or world state carries over between rows.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ObjectScene scene;
        // The last argument is the object's type id. Only the detector rows use 6; every other row
        // uses 0.
        scene.AddObject(1, 160.0f, 320.0f, 64.0f, 32.0f, c.properties, c.typeId);
        scene.Load();
        App::PhysicsComponent* component = scene.Component(1);
        ASSERT_NE(component, nullptr);
        b2Body* body = component->GetBody();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetType(), c.type);
        // (160, 320) divided by the scale of 16 gives (10, 20).
        EXPECT_EQ(body->GetPosition(), b2Vec2(10.0f, 20.0f));
        // The body's user data holds the pointer of the object that owns it.
        EXPECT_EQ(reinterpret_cast<App::InstanceEntity*>(body->GetUserData().pointer), scene.Object(1));
        // With exactly one fixture, the list head is the one built from the properties. It must
        // also be what the component reports as its main fixture.
        ASSERT_EQ(FixtureCount(body), 1);
        const b2Fixture* fixture = body->GetFixtureList();
        EXPECT_EQ(component->GetMainFixture(), fixture);
        EXPECT_EQ(fixture->IsSensor(), c.sensor);
        EXPECT_FLOAT_EQ(fixture->GetDensity(), c.density);
        EXPECT_FLOAT_EQ(fixture->GetFriction(), c.friction);
        EXPECT_FLOAT_EQ(fixture->GetRestitution(), c.restitution);
        // Category 1 and mask 0xFFFF are Box2D's default filter. No row sets physicsCategory or
        // physicsMaskBits.
        EXPECT_EQ(fixture->GetFilterData().categoryBits, 1);
        EXPECT_EQ(fixture->GetFilterData().maskBits, 0xFFFF);
        // An empty vertex list in a row marks a circle.
        if (c.vertices.empty())
        {
            ASSERT_EQ(fixture->GetType(), b2Shape::e_circle);
            const auto* circle = static_cast<const b2CircleShape*>(fixture->GetShape());
            EXPECT_NEAR(circle->m_p.x, c.circleCentre.x, 1e-6f);
            EXPECT_NEAR(circle->m_p.y, c.circleCentre.y, 1e-6f);
            EXPECT_NEAR(circle->m_radius, c.circleRadius, 1e-6f);
        }
        else
        {
            ASSERT_EQ(fixture->GetType(), b2Shape::e_polygon);
            EXPECT_TRUE(SameVertices(Vertices(fixture), c.vertices));
        }
        // Quarter-width example: offset 0 puts the box's centre on the left edge, at x −32. A
        // width of 0.5 × 64 makes it 32 wide, so it spans −48 to −16. The fixture's centre is −32
        // / 16 = −2, with a half-extent of 1 less 0.02.
        const auto bounds = component->GetShapeBounds();
        EXPECT_FLOAT_EQ(bounds.left, c.bounds.left);
        EXPECT_FLOAT_EQ(bounds.bottom, c.bounds.bottom);
        EXPECT_FLOAT_EQ(bounds.right, c.bounds.right);
        EXPECT_FLOAT_EQ(bounds.top, c.bounds.top);
        EXPECT_EQ(component->GetHalfSize(), c.halfSize);
        // Every row expects the same save mask of 3.
        EXPECT_EQ(component->GetSaveMask(), 3u) << "the object's save mask";
    }
}

// The four vertex lists pair up by index: a number that is not finite in
// any of them leaves that vertex out whole, and every other vertex keeps
// its own x, y and adjustments.
TEST(PhysicsComponentTest, AVertexWithANumberThatIsNotFiniteIsLeftOutWhole)
{
    // The four lists are paired by index, so entry i of each list belongs to vertex i.
    const char* const lists[] = {"physicsXVertices", "physicsYVertices", "physicsXVerticesAdjust",
                                 "physicsYVerticesAdjust"};
    // 4 lists × 4 indices × 7 bad spellings gives 112 scenes. The bad spellings cover NaN, both
    // infinities, a float overflow, a non-number, an exponent beyond an int, and an empty entry.
    for (const char* list : lists)
        for (std::size_t index : {0u, 1u, 2u, 3u})
            for (const char* bad : {"nan", "inf", "-inf", "1e39", "x", "1e2147483648", ""})
            {
                // The base polygon is the unit square (0,0), (1,0), (1,1), (0,1), with zero
                // adjustments.
                std::vector<std::string> values[4] = {{"0", "1", "1", "0"}, {"0", "0", "1", "1"},
                                                      {"0", "0", "0", "0"}, {"0", "0", "0", "0"}};
                DB::Properties properties = {{"physics", "Polygon"}};
                for (std::size_t l = 0; l < 4; ++l)
                {
                    // Comparing pointers is enough here, because list is taken from this same
                    // lists array.
                    if (lists[l] == list)
                        values[l][index] = bad;
                    // Each list is written as its four entries joined by commas, with the bad one
                    // substituted in place.
                    properties.push_back({lists[l], values[l][0] + "," + values[l][1] + "," + values[l][2] + "," +
                                                        values[l][3]});
                }
                SCOPED_TRACE(std::string(list) + " holds " + bad + " at " + std::to_string(index));
                ObjectScene scene;
                AddSquare(scene, properties);
                // The capture starts before Load so that the warnings raised while the body is
                // built are recorded.
                FenmoorTest::LogCapture log;
                scene.Load();
                ASSERT_NE(scene.Body(1), nullptr);
                const b2Fixture* fixture = scene.Body(1)->GetFixtureList();
                ASSERT_NE(fixture, nullptr);
                // The three remaining corners still form a valid triangle, so the polygon is built
                // without the bad vertex.
                EXPECT_TRUE(SameVertices(Vertices(fixture), SquareCornersBut(index)));
                int warnings = 0;
                for (const ZLog::LogEntry& entry : log.entries)
                    warnings += entry.message.find("not finite") != std::string::npos ? 1 : 0;
                // Exactly one "not finite" warning per scene, whichever of the four lists holds
                // the bad entry.
                EXPECT_EQ(warnings, 1);
                // The trailing comma keeps "vertex 1" from also matching a longer index.
                EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "left out: vertex " + std::to_string(index) + ","));
                // The warning quotes the entry exactly as written, including an empty one,
                // together with the name of its list.
                EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "(\"" + std::string(bad) + "\" in \"" + list + "\")"))
                    << "names the entry as written";
            }
}

// A vertex whose numbers are finite but overflow once the object's size
// scales them is left out as one that is not finite: the rest of the
// polygon stands.
TEST(PhysicsComponentTest, AVertexThatOverflowsOnceScaledIsLeftOutWhole)
{
    struct Case
    {
        const char* name;
        DB::Properties lists;
        std::size_t index; // of the vertex left out
        const char* named;
    };
    // Each number is finite as read but overflows once scaled. 3.4028235e38 × 64 and −3e38 × 32
    // exceed the float range, and so does 1e37 × 64 = 6.4e38. In that last case the adjustment
    // that joins it is named too.
    const Case cases[] = {
        {"x of the largest float",
         {{"physicsXVertices", "0,3.4028235e38,1,0"}, {"physicsYVertices", "0,0,1,1"}}, 1,
         "(\"3.4028235e38\" in \"physicsXVertices\", once scaled to the body)"},
        {"y far below",
         {{"physicsXVertices", "0,1,1,0"}, {"physicsYVertices", "0,0,-3e38,1"}}, 2,
         "(\"-3e38\" in \"physicsYVertices\", once scaled to the body)"},
        {"x with an adjustment",
         {{"physicsXVertices", "1e37,1,1,0"}, {"physicsYVertices", "0,0,1,1"}, {"physicsXVerticesAdjust", "5"}}, 0,
         "(\"1e37\" in \"physicsXVertices\", \"5\" in \"physicsXVerticesAdjust\", once scaled to the body)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DB::Properties properties = c.lists;
        // physics is appended after the vertex lists. The body is still built from it.
        properties.push_back({"physics", "Polygon"});
        ObjectScene scene;
        AddSquare(scene, properties);
        FenmoorTest::LogCapture log;
        scene.Load();
        ASSERT_NE(scene.Body(1), nullptr);
        const b2Fixture* fixture = scene.Body(1)->GetFixtureList();
        ASSERT_NE(fixture, nullptr) << "the polygon stands";
        EXPECT_TRUE(SameVertices(Vertices(fixture), SquareCornersBut(c.index)));
        int warnings = 0;
        for (const ZLog::LogEntry& entry : log.entries)
            warnings += entry.message.find("Physics body of") != std::string::npos ? 1 : 0;
        EXPECT_EQ(warnings, 1);
        EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "left out: vertex " + std::to_string(c.index) + ","));
        EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, c.named));
        // Three finite vertices remain, so this must not be the warning for a shape that was
        // dropped entirely.
        EXPECT_FALSE(log.Contains(ZLog::LOG_WARNING, "no fixture made"));
        const auto bounds = scene.Component(1)->GetShapeBounds();
        // The left-out vertex must not reach the shape bounds, or one of them would become
        // infinite.
        EXPECT_TRUE(std::isfinite(bounds.left) && std::isfinite(bounds.right) && std::isfinite(bounds.bottom) &&
                    std::isfinite(bounds.top));
    }
}

// A number whose exponent is beyond an int is the number it makes: too large
// for a float, the default with the line for numbers beyond range; too small,
// 0. Never its mantissa.
TEST(PhysicsComponentTest, NumbersWithHugeExponentsReadAsTheNumbersTheyAre)
{
    ObjectScene scene;
    // Three readings are checked. Gravity scale 1e2147483648 is too large for a float and falls
    // back to the default with a warning. Friction 5e-99999999999 is too small and silently reads
    // as 0. Restitution 1e39 overflows and falls back to the default 0.5.
    scene.AddObject(1, 0.0f, 0.0f, 32.0f, 32.0f,
                    {{"physics", "Box"}, {"physicsType", "Dynamic"}, {"physicsGravityScale", "1e2147483648"},
                     {"physicsFriction", "5e-99999999999"}, {"physicsRestitution", "1e39"}},
                    0);
    FenmoorTest::LogCapture log;
    scene.Load();
    b2Body* body = scene.Body(1);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetGravityScale(), 1.0f) << "the default";
    ASSERT_NE(body->GetFixtureList(), nullptr);
    EXPECT_EQ(body->GetFixtureList()->GetFriction(), 0.0f);
    EXPECT_EQ(body->GetFixtureList()->GetRestitution(), 0.5f) << "the default";
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "gives \"physicsGravityScale\" as \"1e2147483648\", which is beyond "
                                                "the range of the numbers it may hold; the default is used"));
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "gives \"physicsRestitution\" as \"1e39\", which is beyond the range"));
    // Underflow to 0 is a valid reading, so friction raises no warning.
    EXPECT_FALSE(log.Contains(ZLog::LOG_WARNING, "physicsFriction"));
}

TEST(PhysicsComponentTest, BodyOptionsComeFromProperties)
{
    ObjectScene scene;
    scene.AddObject(1, 0.0f, 0.0f, 32.0f, 32.0f,
                    {{"physics", "Box"}, {"physicsType", "Dynamic"}, {"physicsRotationFixed", "1"},
                     {"physicsGravityScale", "0.5"}, {"physicsAllowSleep", "0"}, {"physicsBullet", "1"},
                     {"physicsCategory", "4"}, {"physicsMaskBits", "65541"}, {"physicsFollowAngle", "0"}},
                    0);
    // The 90 degree angle is set on the sketch before Load. This lets the test show that a body
    // not following the angle ignores it.
    scene.sketch.instances.back().object.angleDegrees = 90.0f;
    // These two objects are created with the one-property form of AddObject.
    scene.AddObject(2, 0.0f, 0.0f, 32.0f, 32.0f, {{"physics", "None"}});
    scene.AddObject(3, 0.0f, 0.0f, 32.0f, 32.0f, {{"physics", "Wobbly"}});
    scene.Load();
    b2Body* body = scene.Body(1);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsFixedRotation());
    EXPECT_FLOAT_EQ(body->GetGravityScale(), 0.5f);
    EXPECT_FALSE(body->IsSleepingAllowed());
    EXPECT_TRUE(body->IsBullet());
    EXPECT_EQ(body->GetAngle(), 0.0f) << "a body that does not follow the angle starts unturned";
    EXPECT_FALSE(scene.Component(1)->GetFollowAngle());
    EXPECT_EQ(body->GetFixtureList()->GetFilterData().categoryBits, 4);
    // 65541 is 65536 + 5, so keeping the low 16 bits gives 5.
    EXPECT_EQ(body->GetFixtureList()->GetFilterData().maskBits, 5) << "low 16 bits";
    EXPECT_EQ(scene.Component(2), nullptr) << "\"None\" asks for no body";
    ASSERT_NE(scene.Body(3), nullptr);
    EXPECT_EQ(scene.Body(3)->GetFixtureList(), nullptr) << "an unknown shape kind gives a body without fixtures";
}

TEST(PhysicsComponentTest, ShapesBox2DWouldReplaceOrTruncateAreSkippedWithAWarning)
{
    struct Case
    {
        const char* name;
        DB::Properties properties;
    };
    // Each of these shapes would be replaced or cut short by Box2D. Cases include too few points,
    // points on a line, points welded together, and nine points, one more than Box2D's default
    // polygon limit. A box or circle that the small pull-in would shrink to nothing or less is
    // another such case.
    const Case cases[] = {
        {"two vertices", {{"physics", "Polygon"}, {"physicsXVertices", "0,1"}, {"physicsYVertices", "0,1"}}},
        {"collinear vertices",
         {{"physics", "Polygon"}, {"physicsXVertices", "0,0.5,1"}, {"physicsYVertices", "0,0.5,1"}}},
        {"welded vertices",
         {{"physics", "Polygon"}, {"physicsXVertices", "0.5,0.5,0.5"}, {"physicsYVertices", "0.5,0.5,0.5"}}},
        {"nine vertices",
         {{"physics", "Polygon"}, {"physicsXVertices", "0,0.5,1,1,1,0.5,0,0,0.1"},
          {"physicsYVertices", "0,0,0,0.5,1,1,1,0.5,0.1"}}},
        {"no vertex lists", {{"physics", "Polygon"}}},
        {"box without width", {{"physics", "Box"}, {"physicsWidth", "0"}}},
        {"box smaller than its micro adjustment", {{"physics", "Box"}, {"physicsTrimHeight", "15.9"}}},
        {"circle smaller than its micro adjustment", {{"physics", "Circle"}, {"physicsRadius", "0.01"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FenmoorTest::LogCapture log;
        ObjectScene scene;
        DB::Properties properties = c.properties;
        // Every case is dynamic, so a missing fixture cannot be blamed on a static body.
        properties.push_back({"physicsType", "Dynamic"});
        scene.AddObject(1, 0.0f, 0.0f, 64.0f, 32.0f, properties);
        scene.Load();
        b2Body* body = scene.Body(1);
        ASSERT_NE(body, nullptr);
        // The body itself is still made, with no fixture.
        EXPECT_EQ(body->GetFixtureList(), nullptr);
        EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "no fixture made"));
    }
}

TEST(PhysicsComponentTest, ABodyOfCodeAddedFixturesHasMassOneAndFallsAtGravity)
{
    ObjectScene scene;
    // "Empty" builds a dynamic body with no fixtures, which the code below then fills.
    scene.AddObject(1, 0.0f, 1600.0f, 32.0f, 32.0f, {{"physics", "Empty"}, {"physicsType", "Dynamic"}});
    scene.Load();
    App::PhysicsComponent* component = scene.Component(1);
    // The arguments are centre x, centre y, width and height in world units. (4, 0) becomes a
    // centre of (0.25, 0), and 8 x 16 becomes half-extents of 0.5 x 1, with no pull-in.
    b2Fixture* box = component->AddBoxFixture(4.0f, 0.0f, 8.0f, 16.0f);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetDensity(), 0.0f);
    EXPECT_EQ(box->GetRestitution(), 0.0f);
    EXPECT_FLOAT_EQ(box->GetFriction(), 0.2f);
    EXPECT_TRUE(SameVertices(Vertices(box), BoxPoints(b2Vec2(0.25f, 0.0f), 0.5f, 1.0f)));
    b2Fixture* sensor = component->AddCircleSensor(0.0f, 16.0f, 8.0f);
    ASSERT_NE(sensor, nullptr);
    EXPECT_TRUE(sensor->IsSensor());
    EXPECT_EQ(static_cast<const b2CircleShape*>(sensor->GetShape())->m_radius, 0.5f);
    // The sensor is newer and so heads the fixture list, yet the main fixture is still the first
    // solid one.
    EXPECT_EQ(component->GetMainFixture(), box) << "the first solid fixture, though the sensor is newer";
    // Every fixture has density 0. Box2D gives a dynamic body with no mass a mass of 1, at its
    // origin, with zero inertia.
    EXPECT_EQ(component->GetMass(), 1.0f);
    EXPECT_EQ(scene.Body(1)->GetLocalCenter(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(scene.Body(1)->GetInertia(), 0.0f);

    scene.Update(30);
    // Box2D integrates velocity first: after n steps g dt^2 n(n+1)/2.
    const float fallen = 1600.0f - scene.Object(1)->GetY();
    // Gravity is 500 world units per second squared. Thirty steps give 500 · dt² · 30 · 31 / 2 =
    // 500 · dt² · 465.
    EXPECT_NEAR(fallen, 500.0f * ObjectScene::Frame * ObjectScene::Frame * 30.0f * 31.0f / 2.0f, 0.01f);
    // After n steps the velocity is g · n · dt, downwards.
    EXPECT_NEAR(component->GetLinearVelocity().y, -500.0f * 30.0f * ObjectScene::Frame, 0.01f);

    // A fixture with density gives the body its real mass.
    b2Fixture* heavy = component->AddCircleFixture(0.0f, 0.0f, 16.0f);
    // Box2D does not update a body's mass when a fixture's density changes. That is why
    // ResetMassData must follow SetDensity.
    heavy->SetDensity(2.0f);
    scene.Body(1)->ResetMassData();
    // A radius of 16 / 16 = 1 gives area π, so density 2 gives mass 2π.
    EXPECT_NEAR(component->GetMass(), 2.0f * b2_pi, 1e-5f);
}

// Sizes of code-added shapes often come from data ("grabRange", a crate's
// size, "physicsScale"): an inside-out box, a solid box without area and a
// circle without radius are not made, with one warning per body.
TEST(PhysicsComponentTest, CodeShapesThatWouldBeInsideOutAreNotMade)
{
    using Add = b2Fixture* (*)(App::PhysicsComponent&, float, float);
    // Each lambda has no captures, so it converts to the common Add function pointer. The circle
    // forms ignore their second number.
    const auto box = [](App::PhysicsComponent& c, float w, float h) { return c.AddBoxFixture(0.0f, 0.0f, w, h); };
    const auto sensor = [](App::PhysicsComponent& c, float w, float h) { return c.AddBoxSensor(0.0f, 0.0f, w, h); };
    const auto circle = [](App::PhysicsComponent& c, float r, float) { return c.AddCircleFixture(0.0f, 0.0f, r); };
    const auto circleSensor = [](App::PhysicsComponent& c, float r, float) { return c.AddCircleSensor(0.0f, 0.0f, r); };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A sensor of zero width counts as a line and is made, while a solid box of zero width is not.
    // Negative, NaN and infinite sizes are refused for every kind.
    const struct
    {
        const char* what;
        Add add;
        float a, b;
        bool made;
    } cases[] = {
        {"box", box, 8.0f, 4.0f, true},
        {"box of no width", box, 0.0f, 4.0f, false},
        {"inside-out box", box, 8.0f, -2.0f, false},
        {"box of NaN size", box, nan, 4.0f, false},
        {"sensor", sensor, 8.0f, 4.0f, true},
        {"sensor of no width (a line)", sensor, 0.0f, 5.0f, true},
        {"inside-out sensor (negative grab range)", sensor, -3.0f, 5.0f, false},
        {"infinite sensor", sensor, std::numeric_limits<float>::infinity(), 5.0f, false},
        {"circle", circle, 8.0f, 0.0f, true},
        {"circle of no radius", circle, 0.0f, 0.0f, false},
        {"circle of negative radius", circle, -8.0f, 0.0f, false},
        {"circle sensor of negative radius", circleSensor, -8.0f, 0.0f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ObjectScene scene;
        scene.AddObject(1, 0.0f, 0.0f, 32.0f, 32.0f, {{"physics", "Empty"}, {"physicsType", "Dynamic"}});
        scene.Load();
        FenmoorTest::LogCapture log;
        App::PhysicsComponent* component = scene.Component(1);
        // The same shape is asked for twice. Refusing it again must not log a second warning, and
        // a valid shape must be made both times.
        EXPECT_EQ(c.add(*component, c.a, c.b) != nullptr, c.made);
        EXPECT_EQ(c.add(*component, c.a, c.b) != nullptr, c.made);
        EXPECT_EQ(log.Count(ZLog::LOG_WARNING), c.made ? 0 : 1) << "once per body";
        // Two steps check that whatever was or wasn't added leaves the object's position finite.
        scene.Update(2);
        EXPECT_TRUE(std::isfinite(scene.Object(1)->GetY()));
    }

    // A box fixture reshaped to an inside-out box keeps its shape.
    ObjectScene scene;
    scene.AddObject(1, 0.0f, 0.0f, 32.0f, 32.0f, {{"physics", "Empty"}, {"physicsType", "Dynamic"}});
    scene.Load();
    App::PhysicsComponent* component = scene.Component(1);
    b2Fixture* carry = component->AddBoxFixture(0.0f, 0.0f, 10.0f, 10.0f);
    ASSERT_NE(carry, nullptr);
    // Here the second vector is a half size in world units. A centre of (0, 32) becomes (0, 2),
    // and (16, 8) becomes half-extents of 1 and 0.5.
    EXPECT_TRUE(component->ReshapeBox(carry, b2Vec2(0.0f, 32.0f), b2Vec2(16.0f, 8.0f)));
    EXPECT_TRUE(SameVertices(Vertices(carry), BoxPoints(b2Vec2(0.0f, 2.0f), 1.0f, 0.5f)));
    FenmoorTest::LogCapture log;
    // A negative half width is refused. The fixture keeps its previous box, and one warning is
    // logged.
    EXPECT_FALSE(component->ReshapeBox(carry, b2Vec2(0.0f, 32.0f), b2Vec2(-1.0f, 8.0f)));
    EXPECT_TRUE(SameVertices(Vertices(carry), BoxPoints(b2Vec2(0.0f, 2.0f), 1.0f, 0.5f)));
    EXPECT_EQ(log.Count(ZLog::LOG_WARNING), 1);
}

TEST(PhysicsComponentTest, CodeMovesTheBodyAndStepsMoveTheObject)
{
    ObjectScene scene;
    scene.AddObject(1, 0.0f, 320.0f, 32.0f, 32.0f, {{"physics", "Box"}, {"physicsType", "Dynamic"}});
    scene.AddObject(2, 0.0f, 0.0f, 32.0f, 32.0f, {{"physics", "Box"}});
    scene.AddObject(3, 64.0f, 0.0f, 32.0f, 32.0f,
                    {{"physics", "Box"}, {"physicsType", "Dynamic"}, {"physicsFollowAngle", "0"}});
    scene.Load();
    App::InstanceEntity* crate = scene.Object(1);
    b2Body* body = scene.Body(1);

    // (480, 640) / 16 = (30, 40). The body moves right away, without waiting for a step.
    crate->SetPositionAndAngle(480.0f, 640.0f, 0.5f);
    EXPECT_EQ(body->GetPosition(), b2Vec2(30.0f, 40.0f)) << "teleported at once";
    EXPECT_FLOAT_EQ(body->GetAngle(), 0.5f);

    int echoes = 0;
    // The listener counts only Position changes, so the write-back after one step must raise
    // exactly one.
    crate->AddChangeListener([&echoes](const uint32_t&) { ++echoes; }, 10, App::InstanceChange::Position);
    scene.Update();
    EXPECT_EQ(echoes, 1) << "the object hears of the step's move";
    // After the step the object's position is the body's position scaled back up by 16.
    EXPECT_EQ(crate->GetPosition(), 16.0f * body->GetPosition());
    EXPECT_LT(crate->GetY(), 640.0f);
    EXPECT_FLOAT_EQ(crate->GetAngle(), body->GetAngle());
    const b2Vec2 afterStep = body->GetPosition();
    const b2Vec2 velocity = body->GetLinearVelocity();
    // Writing the step's result back to the object must not move the body again or change its
    // velocity.
    EXPECT_EQ(body->GetLinearVelocity(), velocity) << "the write-back did not teleport the body again";
    EXPECT_EQ(body->GetPosition(), afterStep);

    // A static body never writes back, even when moved by its component.
    App::InstanceEntity* wall = scene.Object(2);
    // SetPosition on the component takes world units, so (100, 200) becomes (6.25, 12.5).
    scene.Component(2)->SetPosition(b2Vec2(100.0f, 200.0f));
    scene.Update();
    EXPECT_EQ(scene.Body(2)->GetPosition(), b2Vec2(100.0f / 16.0f, 200.0f / 16.0f));
    // The static wall's body moved, but its object is never written back and stays at the origin.
    EXPECT_EQ(wall->GetPosition(), b2Vec2(0.0f, 0.0f));

    // Without followAngle the object's angle is its own.
    App::InstanceEntity* free = scene.Object(3);
    // With follow angle off, turning the object leaves the body's angle at 0. The spinning body
    // also leaves the object's angle at 1.
    free->SetAngle(1.0f);
    EXPECT_EQ(scene.Body(3)->GetAngle(), 0.0f);
    scene.Body(3)->SetAngularVelocity(3.0f);
    scene.Update();
    EXPECT_FLOAT_EQ(free->GetAngle(), 1.0f);
    EXPECT_NE(scene.Body(3)->GetAngle(), 0.0f);
}

TEST(PhysicsComponentTest, PausingAndDyingSwitchTheBodyUnlessTheComponentIsOff)
{
    ObjectScene scene;
    scene.AddObject(1, 0.0f, 0.0f, 32.0f, 32.0f, {{"physics", "Box"}, {"physicsType", "Dynamic"}});
    scene.AddObject(2, 0.0f, 0.0f, 32.0f, 32.0f, {{"physics", "Box"}, {"paused", "1"}});
    scene.Load();
    App::InstanceEntity* crate = scene.Object(1);
    App::PhysicsComponent* component = scene.Component(1);
    b2Body* body = scene.Body(1);
    // Starting paused switches the body off from the first frame.
    EXPECT_FALSE(scene.Body(2)->IsEnabled()) << "a paused object's body starts switched off";

    struct Step
    {
        const char* what;
        std::function<void()> act;
        bool enabled;
    };
    // The steps run in order on the same crate, so each one starts from the state the previous one
    // left. The body is on only while the component is on, the crate is unpaused and it is alive.
    // Unpausing while the component is off therefore keeps it off.
    const Step steps[] = {
        {"pause", [&] { crate->SetPaused(true); }, false},
        {"unpause", [&] { crate->SetPaused(false); }, true},
        {"kill", [&] { crate->SetAlive(false); }, false},
        {"revive", [&] { crate->SetAlive(true); }, true},
        {"component off", [&] { component->SetEnabled(false); }, false},
        {"pause while off", [&] { crate->SetPaused(true); }, false},
        {"unpause while off", [&] { crate->SetPaused(false); }, false},
        {"component on", [&] { component->SetEnabled(true); }, true},
        {"component on while paused", [&] {
             component->SetEnabled(false);
             crate->SetPaused(true);
             // The component is switched back on while the crate is paused, so the body must stay
             // off.
             component->SetEnabled(true);
         }, false},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(body->IsEnabled(), step.enabled);
    }

    // A switched-off body stays where it is, and so does its object.
    const b2Vec2 before = crate->GetPosition();
    // The last step left the crate paused with its body off, so five steps must not move it.
    scene.Update(5);
    EXPECT_EQ(crate->GetPosition(), before);
}

TEST(PhysicsComponentTest, ChangesAskedForDuringAStepWaitForItsEnd)
{
    ObjectScene scene;
    scene.AddObject(1, 0.0f, 40.0f, 32.0f, 32.0f, {{"physics", "Box"}, {"physicsType", "Dynamic"}});
    scene.AddObject(2, 0.0f, 0.0f, 320.0f, 32.0f, {{"physics", "Box"}});
    scene.AddObject(3, 300.0f, 0.0f, 32.0f, 32.0f, {{"physics", "Box"}, {"physicsType", "Dynamic"}});
    scene.AddObject(4, 600.0f, 0.0f, 32.0f, 32.0f, {{"physics", "Box"}, {"physicsType", "Dynamic"}});
    scene.Load();
    App::InstanceEntity* crate = scene.Object(1);
    App::PhysicsComponent* component = scene.Component(1);
    App::PhysicsComponent* other = scene.Component(3);
    App::PhysicsComponent* late = scene.Component(4);
    b2Body* original = late->GetBody();

    bool done = false;
    // The values start as non-null markers, so a null afterwards shows that the call ran during
    // the step and returned null.
    b2Fixture* fixture = reinterpret_cast<b2Fixture*>(1);
    App::RevoluteJoint* joint = reinterpret_cast<App::RevoluteJoint*>(1);
    b2Body* rebuilt = reinterpret_cast<b2Body*>(1);
    // The begin-contact callback runs inside the world step, while the world is locked.
    scene.Physics().AddBeginContactCallback(crate, [&](App::PhysicsContact*) {
        // The guard lets only the first contact act, so later contacts cannot ask for the changes
        // again.
        if (done)
            return;
        done = true;
        // The move and the pause are queued during the step and take effect when it ends.
        crate->SetPosition(640.0f, 640.0f);
        crate->SetPaused(true);
        fixture = component->AddBoxFixture(0.0f, 0.0f, 4.0f, 4.0f);
        joint = component->CreateRevoluteJoint(other);
        // Rebuilding is deferred as well, so GetBody still returns the old body inside the
        // callback.
        late->CreateBodyFromProperties();
        rebuilt = late->GetBody();
    });
    // The crate starts 8 world units above the floor, so it lands well within 60 frames. The loop
    // stops at the first contact.
    for (int i = 0; i < 60 && !done; ++i)
        scene.Update();
    ASSERT_TRUE(done) << "the crate lands on the floor";
    EXPECT_EQ(fixture, nullptr);
    EXPECT_EQ(joint, nullptr);
    EXPECT_EQ(rebuilt, original) << "the old body stays until the step ends";
    EXPECT_NE(late->GetBody(), original) << "the new body was built when the step ended";
    EXPECT_EQ(late->GetBody()->GetFixtureList()->GetType(), b2Shape::e_polygon);
    // Once the step ends, the queued move has been applied: 640 / 16 = 40.
    EXPECT_EQ(scene.Body(1)->GetPosition(), b2Vec2(40.0f, 40.0f));
    EXPECT_FALSE(scene.Body(1)->IsEnabled());
    EXPECT_EQ(crate->GetPosition(), b2Vec2(640.0f, 640.0f));
    // Every change queued during the step has been carried out and removed.
    EXPECT_EQ(scene.Physics().GetQueuedOperationCount(), 0u);
}

TEST(PhysicsComponentTest, ForcesImpulsesAndVelocitiesSpeakWorldUnits)
{
    ObjectScene scene;
    // Zero micro adjustment and density 1 make a 2 x 2 physics box of area 4, so its mass is
    // exactly 4.
    scene.AddObject(1, 160.0f, 160.0f, 32.0f, 32.0f,
                    {{"physics", "Box"}, {"physicsType", "Dynamic"}, {"physicsGravityScale", "0"},
                     {"physicsMicroAdjustX", "0"}, {"physicsMicroAdjustY", "0"}, {"physicsDensity", "1"}});
    scene.AddObject(2, 0.0f, 0.0f, 32.0f, 32.0f, {{"physics", "Box"}});
    scene.Load();
    App::PhysicsComponent* c = scene.Component(1);
    ASSERT_FLOAT_EQ(c->GetMass(), 4.0f);

    c->SetLinearVelocity(32.0f, -16.0f);
    // Velocities are given in world units per second. (32, −16) / 16 gives (2, −1) on the body.
    EXPECT_EQ(scene.Body(1)->GetLinearVelocity(), b2Vec2(2.0f, -1.0f));
    EXPECT_EQ(c->GetLinearVelocity(), b2Vec2(32.0f, -16.0f));
    c->SetLinearVelocity(0.0f, 0.0f);
    c->ApplyLinearImpulseToCenter(64.0f, 0.0f);
    EXPECT_EQ(scene.Body(1)->GetLinearVelocity(), b2Vec2(1.0f, 0.0f)) << "64 / 16 / mass 4";
    c->SetLinearVelocity(0.0f, 0.0f);
    // A change of velocity ignores mass. 48 world units per second is added as it stands.
    c->ApplyVelocityChangeToCenter(0.0f, 48.0f);
    EXPECT_EQ(c->GetLinearVelocity(), b2Vec2(0.0f, 48.0f));
    c->ApplyForceToCenter(16.0f, 32.0f);
    // The force accumulated on the body is read back in world units.
    EXPECT_EQ(c->GetForce(), b2Vec2(16.0f, 32.0f));
    c->ApplyAccelerationToCenter(1.0f, 0.0f);
    // Acceleration 1 times mass 4 adds 4 to the x force: 16 + 4 = 20.
    EXPECT_EQ(c->GetForce(), b2Vec2(20.0f, 32.0f)) << "acceleration times the mass";
    c->ApplyForce(b2Vec2(0.0f, 16.0f));
    // The body sits at (10, 10) in physics units, away from the world's origin. A force applied at
    // the origin therefore turns it.
    EXPECT_NE(c->GetTorque(), 0.0f) << "the one-argument form acts at the world's origin";
    EXPECT_EQ(c->GetPosition(), b2Vec2(160.0f, 160.0f));
    EXPECT_EQ(c->GetWorldCenter(), b2Vec2(160.0f, 160.0f));

    // Static bodies take no velocity.
    scene.Component(2)->SetLinearVelocity(10.0f, 10.0f);
    scene.Component(2)->SetAngularVelocity(1.0f);
    EXPECT_EQ(scene.Body(2)->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(scene.Body(2)->GetAngularVelocity(), 0.0f);
}

TEST(PhysicsComponentTest, SavedStateReplaysTheSameTrajectory)
{
    ObjectScene scene;
    scene.AddObject(1, 0.0f, 200.0f, 32.0f, 32.0f, {{"physics", "Box"}, {"physicsType", "Dynamic"}});
    scene.AddObject(2, 4.0f, 260.0f, 24.0f, 24.0f, {{"physics", "Circle"}, {"physicsType", "Dynamic"}});
    scene.AddObject(3, 0.0f, 0.0f, 640.0f, 32.0f, {{"physics", "Box"}});
    scene.Load();
    App::PhysicsComponent* crate = scene.Component(1);
    App::PhysicsComponent* ball = scene.Component(2);
    // Twenty steps let the bodies fall and touch before the state is saved. The gravity scale
    // change and the force that follow are then part of what is saved.
    scene.Update(20);
    crate->SetGravityScale(0.5f);
    crate->ApplyForceToCenter(3000.0f, 0.0f);

    App::SaveStateManager* manager = scene.level->GetSaveStateManager();
    // The store holds 4096 bytes for the saved state.
    App::SaveStateStore* store = scene.level->CreateSaveStateStore(4096);
    manager->Save(store, 3);

    auto trajectory = [&] {
        std::vector<b2Vec2> points;
        for (int i = 0; i < 60; ++i)
        {
            scene.Update();
            points.push_back(scene.Object(1)->GetPosition());
            points.push_back(scene.Object(2)->GetPosition());
        }
        return points;
    };
    const std::vector<b2Vec2> first = trajectory();
    // Switching the component off after saving shows that Load restores the enabled state too.
    crate->SetEnabled(false);
    manager->Load(store);
    EXPECT_TRUE(crate->IsEnabled());
    EXPECT_FLOAT_EQ(scene.Body(1)->GetGravityScale(), 0.5f);
    // The force applied before saving was never stepped away, so the saved state carries it. Load
    // puts it back on the body.
    EXPECT_EQ(crate->GetForce(), b2Vec2(3000.0f, 0.0f));
    // The same 60 frames are replayed from the loaded state. Both objects must follow their first
    // paths to within 1e-3 world units.
    const std::vector<b2Vec2> second = trajectory();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(first[i].x, second[i].x, 1e-3f);
        EXPECT_NEAR(first[i].y, second[i].y, 1e-3f);
    }
    (void)ball;
}
