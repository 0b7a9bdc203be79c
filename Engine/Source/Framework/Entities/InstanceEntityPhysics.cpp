/*
 * Fills the physics slot with a component the level runtime wraps around an existing body.
 */
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    PhysicsComponent* InstanceEntity::CreatePhysicsComponent(b2Body* body)
    {
        m_Physics = m_Runtime->CreatePhysicsComponentForBody(this, body);
        return m_Physics;
    }
}
