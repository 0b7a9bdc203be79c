#include "Framework/Physics/Joints.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    // dynamic_cast works because b2Joint is polymorphic. It yields null for a joint of another
    // kind and for a null joint.
    template <class T>
    Joint<T>::Joint(LevelRuntime* runtime, b2Joint* joint)
        : MemObject(runtime), m_Runtime(runtime), m_Joint(dynamic_cast<T*>(joint))
    {
    }

    template <class T>
    float Joint<T>::Scale() const
    {
        const LevelPhysicsWorld* world = m_Runtime ? m_Runtime->GetPhysicsWorld() : nullptr;
        // Without a runtime or world, the scale falls back to 16.
        return world ? world->GetPhysicsToWorldScale() : 16.0f;
    }

    // These explicit instantiations are the ones the header's extern declarations point to.
    template class Joint<b2PrismaticJoint>;
    template class Joint<b2RevoluteJoint>;
    template class Joint<b2WeldJoint>;
}
