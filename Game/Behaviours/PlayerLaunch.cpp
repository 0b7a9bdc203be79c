/*
 * Turns a wanted peak height and landing distance into a launch velocity, using the projectile
 * formulas under constant gravity.
 */
#include "Game/Behaviours/Player.h"

#include <cmath>

namespace App
{
    b2Vec2 Player::ComputeLaunchVelocity(float height, float width, float gravity, bool* usable)
    {
        if (usable)
            *usable = true;
        const float c = 0.0f - gravity * 2.0f * height;
        // Gravity pointing up: no height can be reached.
        if (c < 0.0f)
            return b2Vec2(0.0f, 0.0f);
        const float vy = std::sqrt(c);
        // Rising and falling each take vy / -gravity. With gravity -10 and height 5, c is 100, vy
        // 10 and the flight lasts 2, so width 8 gives vx 4.
        const float flightTime = ((0.0f - vy) / gravity) * 2.0f;
        const float vx = width / flightTime;
        if (!(flightTime > 0.0f) || !std::isfinite(flightTime) || !std::isfinite(vx) || !std::isfinite(vy))
        {
            if (usable)
                *usable = false;
            return b2Vec2(0.0f, 0.0f);
        }
        return b2Vec2(vx, vy);
    }
}
