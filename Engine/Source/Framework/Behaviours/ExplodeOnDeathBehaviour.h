#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"

namespace App
{
    class InstanceEntity;
    class LevelRuntime;

    // Shows an effect where its object dies on screen
    // ("ExplodeOnDeathBehaviour", on objects): the effect object (the level's
    // first of the "effect" class, else a new one; hidden until used) is
    // moved onto the object, drawn just above it and shown, and bursts its
    // particles or plays its sprite's animation once.
    class ExplodeOnDeathBehaviour : public BehaviourComponent<InstanceEntity>
    {
    public:
        ExplodeOnDeathBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        InstanceEntity* GetEffect() const { return m_Effect; }

    private:
        void Activate();
        void OnOwnerKilled();

        LevelRuntime* m_Level;
        InstanceEntity* m_Effect = nullptr;
    };
}
