#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/InstanceEntity.h"

namespace App
{
    // "AIBase": marks an object as part of an AI character's script. The
    // command objects (AITrigger) and layer switches (AICondition) derive
    // from it; placed on its own it does nothing.
    class AIBase : public BehaviourComponent<InstanceEntity>
    {
    public:
        AIBase(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
            : BehaviourComponent<InstanceEntity>(runtime, owner, data)
        {
        }
    };
}
