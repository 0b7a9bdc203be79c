#pragma once
#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <cstdint>

class b2Body;
class b2Contact;
class b2Fixture;
struct b2ContactImpulse;

namespace App
{
    struct CustomContact;
    class InstanceEntity;
    class LevelPhysicsWorld;

    // One contact as the callbacks of one side see it: accessors in world
    // units, and switches that change how Box2D resolves the contact. Built on
    // the stack for one dispatch and valid only during it; the dispatcher
    // turns it from side A to side B, so a change made by A's callbacks is
    // visible to B's.
    class PhysicsContact
    {
    public:
        PhysicsContact(LevelPhysicsWorld* world, b2Contact* contact, const b2ContactImpulse* impulse = nullptr);
        PhysicsContact(LevelPhysicsWorld* world, CustomContact* custom);

        void SetSideA(bool sideA) { m_SideA = sideA; }
        bool IsSideA() const { return m_SideA; }
        b2Contact* GetContact() const { return m_Contact; }
        CustomContact* GetCustomContact() const { return m_Custom; }

        InstanceEntity* GetEntity() const { return m_SideA ? m_EntityA : m_EntityB; }
        // The entity of fixture A (sideA) or of fixture B, whatever side is
        // current.
        InstanceEntity* GetContactEntity(bool sideA) const { return sideA ? m_EntityA : m_EntityB; }
        InstanceEntity* GetOtherEntity() const { return m_SideA ? m_EntityB : m_EntityA; }
        b2Fixture* GetFixture() const { return Fixture(m_SideA); }
        b2Fixture* GetOtherFixture() const { return Fixture(!m_SideA); }
        b2Body* GetBody() const;
        b2Body* GetOtherBody() const;
        int32_t GetChildIndex() const { return ChildIndex(m_SideA); }
        int32_t GetOtherChildIndex() const { return ChildIndex(!m_SideA); }

        // Manifold points: 0 to 2; a point index outside 0 and 1 gives zero.
        int32_t GetPointCount();
        b2Vec2 GetPoint(int32_t index);
        b2Vec2 GetPhysicsPoint(int32_t index);
        b2Vec2 GetMidPoint();
        // From this side towards the other.
        b2Vec2 GetNormal();

        // In Box2D's units: during PostSolve the impulses just applied, else
        // those stored from the last solve; 0 for an index out of range.
        int32_t GetImpulseCount();
        float GetNormalImpulse(int32_t index);
        float GetTangentImpulse(int32_t index);

        float GetFriction() const;
        float GetRestitution() const;
        bool IsEnabled() const;
        bool IsTouching() const;
        bool IsImmovable() const;
        bool IsOtherImmovable() const;

        // Velocities in world units along GetNormal, read from the fixtures'
        // bodies (so a body without an entity is fine).
        float GetNormalVelocity();
        float GetOtherNormalVelocity();
        float GetNormalVelocityAt(int32_t index);
        float GetOtherNormalVelocityAt(int32_t index);
        float GetRelativeNormalVelocity();
        float GetRelativeNormalVelocityAt(int32_t index);

        // Switches of a Box2D contact; on a custom contact they log an error
        // and change nothing.
        void SetEnabled(bool enabled);
        void SetFriction(float friction);
        void ResetFriction();
        void SetRestitution(float restitution);
        void ResetRestitution();
        void SetImmovable(bool immovable);
        void SetOtherImmovable(bool immovable);

    private:
        b2Fixture* Fixture(bool sideA) const;
        int32_t ChildIndex(bool sideA) const;
        const b2WorldManifold& WorldManifold();
        // False, with the error lines, for a custom contact.
        bool CanModify() const;
        b2Vec2 BodyVelocity(bool sideA) const;
        b2Vec2 BodyVelocityAt(bool sideA, int32_t index);

        LevelPhysicsWorld* m_World;
        bool m_SideA = true;
        b2Contact* m_Contact = nullptr;
        CustomContact* m_Custom = nullptr;
        const b2ContactImpulse* m_Impulse = nullptr;
        bool m_ManifoldValid = false;
        b2WorldManifold m_WorldManifold;
        InstanceEntity* m_EntityA = nullptr;
        InstanceEntity* m_EntityB = nullptr;
    };
}
