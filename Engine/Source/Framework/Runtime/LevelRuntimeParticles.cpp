// The level's particle effects.
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Particles/ParticleEffectComponent.h"
#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    // Filed like the other components: with the owner when there is one, then with the level, and
    // deferred calls are held until both are done.
    ParticleEffectComponent* LevelRuntime::CreateParticleEffectComponent(InstanceEntity* owner)
    {
        CreationScope scope(this);
        auto* component = new ParticleEffectComponent(this, owner);
        if (owner)
            owner->AddComponent(component);
        AddComponent(component);
        return component;
    }
}
