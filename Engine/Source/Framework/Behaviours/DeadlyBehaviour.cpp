/*
 * Kills objects of its "killClasses" when they touch its owner. Activate, deferred from the
 * constructor, registers one begin-contact callback per kill class, plus one that disables every
 * beginning contact when "collideOthers" is false. A kill contact is disabled at once. When the
 * other object has an IKillable component, Kill is scheduled after the sub-step. Kill skips when
 * the deadly owner is already dead; otherwise it tells the victim, and with "suicideOnKill" the
 * owner dies too.
 */
#include "Framework/Behaviours/DeadlyBehaviour.h"

#include "Framework/Behaviours/IKillable.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsContact.h"
#include "Framework/Runtime/LevelRuntime.h"

#include <vector>

namespace App
{
    DeadlyBehaviour::DeadlyBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data), m_Level(dynamic_cast<LevelRuntime*>(runtime))
    {
        if (m_Level)
            m_Level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void DeadlyBehaviour::Activate()
    {
        std::vector<ClassEntity*> killClasses;
        ReadClassList("killClasses", killClasses);
        m_SuicideOnKill = GetBoolProperty("suicideOnKill", false);
        LevelPhysicsWorld* world = m_Level->GetPhysicsWorld();
        // Without a physics world nothing is registered, so the object never kills.
        if (!world)
            return;
        InstanceEntity* owner = GetOwner();
        for (ClassEntity* killClass : killClasses)
            world->AddBeginContactCallbackForClass(owner, killClass,
                                                   [this](PhysicsContact* contact) { OnKillContact(contact); });
        // Box2D enables every contact again before each step and reports a
        // begin once: this cancels the first step of each contact only.
        if (!GetBoolProperty("collideOthers", true))
            world->AddBeginContactCallback(owner, [](PhysicsContact* contact) { contact->SetEnabled(false); });
    }

    void DeadlyBehaviour::OnKillContact(PhysicsContact* contact)
    {
        // Disabled before any checks, so even a contact with no victim to kill does not collide in
        // that step.
        contact->SetEnabled(false);
        InstanceEntity* other = contact->GetOtherEntity();
        if (!other)
            return;
        IKillable* victim = other->FindComponent<IKillable>();
        if (!victim)
            return;
        // Only the victim component is captured; the kill runs after the sub-step at KillOrder
        // (-1).
        m_Level->GetPhysicsWorld()->AddPostStepListener([this, victim](const ZUtil::TimeStep&) { Kill(victim); },
                                                        KillOrder, true);
    }

    void DeadlyBehaviour::Kill(IKillable* victim)
    {
        InstanceEntity* owner = GetOwner();
        // With "suicideOnKill", the first kill kills the owner, so later victims queued in the
        // same step are spared.
        if (!owner->IsAlive())
            return;
        victim->Kill(owner);
        if (m_SuicideOnKill)
            owner->SetAlive(false);
    }
}
