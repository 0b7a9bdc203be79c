#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Behaviours/IPlayerBulletEnemy.h"
#include "Framework/SaveState/StateSaveable.h"

#include <cstdint>

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class IKillableEnemyAffector;
    class InstanceEntity;
    class LevelRuntime;
    class PhysicsContact;

    // An enemy with hit points ("KillableEnemyBehaviour", on objects): an
    // affector (an object of an "affectors" class with an
    // IKillableEnemyAffector component) touching it from above its vulnerable
    // line hurts it, one touching it lower down is hurt by it; after a hit it
    // is invulnerable for "onHitInvulnerableTime" seconds of physics time; at
    // no hit points it dies. Every sub-step of a lasting contact queues one
    // action after the sub-step. Saves its hit points and timer.
    class KillableEnemyBehaviour : public BehaviourComponent<InstanceEntity>,
                                   public IPlayerBulletEnemy,
                                   public StateSaveable
    {
    public:
        static constexpr int32_t SaveOrder = 0;
        static constexpr int32_t HitOrder = -1;

        KillableEnemyBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        void DamageEnemy(IKillableEnemyAffector* affector);
        void HurtAffector(IKillableEnemyAffector* affector);
        void OnPlayerBulletHit(InstanceEntity* bullet) override;

        int32_t GetHitPoints() const { return m_HitPoints; }
        float GetTimeSinceHit() const { return m_TimeSinceHit; }
        float GetInvulnerableTime() const { return m_OnHitInvulnerableTime; }
        bool IsInvulnerable() const { return m_TimeSinceHit < m_OnHitInvulnerableTime; }
        // World y of the line above which a contact is a stomp; needs the
        // owner's physics component.
        float GetVulnerableLine() const;

        void SaveState(SaveStateWriter& writer, uint32_t mask) override;
        void RestoreState(SaveStateReader& reader, uint32_t mask) override;

    private:
        void Activate();
        void OnAffectorContact(PhysicsContact* contact);

        LevelRuntime* m_Level;
        bool m_PhysicsIgnoreAffectors = false;
        float m_VulnerableSize = 0.0f;
        float m_OnHitInvulnerableTime = 0.0f;
        int32_t m_HitPoints = 1;
        float m_TimeSinceHit = 0.0f;
        bool m_SuicideOnKill = false;
    };
}
