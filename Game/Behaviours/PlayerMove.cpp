/*
 * Decides a character's move for one sub-step from a snapshot of its state and the level's
 * restriction flags, returning a PlayerMove for the caller to apply. Direction latching, take-off,
 * the restriction deaths, horizontal speed and hovering are settled in that order, each working on
 * the results of the one before.
 */
#include "Game/Behaviours/PlayerMove.h"

#include "Game/Behaviours/LevelRestrictions.h"

namespace App
{
    PlayerMove DecidePlayerMove(const PlayerMoveState& state, const RestrictionFlags* restrictions)
    {
        // With no restrictions a default-constructed set stands in, so nothing below tests for
        // null.
        const RestrictionFlags none;
        const RestrictionFlags& flags = restrictions ? *restrictions : none;

        PlayerMove move;
        move.velocity = state.velocity;
        move.onGround = state.onGround;
        move.latchedDirection = state.latchedDirection;

        int32_t dir = state.direction;
        // A latched direction overrides whatever the input asks for, including no direction at
        // all.
        if (move.latchedDirection != 0)
            dir = move.latchedDirection;
        // The first direction walked under "noStopping" is kept for good;
        // only walls turn it round (the Player's post-solve).
        if (flags.noStopping && dir != 0)
            move.latchedDirection = dir;
        move.direction = dir;

        const bool carrying = state.carrying;
        if (move.onGround)
        {
            if (state.jumpHeld)
            {
                // Only flags the death; the jump still goes ahead in the returned move.
                move.diesJumping = flags.noJump || (flags.noJumpWhileCarrying && carrying) ||
                                   (flags.noJumpUnlessCarrying && !carrying);
                move.velocity.y = state.jumpVelocity.y;
                move.jumped = true;
                // The take-off sub-step already counts as in the air.
                move.onGround = false;
            }
            if (dir != 0)
                move.turns = true;
        }

        const bool left = dir < 0;
        const bool right = dir > 0;
        const bool ground = move.onGround;
        // This reads the ground state after take-off, so a jumping sub-step is judged by the air
        // rules.
        move.diesMoving = (flags.noWalkLeft && ground && left) || (flags.noWalkRight && ground && right) ||
                          (flags.noJumpLeft && !ground && left) || (flags.noJumpRight && !ground && right) ||
                          (flags.noWalkLeftWhileCarrying && ground && carrying && left) ||
                          (flags.noWalkRightWhileCarrying && ground && carrying && right) ||
                          (flags.noJumpLeftWhileCarrying && !ground && carrying && left) ||
                          (flags.noJumpRightWhileCarrying && !ground && carrying && right);

        // The jump's horizontal part is also the walking speed. With direction -1 and
        // jumpVelocity.x 6 this gives -6, and with no direction it gives 0.
        move.velocity.x = static_cast<float>(dir) * state.jumpVelocity.x;

        if (flags.noFall)
        {
            // Hover instead of falling: downward speed is cancelled and
            // gravity only acts while rising.
            move.setsGravityScale = true;
            if (move.velocity.y < 0.0f)
            {
                move.velocity.y = 0.0f;
                move.gravityScale = 0.0f;
            }
            else
                move.gravityScale = move.velocity.y > 0.0f ? 1.0f : 0.0f;
        }
        return move;
    }
}
