/*
 * Gives an enemy hit points that change through physics contact with affectors and through bullet
 * hits. The constructor defers Activate until the level is built. Activate reads the properties,
 * adds a pre-step timer, and adds a pre-solve callback for each affector class. Each contact
 * compares its points with the vulnerable line and queues either DamageEnemy or HurtAffector to
 * run after the step at HitOrder. Both of those respect the invulnerability timer. The hit points
 * and the timer are the saved state.
 */
#include "Framework/Behaviours/KillableEnemyBehaviour.h"

#include "Framework/Behaviours/IKillableEnemyAffector.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Framework/Physics/PhysicsContact.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateWriter.h"
#include "ZUtil/TimeStep.h"

#include <vector>

namespace App
{
    KillableEnemyBehaviour::KillableEnemyBehaviour(Runtime* runtime, InstanceEntity* owner,
                                                   SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data),
          StateSaveable(dynamic_cast<LevelRuntime*>(runtime), SaveOrder),
          m_Level(dynamic_cast<LevelRuntime*>(runtime))
    {
        // Outside a LevelRuntime, Activate is never scheduled, so no callbacks are added and the
        // defaults stay.
        if (m_Level)
            m_Level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void KillableEnemyBehaviour::Activate()
    {
        m_PhysicsIgnoreAffectors = GetBoolProperty("physicsIgnoreAffectors", false);
        m_VulnerableSize = GetFloatProperty("vulnerableSize", 0.0f);
        m_OnHitInvulnerableTime = GetFloatProperty("onHitInvulnerableTime", 0.0f);
        m_HitPoints = GetIntProperty("hitPoints", 1);
        m_SuicideOnKill = GetBoolProperty("suicideOnKill", false);
        // Without a physics world no timer runs and no contact is seen, but the enemy starts
        // vulnerable all the same.
        if (LevelPhysicsWorld* world = m_Level->GetPhysicsWorld())
        {
            // The timer grows by each physics step's delta before solving, so the invulnerability
            // window is measured in physics time.
            world->AddPreStepListener([this](const ZUtil::TimeStep& step) { m_TimeSinceHit += step.GetDelta(); },
                                      0);
            std::vector<ClassEntity*> affectors;
            ReadClassList("affectors", affectors);
            for (ClassEntity* affector : affectors)
                world->AddPreSolveCallbackForClass(GetOwner(), affector,
                                                   [this](PhysicsContact* contact) { OnAffectorContact(contact); });
        }
        // Vulnerable from the start.
        m_TimeSinceHit = m_OnHitInvulnerableTime;
    }

    float KillableEnemyBehaviour::GetVulnerableLine() const
    {
        const PhysicsComponent* physics = GetOwner()->GetPhysicsComponent();
        const PhysicsComponent::ShapeBounds bounds = physics->GetShapeBounds();
        // The line blends the shape's top (size 0) and bottom (size 1), offset by the body's y.
        // Example: top -16, bottom 16, size 0.25 and y 100 give 0.75·-16 + 0.25·16 + 100 = 92.
        return (1.0f - m_VulnerableSize) * bounds.top + m_VulnerableSize * bounds.bottom + physics->GetPositionY();
    }

    void KillableEnemyBehaviour::OnAffectorContact(PhysicsContact* contact)
    {
        // A contact already disabled, for example by another callback, is ignored.
        if (!GetOwner()->GetPhysicsComponent() || !contact->IsEnabled())
            return;
        InstanceEntity* other = contact->GetOtherEntity();
        IKillableEnemyAffector* affector = other ? other->FindComponent<IKillableEnemyAffector>() : nullptr;
        if (!affector)
            return;
        const float line = GetVulnerableLine();
        // A contact is a stomp only when no point has y below the line. A contact with zero points
        // therefore counts as a stomp.
        bool stomp = true;
        const int32_t points = contact->GetPointCount();
        for (int32_t i = 0; i < points; ++i)
            if (contact->GetPoint(i).y < line)
                stomp = false;
        LevelPhysicsWorld* world = m_Level->GetPhysicsWorld();
        // The effect waits until after the step and does not change the contact. Every sub-step of
        // a lasting contact queues one more call.
        if (stomp)
            world->AddPostStepListener([this, affector](const ZUtil::TimeStep&) { DamageEnemy(affector); }, HitOrder,
                                       true);
        else
            world->AddPostStepListener([this, affector](const ZUtil::TimeStep&) { HurtAffector(affector); },
                                       HitOrder, true);
        // Disabling the contact lets the affector pass through. The action has already been queued
        // by this point.
        if (m_PhysicsIgnoreAffectors)
            contact->SetEnabled(false);
    }

    void KillableEnemyBehaviour::DamageEnemy(IKillableEnemyAffector* affector)
    {
        // While invulnerable, the enemy loses nothing, but the affector is still told it hit.
        if (m_TimeSinceHit >= m_OnHitInvulnerableTime)
        {
            // Example: 2 hit points and a 1 s window. The first stomp leaves 1 and resets the
            // timer. A stomp 0.5 s later does nothing. One after 1 s reaches 0 and kills the
            // owner.
            --m_HitPoints;
            m_TimeSinceHit = 0.0f;
            if (m_HitPoints <= 0)
                GetOwner()->SetAlive(false);
        }
        affector->OnEnemyHit(GetOwner());
    }

    void KillableEnemyBehaviour::HurtAffector(IKillableEnemyAffector* affector)
    {
        // While invulnerable, the enemy also cannot hurt affectors.
        if (m_TimeSinceHit < m_OnHitInvulnerableTime)
            return;
        affector->OnHurtByEnemy(GetOwner());
        // With "suicideOnKill" set, the enemy dies right after hurting an affector.
        if (m_SuicideOnKill)
            GetOwner()->SetAlive(false);
    }

    void KillableEnemyBehaviour::OnPlayerBulletHit(InstanceEntity*)
    {
        // Bullet hits neither check nor reset the invulnerability timer.
        --m_HitPoints;
        if (m_HitPoints <= 0)
            GetOwner()->SetAlive(false);
    }

    void KillableEnemyBehaviour::SaveState(SaveStateWriter& writer, uint32_t)
    {
        // RestoreState reads the values back in this order.
        writer.WriteInt32(m_HitPoints);
        writer.WriteFloat(m_TimeSinceHit);
    }

    void KillableEnemyBehaviour::RestoreState(SaveStateReader& reader, uint32_t)
    {
        int32_t hitPoints = 0;
        float timeSinceHit = 0.0f;
        reader.ReadInt32(hitPoints);
        reader.ReadFloat(timeSinceHit);
        m_HitPoints = hitPoints;
        m_TimeSinceHit = timeSinceHit;
    }
}
