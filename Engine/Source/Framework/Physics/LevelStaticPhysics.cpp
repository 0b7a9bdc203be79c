/*
 * Builds the level's static collision from the static-collision block of a level file. After a
 * 16-byte signature check it reads each shape record (type, body id, loop flag, integer points in
 * world units), scales the points to physics units and adds fixtures to a static body. BodyFor
 * makes one body and one instance entity per body id on first use and registers this object's
 * contact handlers on it. AddChain turns chain records into two opposite one-sided chains, and
 * AddOneWay turns each one-way segment into a thin polygon with its own OneWayPlatformSegment.
 * Contact events on these bodies come back through the On methods, which pass them on only for
 * one-way fixtures.
 */
#include "Framework/Physics/LevelStaticPhysics.h"
#include "Framework/Data/LevelFileFormat.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/OneWayPlatformSegment.h"
#include "Framework/Physics/PhysicsContact.h"
#include "Framework/Physics/PolygonCheck.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZLog/Log.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace App
{
    namespace
    {
        // Record type codes; a record of any other type is read and then ignored.
        constexpr int32_t ChainType = 1;
        constexpr int32_t OneWayType = 2;
        // Skin radius, in physics units, given to every chain fixture.
        constexpr float ChainRadius = 0.01f;

        void Warn(const std::string& text)
        {
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "", "Level collision shapes: " + text);
        }

        [[noreturn]] void Refuse(int line, const std::string& text)
        {
            ZUtil::Throw<ZUtil::InvalidDataException>("Framework/LevelStaticPhysics", line, text);
        }

        // Only the upper bound is checked here. A negative shape count makes the shape loop run
        // zero times, and a negative point count is refused by the caller.
        int32_t ReadCount(ZUtil::BinaryReader& reader, const std::string& what)
        {
            const int32_t count = reader.ReadInt32();
            if (count > static_cast<int32_t>(ZUtil::BinaryReader::MaxCount))
                Refuse(__LINE__, "Level file: " + what + " " + std::to_string(count) + " is too large.");
            return count;
        }

        b2FixtureDef StaticFixtureDef(const b2Shape* shape, uintptr_t userData)
        {
            b2FixtureDef def;
            def.shape = shape;
            def.friction = 1.0f;
            def.restitution = 0.0f;
            def.density = 0.0f;
            def.isSensor = false;
            // Bit 2 is the world's "World" category, and mask 0xFFFF lets level geometry collide
            // with every category.
            def.filter.categoryBits = 2;
            def.filter.maskBits = 0xFFFF;
            def.filter.groupIndex = 0;
            def.userData.pointer = userData;
            return def;
        }

        // Points closer than this make Box2D's chains assert or misbehave.
        bool TooClose(const b2Vec2& a, const b2Vec2& b)
        {
            return b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop;
        }
    }

    LevelStaticPhysics::LevelStaticPhysics(LevelRuntime* runtime, ZUtil::BinaryReader& reader)
        : MemObject(runtime), m_Runtime(runtime),
          m_DefaultClass(runtime && runtime->GetProjectRuntime() ? runtime->GetProjectRuntime()->GetDefaultClassEntity()
                                                                 : nullptr)
    {
        uint8_t signature[16];
        reader.Read(signature, static_cast<int>(sizeof(signature)));
        // The signature is checked first, so a block of another platform or format is refused
        // before any count is read.
        if (std::memcmp(signature, LevelFileFormat::StaticCollisionSignature, sizeof(signature)) != 0)
            Refuse(__LINE__, "Supplied file is not a level for this platform.");

        LevelPhysicsWorld* world = runtime ? runtime->GetPhysicsWorld() : nullptr;
        // Without a world the default scale of LevelPhysicsWorld is used, so the points are still
        // read, but no bodies are made.
        const float scale = world ? world->GetWorldToPhysicsScale() : 1.0f / 16.0f;
        const int32_t shapes = ReadCount(reader, "collision shape count");
        std::vector<b2Vec2> points;
        for (int32_t i = 0; i < shapes; ++i)
        {
            const int32_t type = reader.ReadInt32();
            const uint64_t id = reader.ReadUInt64();
            const bool loop = reader.ReadInt32() != 0;
            const int32_t count = ReadCount(reader, "point count of collision shape " + std::to_string(i));
            if (count < 0)
                Refuse(__LINE__, "Level file: collision shape " + std::to_string(i) + " has a negative point count " +
                                     std::to_string(count) + ".");
            // The body is made before the points are read, so a record's body and entity exist
            // even when the record then adds no fixture.
            b2Body* body = world ? BodyFor(id) : nullptr;
            // Point by point: a count beyond the data ends in the reader's
            // end-of-file error, and nothing is reserved on its word.
            points.clear();
            for (int32_t p = 0; p < count; ++p)
            {
                const auto x = static_cast<float>(reader.ReadInt32());
                const auto y = static_cast<float>(reader.ReadInt32());
                // Example: with the default scale of 1/16, a stored point (32, -16) becomes (2,
                // -1) in physics units.
                points.emplace_back(x * scale, y * scale);
            }
            // Points are read even without a body, so the reader stays lined up on the next
            // record.
            if (!body)
                continue;
            if (type == ChainType)
                AddChain(body, points, loop, i);
            else if (type == OneWayType)
                AddOneWay(body, points, i);
        }
    }

    LevelStaticPhysics::~LevelStaticPhysics() = default;

    // Later records with the same id reuse the cached body, so each id gets one entity, one body
    // and one set of handlers. The entity pointer goes into the body's user data. The handlers
    // capture this.
    b2Body* LevelStaticPhysics::BodyFor(uint64_t id)
    {
        const auto known = m_Bodies.find(id);
        if (known != m_Bodies.end())
            return known->second.body;

        LevelPhysicsWorld* world = m_Runtime->GetPhysicsWorld();
        InstanceEntity* entity = m_DefaultClass ? m_Runtime->CreateInstanceOfClass(m_DefaultClass, nullptr)
                                                : m_Runtime->CreateEmptyInstance(nullptr);
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.SetZero();
        def.angle = 0.0f;
        def.awake = true;
        def.allowSleep = true;
        def.enabled = true;
        def.gravityScale = 1.0f;
        def.userData.pointer = reinterpret_cast<uintptr_t>(entity);
        b2Body* body = world->GetWorld()->CreateBody(&def);
        entity->CreatePhysicsComponent(body);
        world->AddBeginContactCallback(entity, [this](PhysicsContact* contact) { OnBeginContact(contact); });
        world->AddEndContactCallback(entity, [this](PhysicsContact* contact) { OnEndContact(contact); });
        world->AddPreSolveCallback(entity, [this](PhysicsContact* contact) { OnPreSolve(contact); });
        m_Bodies.emplace(id, BodyEntry{entity, body});
        return body;
    }

    // points is taken by value, so the cleanup edits a copy. Example: for a loop record A, B, B,
    // C, A, the closing A is dropped and unique folds B, B into one B, leaving A, B, C, which is
    // enough for a loop.
    void LevelStaticPhysics::AddChain(b2Body* body, std::vector<b2Vec2> points, bool loop, int32_t record)
    {
        // A loop's last point repeats its first.
        if (loop && !points.empty())
            points.pop_back();
        // Repeated points make zero-length edges, which Box2D cannot collide.
        points.erase(std::unique(points.begin(), points.end(), TooClose), points.end());
        // unique compares only neighbours; this also drops a last point lying on the first, which
        // would close the loop twice.
        if (loop && points.size() > 1 && TooClose(points.front(), points.back()))
            points.pop_back();
        // These are the fewest points Box2D's CreateLoop and CreateChain accept.
        const std::size_t needed = loop ? 3 : 2;
        if (points.size() < needed)
        {
            Warn("shape " + std::to_string(record) + ": a " + (loop ? "loop" : "chain") + " needs " +
                 std::to_string(needed) + " distinct points, it has " + std::to_string(points.size()) +
                 "; skipped");
            return;
        }

        // Box2D's chains collide on one side only (to the right of each
        // edge's direction): one chain each way makes the shape solid from
        // both. An open chain's ghost vertices continue its end segments.
        for (int pass = 0; pass < 2; ++pass)
        {
            // The reversal comes after the first fixture exists; CreateFixture clones the shape,
            // so that fixture keeps its own vertex order.
            if (pass == 1)
                std::reverse(points.begin(), points.end());
            b2ChainShape chain;
            const auto count = static_cast<int32>(points.size());
            if (loop)
                chain.CreateLoop(points.data(), count);
            else
            {
                // Ghosts extend the end edges straight on. Example: the points (0,0), (1,0) give
                // the ghost before at (-1,0).
                const b2Vec2 before = points[0] + (points[0] - points[1]);
                const b2Vec2 after = points[count - 1] + (points[count - 1] - points[count - 2]);
                chain.CreateChain(points.data(), count, before, after);
            }
            chain.m_radius = ChainRadius;
            const b2FixtureDef def = StaticFixtureDef(&chain, ChainUserData);
            body->CreateFixture(&def);
        }
    }

    void LevelStaticPhysics::AddOneWay(b2Body* body, const std::vector<b2Vec2>& points, int32_t record)
    {
        const LevelPhysicsWorld* world = m_Runtime->GetPhysicsWorld();
        // With the default scale, OneWayDepth of 8 world units becomes 0.5 physics units.
        const b2Vec2 depth(0.0f, OneWayDepth * world->GetWorldToPhysicsScale());
        // Each pair of neighbouring points is its own segment, so n points give at most n-1
        // fixtures, and fewer than two points give none.
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
        {
            const b2Vec2 a = points[i];
            const b2Vec2 b = points[i + 1];
            // Example: a=(0,0), b=(2,0) and a depth of 0.5 give (2,0), (0,0), (0,-0.5), (2,-0.5),
            // a band hanging straight down from the segment.
            const b2Vec2 band[4] = {b, a, a - depth, b - depth};
            if (!IsUsablePolygon(band, 4))
            {
                Warn("shape " + std::to_string(record) + ": one-way segment " + std::to_string(i) +
                     " is vertical or has no length; skipped");
                continue;
            }
            b2PolygonShape polygon;
            polygon.Set(band, 4);
            const b2FixtureDef def = StaticFixtureDef(&polygon, OneWayUserData);
            b2Fixture* fixture = body->CreateFixture(&def);
            m_Segments.emplace(fixture, std::make_unique<OneWayPlatformSegment>(fixture, a, b));
        }
    }

    InstanceEntity* LevelStaticPhysics::GetBodyEntity(const Entity* entity) const
    {
        // The entity's own id is looked up among the level's body ids. A null entity, a null id or
        // an id that is no body id gives null.
        if (!entity || entity->GetId().IsNull())
            return nullptr;
        const auto found = m_Bodies.find(entity->GetId().GetValue());
        return found != m_Bodies.end() ? found->second.entity : nullptr;
    }

    OneWayPlatformSegment* LevelStaticPhysics::FindSegment(const b2Fixture* fixture) const
    {
        const auto found = m_Segments.find(fixture);
        return found != m_Segments.end() ? found->second.get() : nullptr;
    }

    bool LevelStaticPhysics::IsOneWayFixture(const b2Fixture* fixture) const { return FindSegment(fixture) != nullptr; }
    const OneWayPlatformSegment* LevelStaticPhysics::GetSegment(const b2Fixture* fixture) const
    {
        return FindSegment(fixture);
    }

    void LevelStaticPhysics::OnBeginContact(PhysicsContact* contact)
    {
        // Chain fixtures have no segment, so only contacts on one-way fixtures go further.
        if (OneWayPlatformSegment* segment = FindSegment(contact->GetFixture()))
            segment->BeginContact(contact);
    }

    void LevelStaticPhysics::OnEndContact(PhysicsContact* contact)
    {
        if (OneWayPlatformSegment* segment = FindSegment(contact->GetFixture()))
            segment->EndContact(contact);
    }

    void LevelStaticPhysics::OnPreSolve(PhysicsContact* contact)
    {
        if (OneWayPlatformSegment* segment = FindSegment(contact->GetFixture()))
            segment->PreSolve(contact);
    }
}
