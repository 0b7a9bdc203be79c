/*
 * Makes its owner a pick-up that objects of the "collectorClasses" take by touching it. The
 * constructor queues Activate as a deferred level call. Activate registers the contact callbacks,
 * gathers the delegate components and gets the effect object. A beginning contact only schedules
 * Collect as a post-step listener, so the owner dies after the physics sub-step and not inside the
 * contact callback. Collect returns early once the owner is dead, so contacts that follow in the
 * same step collect nothing more, and Revive brings the owner back.
 */
#include "Framework/Behaviours/CollectibleObjectBehaviour.h"

#include "Framework/Behaviours/ICollectibleObjectDelegate.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Particles/ParticleEffectComponent.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsContact.h"
#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    CollectibleObjectBehaviour::CollectibleObjectBehaviour(Runtime* runtime, InstanceEntity* owner,
                                                           SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data), m_Level(dynamic_cast<LevelRuntime*>(runtime))
    {
        // Outside a level runtime m_Level is null and Activate is never queued, so no callbacks,
        // delegates or effect are set up.
        if (m_Level)
            m_Level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void CollectibleObjectBehaviour::Activate()
    {
        std::vector<ClassEntity*> collectors;
        ReadClassList("collectorClasses", collectors);
        InstanceEntity* owner = GetOwner();
        if (LevelPhysicsWorld* world = m_Level->GetPhysicsWorld())
        {
            // One callback per collector class; with an empty list nothing can collect the object.
            for (ClassEntity* collector : collectors)
                world->AddBeginContactCallbackForClass(
                    owner, collector, [this](PhysicsContact* contact) { OnCollectorContact(contact); });
            // Never pushed and never blocking, while contacts still begin.
            world->AddPreSolveCallback(owner, [](PhysicsContact* contact) { contact->SetEnabled(false); });
        }
        // Delegates are gathered only here; components that arrive later are heard only through
        // AddDelegate.
        owner->ForEachComponent<ICollectibleObjectDelegate>(
            [this](ICollectibleObjectDelegate* delegate) { m_Delegates.push_back(delegate); });

        // The effect goes on "effectLayer" when it is set, otherwise on the owner's own layer.
        LevelLayerEntity* layer = GetLayerProperty("effectLayer");
        if (!layer)
            layer = owner->GetLayer();
        // Got or made by class and layer, so pick-ups naming the same effect on the same layer
        // burst the same object.
        if (ClassEntity* effectClass = GetClassProperty("effect"))
            m_Effect = m_Level->GetOrCreateInstanceOfClass(effectClass, layer);
    }

    void CollectibleObjectBehaviour::OnCollectorContact(PhysicsContact* contact)
    {
        InstanceEntity* collector = contact->GetOtherEntity();
        // The collector is captured now; Collect runs after the sub-step at CollectOrder (-1).
        m_Level->GetPhysicsWorld()->AddPostStepListener(
            [this, collector](const ZUtil::TimeStep&) { Collect(collector); }, CollectOrder, true);
    }

    void CollectibleObjectBehaviour::Collect(InstanceEntity* collector)
    {
        InstanceEntity* owner = GetOwner();
        // Two collectors, or two fixtures, touching in one step queue two calls: the first kills
        // the owner and the rest return here.
        if (!owner->IsAlive())
            return;
        for (ICollectibleObjectDelegate* delegate : m_Delegates)
            delegate->OnCollected(collector);
        if (m_Effect)
            if (ParticleEffectComponent* particles = m_Effect->GetParticleEffectComponent())
            {
                // The effect is moved to the pick-up before it bursts, because one effect object
                // serves every position.
                m_Effect->SetPosition(owner->GetPosition());
                particles->Explode(0);
            }
        // Killed last, so the delegates still see the owner alive.
        owner->SetAlive(false);
    }

    void CollectibleObjectBehaviour::Revive()
    {
        if (!GetOwner()->IsAlive())
            GetOwner()->SetAlive(true);
    }
}
