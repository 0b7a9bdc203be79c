// The Player's reach into the components of its object: its body, ground
// tracker, sprite and animations, and its sounds.
#include "Game/Behaviours/Player.h"

#include "Framework/Components/AnimationInstance.h"
#include "Framework/Components/SpriteComponent.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    bool Player::HasBody() const
    {
        const PhysicsComponent* physics = GetOwner()->GetPhysicsComponent();
        // Both the component and its body must exist. The velocity and gravity setters below reach
        // the component without checking for it.
        return physics && physics->GetBody();
    }

    b2Vec2 Player::GetBodyVelocity() const { return GetOwner()->GetPhysicsComponent()->GetLinearVelocity(); }
    void Player::SetBodyVelocity(const b2Vec2& velocity) { GetOwner()->GetPhysicsComponent()->SetLinearVelocity(velocity); }
    void Player::SetBodyGravityScale(float scale) { GetOwner()->GetPhysicsComponent()->SetGravityScale(scale); }

    void Player::AttachGroundTracker()
    {
        // Contacts with dynamic bodies count: the character stands on crates.
        m_GroundTracker.Attach(GetOwner(), false);
    }

    // All three read the tracker that AttachGroundTracker attached to the owner.
    bool Player::IsOnGround() const { return m_GroundTracker.IsOnGround(); }
    bool Player::HasLanded() const { return m_GroundTracker.HasLanded(); }
    float Player::GetTimeInGroundState() const { return m_GroundTracker.GetTimeInState(); }

    bool Player::HasSprite() const { return GetOwner()->GetSpriteComponent() != nullptr; }

    // Each animation is looked up on the owner by its name, and a member may stay null. The loop
    // here and PlayOnce skip null ones.
    void Player::CreateAnimations()
    {
        LevelRuntime* level = GetOwner()->GetRuntime();
        InstanceEntity* owner = GetOwner();
        m_Idle = level->CreateAnimationInstanceByName(owner, "idle");
        m_Run = level->CreateAnimationInstanceByName(owner, "run");
        m_Jump = level->CreateAnimationInstanceByName(owner, "jump");
        m_RunHold = level->CreateAnimationInstanceByName(owner, "runhold");
        m_IdleHold = level->CreateAnimationInstanceByName(owner, "idlehold");
        m_Grab = level->CreateAnimationInstanceByName(owner, "grab");
        m_Throw = level->CreateAnimationInstanceByName(owner, "throw");
        // Grabbing and throwing stop on their last frame.
        for (AnimationInstance* once : {m_Grab, m_Throw})
            if (once)
                once->SetLoopMode(AnimationInstance::Stop);
    }

    // False whenever either the grab or the throw animation is missing. Otherwise the sprite's
    // current instance is compared by pointer, so it counts only while one of these two very
    // instances is shown and unfinished.
    bool Player::IsGrabOrThrowPlaying() const
    {
        if (!m_Grab || !m_Throw)
            return false;
        // The owner's sprite component is used without checking for it.
        const AnimationInstance* shown = GetOwner()->GetSpriteComponent()->GetAnimationInstance();
        return (shown == m_Grab || shown == m_Throw) && !shown->IsFinished();
    }

    void Player::ShowAnimation(AnimationInstance* animation)
    {
        // Also used without checking the sprite. PlayOnce calls this only after HasSprite.
        GetOwner()->GetSpriteComponent()->SetAnimationInstance(animation);
    }

    // Every sound plays from the owner with the same fixed arguments, whatever its name.
    void Player::PlayOwnSound(const char* name) { GetOwner()->PlaySound(name, 1.0f, 1.0f); }
}
