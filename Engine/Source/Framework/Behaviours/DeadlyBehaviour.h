#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"

#include <cstdint>

namespace App
{
    class IKillable;
    class InstanceEntity;
    class LevelRuntime;
    class PhysicsContact;

    // Deadly to objects of its kill classes ("DeadlyBehaviour", on objects):
    // their contacts are cancelled for their first step and, after the
    // sub-step, the victim's first IKillable component is told who killed it;
    // the deadly object may die with its victim ("suicideOnKill"). With
    // "collideOthers" false every other contact is cancelled for its first
    // step too.
    class DeadlyBehaviour : public BehaviourComponent<InstanceEntity>
    {
    public:
        static constexpr int32_t KillOrder = -1;

        DeadlyBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        void Kill(IKillable* victim);
        bool IsSuicideOnKill() const { return m_SuicideOnKill; }

    private:
        void Activate();
        void OnKillContact(PhysicsContact* contact);

        LevelRuntime* m_Level;
        bool m_SuicideOnKill = false;
    };
}
