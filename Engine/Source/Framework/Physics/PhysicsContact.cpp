/*
 * Answers each query either from a CustomContact, which takes precedence when set, or from a Box2D
 * contact with an optional PostSolve impulse. Points and normals from Box2D come in physics units
 * and are scaled to world units through the world; custom points are stored in world units and are
 * scaled the other way for GetPhysicsPoint. The world manifold is computed once, on first use, and
 * cached in the wrapper. m_SideA picks which fixture, entity and body count as this side, and it
 * flips the Box2D normal. Changes reach only a Box2D contact, through CanModify.
 */
#include "Framework/Physics/PhysicsContact.h"
#include "Framework/Physics/ContactFlags.h"
#include "Framework/Physics/CustomContact.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "ZLog/Log.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world_callbacks.h>

namespace App
{
    namespace
    {
        // The entity is read from the user data of the fixture's body, not from the fixture's own
        // user data; a null fixture gives null.
        InstanceEntity* EntityOf(const b2Fixture* fixture)
        {
            // 2.4.1 has no const GetUserData.
            return fixture ? reinterpret_cast<InstanceEntity*>(const_cast<b2Fixture*>(fixture)->GetBody()->GetUserData().pointer) : nullptr;
        }

        // A manifold holds at most two points, so 0 and 1 are the only slots.
        bool ValidIndex(int32_t index) { return index >= 0 && index < 2; }
    }

    // Both entities are read once here, so later GetEntity calls never touch Box2D user data.
    PhysicsContact::PhysicsContact(LevelPhysicsWorld* world, b2Contact* contact, const b2ContactImpulse* impulse)
        : m_World(world), m_Contact(contact), m_Impulse(impulse),
          m_EntityA(EntityOf(contact->GetFixtureA())), m_EntityB(EntityOf(contact->GetFixtureB()))
    {
    }

    // m_Contact stays null on this path, which is why every accessor tests m_Custom before
    // touching m_Contact.
    PhysicsContact::PhysicsContact(LevelPhysicsWorld* world, CustomContact* custom)
        : m_World(world), m_Custom(custom), m_EntityA(EntityOf(custom->fixtureA)), m_EntityB(EntityOf(custom->fixtureB))
    {
    }

    b2Fixture* PhysicsContact::Fixture(bool sideA) const
    {
        if (m_Custom)
            return sideA ? m_Custom->fixtureA : m_Custom->fixtureB;
        return sideA ? m_Contact->GetFixtureA() : m_Contact->GetFixtureB();
    }

    int32_t PhysicsContact::ChildIndex(bool sideA) const
    {
        if (m_Custom)
            return sideA ? m_Custom->childIndexA : m_Custom->childIndexB;
        return sideA ? m_Contact->GetChildIndexA() : m_Contact->GetChildIndexB();
    }

    b2Body* PhysicsContact::GetBody() const { return GetFixture()->GetBody(); }
    b2Body* PhysicsContact::GetOtherBody() const { return GetOtherFixture()->GetBody(); }

    const b2WorldManifold& PhysicsContact::WorldManifold()
    {
        // The manifold is worked out from the bodies' current transforms; caching it is sound
        // because the wrapper lives only for one dispatch.
        if (!m_ManifoldValid)
        {
            m_Contact->GetWorldManifold(&m_WorldManifold);
            m_ManifoldValid = true;
        }
        return m_WorldManifold;
    }

    int32_t PhysicsContact::GetPointCount()
    {
        return m_Custom ? m_Custom->pointCount : m_Contact->GetManifold()->pointCount;
    }

    b2Vec2 PhysicsContact::GetPoint(int32_t index)
    {
        if (!ValidIndex(index))
            return b2Vec2_zero;
        if (m_Custom)
            return m_Custom->points[index];
        // With a physics-to-world scale of 50, say, a manifold point at (0.2, 0.1) is returned as
        // (10, 5).
        return m_World->GetPhysicsToWorldScale() * WorldManifold().points[index];
    }

    b2Vec2 PhysicsContact::GetPhysicsPoint(int32_t index)
    {
        if (!ValidIndex(index))
            return b2Vec2_zero;
        // Custom points are held in world units, so they are converted down here, unlike GetPoint.
        if (m_Custom)
            return m_World->GetWorldToPhysicsScale() * m_Custom->points[index];
        return WorldManifold().points[index];
    }

    b2Vec2 PhysicsContact::GetMidPoint()
    {
        // With two points the mid point is their average: (0,0) and (4,2) give (2,1); otherwise
        // the first point stands for the contact.
        if (GetPointCount() == 2)
            return 0.5f * (GetPoint(0) + GetPoint(1));
        return GetPoint(0);
    }

    b2Vec2 PhysicsContact::GetNormal()
    {
        if (m_Custom)
            return m_Custom->normal;
        const b2Vec2 normal = WorldManifold().normal;
        // Box2D's world normal points from fixture A to fixture B; for side B it is negated so it
        // points from this side to the other.
        return m_SideA ? normal : -normal;
    }

    int32_t PhysicsContact::GetImpulseCount()
    {
        // The count comes from the custom record, else from the PostSolve impulse when there is
        // one, else from the manifold, whose points carry the impulses stored at the last solve.
        if (m_Custom)
            return m_Custom->impulseCount;
        if (m_Impulse)
            return m_Impulse->count;
        return GetPointCount();
    }

    float PhysicsContact::GetNormalImpulse(int32_t index)
    {
        // Three bounds: below zero, past the current count, and past the two-slot arrays.
        if (index < 0 || index >= GetImpulseCount() || index >= 2)
            return 0.0f;
        if (m_Custom)
            return m_Custom->normalImpulses[index];
        if (m_Impulse)
            return m_Impulse->normalImpulses[index];
        return m_Contact->GetManifold()->points[index].normalImpulse;
    }

    float PhysicsContact::GetTangentImpulse(int32_t index)
    {
        if (index < 0 || index >= GetImpulseCount() || index >= 2)
            return 0.0f;
        if (m_Custom)
            return m_Custom->tangentImpulses[index];
        if (m_Impulse)
            return m_Impulse->tangentImpulses[index];
        return m_Contact->GetManifold()->points[index].tangentImpulse;
    }

    float PhysicsContact::GetFriction() const { return m_Custom ? m_Custom->friction : m_Contact->GetFriction(); }
    float PhysicsContact::GetRestitution() const { return m_Custom ? m_Custom->restitution : m_Contact->GetRestitution(); }
    bool PhysicsContact::IsEnabled() const { return m_Custom ? m_Custom->enabled : m_Contact->IsEnabled(); }
    bool PhysicsContact::IsTouching() const { return m_Custom ? m_Custom->touching : m_Contact->IsTouching(); }

    bool PhysicsContact::IsImmovable() const
    {
        // On a custom contact CanModify logs the error lines, so even reading the flag there logs
        // and gives false.
        return CanModify() && ContactFlags::Test(*m_Contact, ContactFlags::Immovable(m_SideA));
    }

    bool PhysicsContact::IsOtherImmovable() const
    {
        return CanModify() && ContactFlags::Test(*m_Contact, ContactFlags::Immovable(!m_SideA));
    }

    b2Vec2 PhysicsContact::BodyVelocity(bool sideA) const
    {
        // The body's linear velocity is in physics units and is scaled to world units here.
        return m_World->GetPhysicsToWorldScale() * Fixture(sideA)->GetBody()->GetLinearVelocity();
    }

    b2Vec2 PhysicsContact::BodyVelocityAt(bool sideA, int32_t index)
    {
        // The point stays in physics units because Box2D's velocity-at-point works in its own
        // units; only the result is scaled.
        const b2Vec2 point = GetPhysicsPoint(index);
        return m_World->GetPhysicsToWorldScale() * Fixture(sideA)->GetBody()->GetLinearVelocityFromWorldPoint(point);
    }

    // A positive value means this side moves toward the other: velocity (0,-5) along normal (0,-1)
    // gives 5.
    float PhysicsContact::GetNormalVelocity() { return b2Dot(BodyVelocity(m_SideA), GetNormal()); }
    float PhysicsContact::GetOtherNormalVelocity() { return b2Dot(BodyVelocity(!m_SideA), GetNormal()); }
    float PhysicsContact::GetNormalVelocityAt(int32_t index) { return b2Dot(BodyVelocityAt(m_SideA, index), GetNormal()); }
    float PhysicsContact::GetOtherNormalVelocityAt(int32_t index) { return b2Dot(BodyVelocityAt(!m_SideA, index), GetNormal()); }

    float PhysicsContact::GetRelativeNormalVelocity()
    {
        // This side's velocity minus the other's, along the normal; positive means closing. For
        // example, this (0,-3), other (0,2) and normal (0,-1) give 5.
        return b2Dot(BodyVelocity(m_SideA) - BodyVelocity(!m_SideA), GetNormal());
    }

    float PhysicsContact::GetRelativeNormalVelocityAt(int32_t index)
    {
        return b2Dot(BodyVelocityAt(m_SideA, index) - BodyVelocityAt(!m_SideA, index), GetNormal());
    }

    bool PhysicsContact::CanModify() const
    {
        if (!m_Custom)
            return true;
        // Two error lines are written: the first in assertion form, the second giving the reason.
        ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "Assertion Failed: ", "false");
        ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "", "Modifying custom contacts is not supported.");
        return false;
    }

    void PhysicsContact::SetEnabled(bool enabled)
    {
        // Box2D re-enables a contact at each step, so disabling lasts only for the current step.
        if (CanModify())
            m_Contact->SetEnabled(enabled);
    }

    void PhysicsContact::SetFriction(float friction)
    {
        if (CanModify())
            m_Contact->SetFriction(friction);
    }

    void PhysicsContact::ResetFriction()
    {
        // Box2D restores the friction mixed from the two fixtures.
        if (CanModify())
            m_Contact->ResetFriction();
    }

    void PhysicsContact::SetRestitution(float restitution)
    {
        if (CanModify())
            m_Contact->SetRestitution(restitution);
    }

    void PhysicsContact::ResetRestitution()
    {
        if (CanModify())
            m_Contact->ResetRestitution();
    }

    void PhysicsContact::SetImmovable(bool immovable)
    {
        // The flag is kept on the b2Contact through ContactFlags, keyed by this side, so side B's
        // callbacks read what side A set.
        if (CanModify())
            ContactFlags::Set(*m_Contact, ContactFlags::Immovable(m_SideA), immovable);
    }

    void PhysicsContact::SetOtherImmovable(bool immovable)
    {
        if (CanModify())
            ContactFlags::Set(*m_Contact, ContactFlags::Immovable(!m_SideA), immovable);
    }
}
