/*
 * Sets up a player character in a deferred call. It registers frame and physics step listeners and
 * a post-solve callback, looks up the level's restrictions and the first IPlayerInput on its own
 * entity, and turns the jump, carrying-jump and throw properties into launch velocities. Die marks
 * the owner dead only once, letting go of any carried crate and playing "death".
 */
#include "Game/Behaviours/Player.h"

#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Game/Behaviours/IPlayerInput.h"
#include "Game/Behaviours/LevelRestrictions.h"
#include "ZLog/Log.h"

#include <sstream>
#include <string>
#include <vector>

namespace App
{
    Player::Player(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data), m_GroundTracker(owner->GetRuntime())
    {
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([this] { Activate(); }, 0);
    }

    Player::~Player() = default;

    void Player::Activate()
    {
        LevelRuntime* level = GetOwner()->GetRuntime();
        LevelPhysicsWorld* world = level->GetPhysicsWorld();
        level->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, 0, false, 1);
        if (world)
        {
            world->AddPreStepListener([this](const ZUtil::TimeStep& step) { OnPreStep(step); }, 0);
            // After the ground tracker's own post-step (0): the on-ground
            // state is fresh when the animation is chosen.
            world->AddPostStepListener([this](const ZUtil::TimeStep& step) { OnPostStep(step); }, 1);
            world->AddPostSolveCallback(GetOwner(), [this](PhysicsContact* contact) { OnPostSolve(contact); });
            AddCarryCallbacks();
        }

        // The restrictions were read at -1, before this call.
        m_Restrictions = level->GetComponent<LevelRestrictions>();
        // The input may be null if the entity has no implementing component.
        m_Input = GetOwner()->FindComponent<IPlayerInput>();
        CreateAnimations();
        if (world)
            AttachGroundTracker();

        // Without a physics world the velocities are computed with zero gravity.
        ReadLaunchVelocities(world ? world->GetGravity().y : 0.0f);
        if (m_Restrictions && m_Restrictions->IsNoFall())
            m_JumpVelocity.y *= 0.25f;
        if (world && HasBody())
            AddCarryFixtures();
    }

    void Player::ReadLaunchVelocities(float gravity)
    {
        const float jumpHeight = GetFloatProperty("jumpHeight", 0.0f);
        const float jumpWidth = GetFloatProperty("maxJumpWidth", 0.0f);
        // Unset carrying values fall back to the plain jump's height and width.
        const float carryHeight = GetFloatProperty("jumpHeightWhenCarrying", jumpHeight);
        const float carryWidth = GetFloatProperty("maxJumpWidthWhenCarrying", jumpWidth);
        const float throwHeight = GetFloatProperty("throwHeight", 0.0f);
        const float throwWidth = GetFloatProperty("throwXDistance", 0.0f);

        // One NaN speed would poison the whole Box2D world: a launch without
        // a finite time of flight is the zero vector, and the data is named.
        std::vector<std::string> unusable;
        bool usable = true;
        // The usable flag is checked right after each of the three calls.
        m_JumpVelocity = ComputeLaunchVelocity(jumpHeight, jumpWidth, gravity, &usable);
        if (!usable)
            unusable.push_back("jumpHeight/maxJumpWidth");
        m_CarryingJumpVelocity = ComputeLaunchVelocity(carryHeight, carryWidth, gravity, &usable);
        if (!usable)
            unusable.push_back("jumpHeightWhenCarrying/maxJumpWidthWhenCarrying");
        m_ThrowVelocity = ComputeLaunchVelocity(throwHeight, throwWidth, gravity, &usable);
        if (!usable)
            unusable.push_back("throwHeight/throwXDistance");
        if (unusable.empty())
            return;

        std::string keys;
        // For example, the joined text could be "jumpHeight/maxJumpWidth,
        // throwHeight/throwXDistance", and all unusable pairs go out in a single warning.
        for (const std::string& pair : unusable)
            keys += (keys.empty() ? "" : ", ") + pair;
        std::ostringstream message;
        message << "Player " << GetOwner()->GetName() << ": " << keys << " with gravity " << gravity
                << " give no finite launch; those speeds are zero.";
        ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "", message.str());
    }

    void Player::Die()
    {
        InstanceEntity* owner = GetOwner();
        // The alive check makes repeat calls do nothing, so the release and the sound happen once.
        if (!owner->IsAlive())
            return;
        // Any carried crate is let go before the owner is marked dead.
        ReleaseCarriedBlock();
        owner->SetAlive(false);
        PlayOwnSound("death");
    }
}
