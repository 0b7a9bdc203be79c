#pragma once

namespace App
{
    class InstanceEntity;

    // A component of an object that hurts killable enemies from above and is
    // hurt by them from elsewhere.
    class IKillableEnemyAffector
    {
    public:
        virtual ~IKillableEnemyAffector() = default;
        // After every stomp on the enemy, whether or not it did damage.
        virtual void OnEnemyHit(InstanceEntity* /*enemy*/) {}
        // After a lower contact, while the enemy is not invulnerable.
        virtual void OnHurtByEnemy(InstanceEntity* /*enemy*/) {}
    };
}
