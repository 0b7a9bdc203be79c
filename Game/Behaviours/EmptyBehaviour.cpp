/*
 * Sets up a behaviour that, once the level runtime runs its deferred set-up calls, registers a
 * frame listener and a physics pre-step listener and fetches the owner's "idle" and "walk"
 * animation instances. Neither handler changes anything: the frame handler only reads the sprite
 * and text components, and the pre-step handler is empty.
 */
#include "Game/Behaviours/EmptyBehaviour.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "ZUtil/TimeStep.h"

namespace App
{
    EmptyBehaviour::EmptyBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data)
    {
        // Only a level runtime queues Activate; under any other runtime the behaviour stays
        // unactivated, with no listeners and null animations.
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([this] { Activate(); }, 0);
    }

    void EmptyBehaviour::Activate()
    {
        m_Activated = true;
        LevelRuntime* level = GetOwner()->GetRuntime();
        level->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, 0, false, 1);
        // Without a physics world there is no pre-step listener, but the frame listener and
        // animations are still set up.
        if (LevelPhysicsWorld* world = level->GetPhysicsWorld())
            world->AddPreStepListener([this](const ZUtil::TimeStep& step) { OnPreStep(step); }, 0);
        m_IdleAnimation = level->CreateAnimationInstanceByName(GetOwner(), "idle");
        m_WalkAnimation = level->CreateAnimationInstanceByName(GetOwner(), "walk");
    }

    void EmptyBehaviour::Update(const ZUtil::TimeStep&)
    {
        // Where a game behaviour would use them.
        (void)GetOwner()->GetSpriteComponent();
        (void)GetOwner()->GetTextComponent();
    }

    void EmptyBehaviour::OnPreStep(const ZUtil::TimeStep&) {}
}
