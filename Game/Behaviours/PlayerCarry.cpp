// The Player's crates: the grab sensors beside its body, the carry box that
// collides in place of a carried crate (whose own body is off), picking up,
// throwing, pushing and letting go.
#include "Game/Behaviours/Player.h"

#include "Framework/Components/AnimationInstance.h"
#include "Framework/Components/SpriteComponent.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Framework/Physics/PhysicsContact.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Game/Behaviours/GrabbableBlock.h"
#include "Game/Behaviours/IPlayerInput.h"
#include "Game/Behaviours/LevelRestrictions.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>

namespace App
{
    namespace
    {
        GrabbableBlock* BlockOf(const InstanceEntity* entity)
        {
            return entity ? entity->FindComponent<GrabbableBlock>() : nullptr;
        }

        // The contact normal from this side to the other, of unit length
        // unless it is next to nothing.
        b2Vec2 UnitNormal(PhysicsContact* contact)
        {
            b2Vec2 normal = contact->GetNormal();
            normal.Normalize();
            return normal;
        }
    }

    void Player::AddCarryFixtures()
    {
        PhysicsComponent* physics = GetOwner()->GetPhysicsComponent();
        const float grabRange = GetFloatProperty("grabRange", 0.0f);
        // Collides with nothing until a crate is carried.
        m_CarryBox = physics->AddBoxFixture(0.0f, 0.0f, 10.0f, 10.0f);
        if (m_CarryBox)
        {
            m_CarryBox->SetFriction(0.0f);
            m_CarryBox->SetRestitution(0.0f);
            b2Filter filter = m_CarryBox->GetFilterData();
            filter.categoryBits = 0;
            m_CarryBox->SetFilterData(filter);
        }
        m_CarryBoxCategory = 0;
        // Centred on each side edge: they reach grabRange beyond it.
        const float w = physics->GetHalfSize().x;
        m_GrabSensors[0] = physics->AddBoxSensor(-w, 0.0f, grabRange, 5.0f);
        m_GrabSensors[1] = physics->AddBoxSensor(w, 0.0f, grabRange, 5.0f);
    }

    void Player::AddCarryCallbacks()
    {
        InstanceEntity* owner = GetOwner();
        LevelPhysicsWorld* world = owner->GetRuntime()->GetPhysicsWorld();
        world->AddBeginContactCallback(owner, [this](PhysicsContact* contact) { OnBeginContact(contact); });
        world->AddEndContactCallback(owner, [this](PhysicsContact* contact) { OnEndContact(contact); });
        world->AddPreSolveCallback(owner, [this](PhysicsContact* contact) { OnPreSolve(contact); });
    }

    b2Vec2 Player::GetBlockSize(const GrabbableBlock* block)
    {
        const PhysicsComponent* physics = block ? block->GetOwner()->GetPhysicsComponent() : nullptr;
        return physics ? 2.0f * physics->GetHalfSize() : b2Vec2(0.0f, 0.0f);
    }

    b2Vec2 Player::GetCarryOffset(const GrabbableBlock* block) const
    {
        const PhysicsComponent* physics = GetOwner()->GetPhysicsComponent();
        if (!physics)
            return b2Vec2(0.0f, 0.0f);
        return b2Vec2(0.0f, physics->GetHalfHeight() + GetBlockSize(block).y * 0.5f);
    }

    b2Vec2 Player::GetCarryPosition(const GrabbableBlock* block) const
    {
        return GetOwner()->GetPosition() + GetCarryOffset(block);
    }

    GrabbableBlock* Player::GetBlockOnFacingSide() const
    {
        return m_BlocksAtSensors[IsFacingRight() ? 1 : 0];
    }

    void Player::ReleaseCarriedBlock()
    {
        if (!m_CarriedBlock)
            return;
        m_CarriedBlock->SetCarrier(nullptr);
        m_CarriedBlock = nullptr;
    }

    void Player::GrabOrThrow(const b2Vec2& velocity, bool onGround)
    {
        const RestrictionFlags* flags = m_Restrictions ? &m_Restrictions->GetFlags() : nullptr;
        const bool right = IsFacingRight();
        if (onGround && !m_CarriedBlock)
        {
            const bool pressed = m_Input && m_Input->WasActionPressed();
            // Standing there empty-handed is the breach, pressed or not.
            if (flags && (right ? flags->noPickupRight : flags->noPickupLeft))
                Die();
            // A dead character takes nothing: the crate would stay with a
            // body that is gone.
            if (!pressed || !GetOwner()->IsAlive())
                return;
            GrabbableBlock* block = GetBlockOnFacingSide();
            if (!block || !block->IsGrabbable())
                return;
            m_CarriedBlock = block;
            block->SetCarrier(this);
            PlayOnce(m_Grab);
            PlayOwnSound("crate");
        }
        else if (m_CarriedBlock && m_Input && m_Input->WasActionPressed())
        {
            if (flags && (right ? flags->noThrowRight : flags->noThrowLeft))
                Die();
            if (!m_CarriedBlock)
                return;
            GrabbableBlock* block = m_CarriedBlock;
            block->SetCarrier(nullptr);
            const float tx = right ? m_ThrowVelocity.x : -m_ThrowVelocity.x;
            block->Throw(b2Vec2(tx + velocity.x, m_ThrowVelocity.y + std::max(velocity.y, 0.0f)));
            m_CarriedBlock = nullptr;
            PlayOnce(m_Throw);
            PlayOwnSound("crate");
        }
    }

    void Player::PlayOnce(AnimationInstance* animation)
    {
        if (!animation)
            return;
        animation->Restart();
        if (HasSprite())
            ShowAnimation(animation);
    }

    void Player::SetCarryBoxCategory(uint16_t category)
    {
        if (!m_CarryBox || category == m_CarryBoxCategory)
            return;
        b2Filter filter = m_CarryBox->GetFilterData();
        filter.categoryBits = category;
        m_CarryBox->SetFilterData(filter);
        m_CarryBoxCategory = category;
    }

    void Player::ShapeCarryBox()
    {
        if (!m_CarryBox)
            return;
        if (!m_CarriedBlock)
        {
            SetCarryBoxCategory(0);
            return;
        }
        // A little smaller than the crate, so it passes where the crate
        // would just fit; a crate too small for that is carried without one.
        const b2Vec2 size = GetBlockSize(m_CarriedBlock);
        const b2Vec2 half(0.5f * (size.x - CarryBoxShrink), 0.5f * (size.y - CarryBoxShrink));
        PhysicsComponent* physics = GetOwner()->GetPhysicsComponent();
        SetCarryBoxCategory(physics && physics->ReshapeBox(m_CarryBox, GetCarryOffset(m_CarriedBlock), half) ? 1 : 0);
    }

    void Player::OnBeginContact(PhysicsContact* contact)
    {
        if (contact->GetOtherFixture()->IsSensor())
            return;
        const b2Fixture* own = contact->GetFixture();
        if (own != m_GrabSensors[0] && own != m_GrabSensors[1])
            return;
        if (GrabbableBlock* block = BlockOf(contact->GetOtherEntity()))
            m_BlocksAtSensors[own == m_GrabSensors[0] ? 0 : 1] = block;
    }

    void Player::OnEndContact(PhysicsContact* contact)
    {
        if (contact->GetOtherFixture()->IsSensor())
            return;
        const b2Fixture* own = contact->GetFixture();
        if (own != m_GrabSensors[0] && own != m_GrabSensors[1])
            return;
        // Any crate leaving empties the slot, not only the one remembered.
        if (BlockOf(contact->GetOtherEntity()))
            m_BlocksAtSensors[own == m_GrabSensors[0] ? 0 : 1] = nullptr;
    }

    void Player::OnPreSolve(PhysicsContact* contact)
    {
        if (contact->GetFixture() == m_CarryBox && !m_CarriedBlock)
            contact->SetEnabled(false);
        GrabbableBlock* block = BlockOf(contact->GetOtherEntity());
        if (!block)
            return;
        const bool noFall = m_Restrictions && m_Restrictions->IsNoFall();
        const bool atSensor = block == m_BlocksAtSensors[0] || block == m_BlocksAtSensors[1];
        if ((IsOnGround() || noFall) && atSensor && block->IsPushable())
        {
            contact->SetOtherImmovable(false);
            block->MarkPushed();
            if (m_Restrictions && m_Restrictions->IsNoPushing())
                GetOwner()->GetRuntime()->GetPhysicsWorld()->AddPostStepListener(
                    [this](const ZUtil::TimeStep&) { Die(); }, 0, true);
        }
        else
            // The crate stands firm in this contact: the character neither
            // shoves a crate it may not push nor presses one down by standing
            // or landing on it.
            contact->SetOtherImmovable(true);
    }

    void Player::OnCarryBoxPostSolve(PhysicsContact* contact)
    {
        if (!m_CarriedBlock || UnitNormal(contact).y >= -0.9f || !(contact->GetNormalImpulse(0) > DropImpulse))
            return;
        GetOwner()->GetRuntime()->GetPhysicsWorld()->AddPostStepListener(
            [this](const ZUtil::TimeStep&) { ReleaseCarriedBlock(); }, 0, true);
    }
}
