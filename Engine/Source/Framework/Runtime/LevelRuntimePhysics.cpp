/*
 * Builds physics worlds inside a CreationScope. Only the first one becomes m_PhysicsWorld; later
 * ones are just returned.
 */
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    LevelPhysicsWorld* LevelRuntime::CreateLevelPhysicsWorld()
    {
        CreationScope scope(this);
        auto* world = new LevelPhysicsWorld(this);
        if (!m_PhysicsWorld)
            m_PhysicsWorld = world;
        return world;
    }
}
