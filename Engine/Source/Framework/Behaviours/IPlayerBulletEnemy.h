#pragma once

namespace App
{
    class InstanceEntity;

    // An enemy that the player's bullets can hit.
    class IPlayerBulletEnemy
    {
    public:
        virtual ~IPlayerBulletEnemy() = default;
        virtual void OnPlayerBulletHit(InstanceEntity* bullet) = 0;
    };
}
