// The Player's reach into the components of its object. The physics body,
// ground tracker, sprite, animation instances and instance sounds join the
// build one by one; until each exists its link answers as an object without
// it would (no body, never on the ground, no sprite, silence).
#include "Game/Behaviours/Player.h"

namespace App
{
    bool Player::HasBody() const { return GetOwner()->GetPhysicsComponent() != nullptr; }
    b2Vec2 Player::GetBodyVelocity() const { return b2Vec2(0.0f, 0.0f); }
    void Player::SetBodyVelocity(const b2Vec2&) {}
    void Player::SetBodyGravityScale(float) {}
    void Player::AttachGroundTracker() {}
    bool Player::IsOnGround() const { return false; }
    bool Player::HasLanded() const { return false; }
    float Player::GetTimeInGroundState() const { return 0.0f; }
    bool Player::HasSprite() const { return GetOwner()->GetSpriteComponent() != nullptr; }
    void Player::CreateAnimations() {}
    bool Player::IsGrabOrThrowPlaying() const { return false; }
    void Player::ShowAnimation(AnimationInstance*) {}
    void Player::PlayOwnSound(const char*) {}
}
