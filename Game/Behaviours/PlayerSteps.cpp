/*
 * Drives a player character through each frame and physics sub-step. Update advances the sound
 * timers and checks for restart or exit. OnPreStep gathers ground, carrying, input, velocity and
 * the latched direction into a PlayerMoveState, lets DecidePlayerMove choose the move, applies it,
 * then handles grabbing or throwing and the carry box. OnPostStep picks the animation, and
 * OnPostSolve checks crushing and turns the latched direction round at walls. m_LatchedDirection
 * is the state carried from one sub-step to the next.
 */
#include "Game/Behaviours/IPlayerInput.h"
#include "Game/Behaviours/LevelRestrictions.h"
#include "Game/Behaviours/Player.h"
#include "Game/Behaviours/PlayerMove.h"

#include "Framework/Physics/PhysicsContact.h"

#include <cmath>

namespace App
{
    void Player::Update(const ZUtil::TimeStep& step)
    {
        // Each timer counts seconds since its sound last played and is reset to zero when that
        // sound plays, so the interval tests below space the sounds out.
        const float delta = step.GetDelta();
        m_JumpSoundTimer += delta;
        m_LandSoundTimer += delta;
        m_StepSoundTimer += delta;
        RestartOrExit(step);
    }

    void Player::OnPreStep(const ZUtil::TimeStep&)
    {
        if (GetOwner()->IsEffectivelyPaused(true) || !HasBody())
            return;

        const RestrictionFlags* flags = m_Restrictions ? &m_Restrictions->GetFlags() : nullptr;
        PlayerMoveState state;
        // Under "noFall" the character counts as grounded anywhere, so jumping and turning work at
        // any height.
        state.onGround = IsOnGround() || (flags && flags->noFall);
        state.carrying = IsCarrying();
        if (m_Input)
        {
            m_Input->SetOnGround(state.onGround);
            m_Input->SetCarrying(state.carrying);
        }
        state.velocity = GetBodyVelocity();
        state.direction = m_Input ? m_Input->GetHorizontalDirection() : 0;
        // Short-circuited, so while in the air the input is never asked about the jump.
        state.jumpHeld = state.onGround && m_Input && m_Input->IsJumpHeld();
        state.latchedDirection = m_LatchedDirection;
        state.jumpVelocity = state.carrying ? m_CarryingJumpVelocity : m_JumpVelocity;

        const PlayerMove move = DecidePlayerMove(state, flags);
        ApplyMove(move);
        GrabOrThrow(move.velocity, move.onGround);
        ShapeCarryBox();
    }

    void Player::ApplyMove(const PlayerMove& move)
    {
        const bool noFall = m_Restrictions && m_Restrictions->IsNoFall();
        // Stored before anything else, so the next sub-step starts from the decided direction even
        // when Die is called below.
        m_LatchedDirection = move.latchedDirection;
        if (move.diesJumping)
            Die();
        // Under "noFall" no jump sound plays at all; otherwise it plays at most once per
        // JumpSoundInterval seconds.
        if (move.jumped && m_JumpSoundTimer > JumpSoundInterval && !noFall)
        {
            PlayOwnSound("jump");
            m_JumpSoundTimer = 0.0f;
        }
        // Exactly +1 or -1, whatever the scale was: turning happens only on
        // the ground.
        if (move.turns)
            GetOwner()->SetScaleX(static_cast<float>(move.direction));
        if (move.diesMoving)
            Die();
        if (move.setsGravityScale)
            SetBodyGravityScale(move.gravityScale);
        SetBodyVelocity(move.velocity);
    }

    void Player::OnPostStep(const ZUtil::TimeStep&)
    {
        if (!HasBody() || !HasSprite())
            return;
        // A grab or throw plays to its end before anything replaces it.
        if (!IsGrabOrThrowPlaying())
            ChooseAnimation(GetBodyVelocity());
        FallOrLeaveRight();
    }

    void Player::ChooseAnimation(const b2Vec2& velocity)
    {
        if (HasLanded() && m_LandSoundTimer > LandSoundInterval)
        {
            PlayOwnSound("land");
            m_LandSoundTimer = 0.0f;
        }
        // The jump animation is the default, and it stays until the character has been on the
        // ground for longer than SettleTime, so brief ground contacts keep it.
        AnimationInstance* shown = m_Jump;
        if (IsOnGround() && GetTimeInGroundState() > SettleTime)
        {
            if (std::fabs(velocity.x) > RunSpeed)
            {
                shown = IsCarrying() ? m_RunHold : m_Run;
                if (m_StepSoundTimer > StepSoundInterval)
                {
                    PlayOwnSound("step");
                    m_StepSoundTimer = 0.0f;
                }
            }
            else
                shown = IsCarrying() ? m_IdleHold : m_Idle;
        }
        ShowAnimation(shown);
    }

    void Player::OnPostSolve(PhysicsContact* contact)
    {
        CheckCrush(contact);
        if (contact->GetFixture() == m_CarryBox)
            OnCarryBoxPostSolve(contact);
        // Under "noStopping" walls turn the latched direction round: a
        // character walking left turns at something on its left, and one
        // walking right at something on its right.
        if (!m_Restrictions || !m_Restrictions->IsNoStopping())
            return;
        b2Vec2 normal = contact->GetNormal();
        normal.Normalize();
        // After normalising, |x| >= 0.5 means the normal is within 60 degrees of horizontal. For
        // example, a latched -1 with normal (-1, 0) flips to +1. The second test then sees +1, but
        // normal.x is -1, so it cannot flip the direction back.
        if (m_LatchedDirection < 0 && normal.x <= -0.5f)
            m_LatchedDirection = -m_LatchedDirection;
        if (m_LatchedDirection > 0 && normal.x >= 0.5f)
            m_LatchedDirection = -m_LatchedDirection;
    }
}
