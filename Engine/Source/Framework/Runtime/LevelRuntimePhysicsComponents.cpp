// Factories of the physics objects: bodies of instances, joint wrappers and
// the level's static collision shapes.
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Physics/Joints.h"
#include "Framework/Physics/LevelStaticPhysics.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    // detector goes to the constructor. The component joins the instance's list when one is given,
    // and always joins the level's list.
    PhysicsComponent* LevelRuntime::CreatePhysicsComponent(InstanceEntity* instance, bool detector)
    {
        CreationScope scope(this);
        auto* component = new PhysicsComponent(this, instance, detector);
        if (instance)
            instance->AddComponent(component);
        AddComponent(component);
        return component;
    }

    // Takes an existing Box2D body through a separate constructor, filed the same way.
    PhysicsComponent* LevelRuntime::CreatePhysicsComponentForBody(InstanceEntity* instance, b2Body* body)
    {
        CreationScope scope(this);
        auto* component = new PhysicsComponent(this, instance, body);
        if (instance)
            instance->AddComponent(component);
        AddComponent(component);
        return component;
    }

    // Joint wrappers get no CreationScope and join no component list; a null joint gives null.
    PrismaticJoint* LevelRuntime::CreatePrismaticJoint(b2Joint* joint)
    {
        return joint ? new PrismaticJoint(this, joint) : nullptr;
    }

    RevoluteJoint* LevelRuntime::CreateRevoluteJoint(b2Joint* joint)
    {
        return joint ? new RevoluteJoint(this, joint) : nullptr;
    }

    WeldJoint* LevelRuntime::CreateWeldJoint(b2Joint* joint) { return joint ? new WeldJoint(this, joint) : nullptr; }

    // Only the first static physics read becomes m_StaticPhysics; later reads are returned but not
    // stored.
    LevelStaticPhysics* LevelRuntime::ReadLevelStaticPhysics(ZUtil::BinaryReader& reader)
    {
        CreationScope scope(this);
        auto* statics = new LevelStaticPhysics(this, reader);
        if (!m_StaticPhysics)
            m_StaticPhysics = statics;
        return statics;
    }
}
