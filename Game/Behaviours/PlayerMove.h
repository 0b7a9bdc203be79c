#pragma once
#include <box2d/b2_math.h>

#include <cstdint>

namespace App
{
    struct RestrictionFlags;

    // What a player character knows at the start of a physics sub-step.
    struct PlayerMoveState
    {
        // The ground tracker's answer (forced true under "noFall").
        bool onGround = false;
        bool carrying = false;
        // The input's direction: -1, 0 or +1.
        int32_t direction = 0;
        // Asked of the input only while on the ground.
        bool jumpHeld = false;
        // Kept under "noStopping"; 0 until the first direction is walked.
        int32_t latchedDirection = 0;
        // The body's velocity, world units per second.
        b2Vec2 velocity{0.0f, 0.0f};
        // The launch of a jump in the hands' present state; its x is the
        // walking speed.
        b2Vec2 jumpVelocity{0.0f, 0.0f};
    };

    // What the sub-step does with it. The caller applies it in this order:
    // death by jumping, the jump sound, facing, death by moving, the gravity
    // scale, the velocity.
    struct PlayerMove
    {
        b2Vec2 velocity{0.0f, 0.0f};
        int32_t direction = 0;
        int32_t latchedDirection = 0;
        // A jump starts in this sub-step; onGround is false from then on.
        bool jumped = false;
        bool onGround = false;
        // On the ground with a direction: the character turns to it.
        bool turns = false;
        // A restriction forbids the jump, or the move after it.
        bool diesJumping = false;
        bool diesMoving = false;
        // Under "noFall": the gravity scale to set.
        bool setsGravityScale = false;
        float gravityScale = 1.0f;
    };

    // One sub-step's movement of a player character: walking speed set
    // outright (no acceleration, releasing stops at once, in the air too),
    // jumping from the ground, turning only on the ground, the restriction
    // tests (none when restrictions is null) and hovering under "noFall".
    PlayerMove DecidePlayerMove(const PlayerMoveState& state, const RestrictionFlags* restrictions);
}
