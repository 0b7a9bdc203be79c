#pragma once
#include "Framework/Runtime/MemObject.h"

#include <box2d/b2_math.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class b2Body;
class b2Fixture;

namespace ZUtil
{
    class BinaryReader;
}

namespace App
{
    class ClassEntity;
    class Entity;
    class InstanceEntity;
    class LevelRuntime;
    class OneWayPlatformSegment;
    class PhysicsContact;

    // The level's ground and walls: the static collision shapes of the level
    // file, turned into fixtures of static bodies. Shapes of one body id share
    // one body and one instance entity, so that contacts with the level reach
    // behaviours like contacts with any object. Chains hold from both sides;
    // one-way platforms let objects through from below (OneWayPlatformSegment).
    //
    // Data Box2D would turn into phantom shapes or crash on (chains of fewer
    // than two points, loops of fewer than three, vertical or zero-length
    // one-way segments) is skipped with a warning.
    class LevelStaticPhysics : public MemObject
    {
    public:
        // Fixture user data of the two kinds of shape.
        static constexpr uintptr_t ChainUserData = 1;
        static constexpr uintptr_t OneWayUserData = 2;
        // World units of the band below a one-way segment.
        static constexpr float OneWayDepth = 8.0f;

        // Reads the block (signature, count, records) and builds everything.
        // Throws InvalidDataException for a wrong signature or a count out of
        // range, and the reader's exceptions for a short block.
        LevelStaticPhysics(LevelRuntime* runtime, ZUtil::BinaryReader& reader);
        ~LevelStaticPhysics() override;

        // The body entity whose body id is the entity's id; null when none.
        InstanceEntity* GetBodyEntity(const Entity* entity) const;
        bool IsOneWayFixture(const b2Fixture* fixture) const;
        // Null for a fixture that is not a one-way segment.
        const OneWayPlatformSegment* GetSegment(const b2Fixture* fixture) const;
        std::size_t GetBodyCount() const { return m_Bodies.size(); }

        void OnBeginContact(PhysicsContact* contact);
        void OnEndContact(PhysicsContact* contact);
        void OnPreSolve(PhysicsContact* contact);

    private:
        struct BodyEntry
        {
            InstanceEntity* entity;
            b2Body* body;
        };

        b2Body* BodyFor(uint64_t id);
        void AddChain(b2Body* body, std::vector<b2Vec2> points, bool loop, int32_t record);
        void AddOneWay(b2Body* body, const std::vector<b2Vec2>& points, int32_t record);
        OneWayPlatformSegment* FindSegment(const b2Fixture* fixture) const;

        LevelRuntime* m_Runtime;
        ClassEntity* m_DefaultClass;
        std::map<uint64_t, BodyEntry> m_Bodies;
        std::map<const b2Fixture*, std::unique_ptr<OneWayPlatformSegment>> m_Segments;
    };
}
