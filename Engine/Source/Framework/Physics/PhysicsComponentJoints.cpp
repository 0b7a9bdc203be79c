// Joints between two physics components, body A being this one's, anchored
// at its centre of mass.
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Physics/Joints.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/LevelStaticPhysics.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Framework/Runtime/LevelRuntime.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

namespace App
{
    namespace
    {
        // Box2D returns null for a joint asked for while it steps; so does
        // this, without asking.
        bool CanJoin(const LevelPhysicsWorld* world, b2Body* a, const PhysicsComponent* other)
        {
            // Besides the existing checks, a component cannot be joined to its own body: when
            // other's body is this body, the answer is null.
            return world && a && other && other->GetBody() && other->GetBody() != a && !world->GetWorld()->IsLocked();
        }
    }

    PrismaticJoint* PhysicsComponent::CreatePrismaticJoint(PhysicsComponent* other, const b2Vec2& axis)
    {
        if (!CanJoin(m_World, m_Body, other))
            return nullptr;
        // Only an axis at least b2_epsilon long is normalised, so (3,4) becomes (0.6,0.8); a
        // shorter one, such as (0,0), is passed on as given.
        b2Vec2 unit = axis;
        if (unit.Length() >= b2_epsilon)
            unit.Normalize();
        b2PrismaticJointDef def;
        // Initialize stores the anchor and axis in each body's local frame from the bodies'
        // current transforms, so the joint keeps the pose the two bodies have at this moment.
        def.Initialize(m_Body, other->GetBody(), m_Body->GetWorldCenter(), unit);
        // The raw Box2D joint goes to the level runtime, which hands back the wrapper the caller
        // keeps.
        return m_LevelRuntime->CreatePrismaticJoint(m_World->GetWorld()->CreateJoint(&def));
    }

    RevoluteJoint* PhysicsComponent::CreateRevoluteJoint(PhysicsComponent* other)
    {
        if (!CanJoin(m_World, m_Body, other))
            return nullptr;
        b2RevoluteJointDef def;
        // Body B pivots about body A's centre of mass as it is now, not about either body's
        // origin.
        def.Initialize(m_Body, other->GetBody(), m_Body->GetWorldCenter());
        return m_LevelRuntime->CreateRevoluteJoint(m_World->GetWorld()->CreateJoint(&def));
    }

    RevoluteJoint* PhysicsComponent::CreateRevoluteJointToLevel()
    {
        // Each link from this entity to the level's static body (runtime, static physics, layer,
        // layout) can be missing; any missing one gives null.
        const InstanceEntity* entity = GetOwner();
        LevelStaticPhysics* statics = m_LevelRuntime ? m_LevelRuntime->GetStaticPhysics() : nullptr;
        const LevelLayerEntity* layer = entity ? entity->GetLayer() : nullptr;
        if (!statics || !layer || !layer->GetLayout())
            return nullptr;
        InstanceEntity* level = statics->GetBodyEntity(layer->GetLayout());
        // Going through CreateRevoluteJoint keeps every CanJoin check, so the level entity's
        // component must also have a body.
        return level ? CreateRevoluteJoint(level->GetPhysicsComponent()) : nullptr;
    }

    WeldJoint* PhysicsComponent::CreateWeldJoint(PhysicsComponent* other)
    {
        if (!CanJoin(m_World, m_Body, other))
            return nullptr;
        b2WeldJointDef def;
        // Initialize also records the current relative angle, so the weld holds the two bodies in
        // the pose they have when it is made.
        def.Initialize(m_Body, other->GetBody(), m_Body->GetWorldCenter());
        return m_LevelRuntime->CreateWeldJoint(m_World->GetWorld()->CreateJoint(&def));
    }
}
