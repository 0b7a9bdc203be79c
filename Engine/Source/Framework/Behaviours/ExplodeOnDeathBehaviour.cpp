/*
 * Shows an effect object where its owner dies, but only when the owner dies in view. The
 * constructor queues Activate as a deferred call of the level, ordered by the "activatePriority"
 * property. Activate fetches or makes the effect instance on the owner's layer, hides it and adds
 * a killed listener. OnOwnerKilled then tests the owner's bounds against the layer's view, places
 * and shows the effect, and starts it. Outside a level runtime nothing is queued and the behaviour
 * does nothing.
 */
#include "Framework/Behaviours/ExplodeOnDeathBehaviour.h"

#include "Framework/Components/AnimationInstance.h"
#include "Framework/Components/SpriteComponent.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Particles/ParticleEffectComponent.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "ZUtil/SaturatingInt.h"

namespace App
{
    ExplodeOnDeathBehaviour::ExplodeOnDeathBehaviour(Runtime* runtime, InstanceEntity* owner,
                                                     SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data), m_Level(dynamic_cast<LevelRuntime*>(runtime))
    {
        // The cast gives null outside a level runtime; Activate is then never queued, so its
        // unchecked use of m_Level is never reached.
        if (m_Level)
            m_Level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void ExplodeOnDeathBehaviour::Activate()
    {
        InstanceEntity* owner = GetOwner();
        // Without an "effect" class m_Effect stays null; the killed listener is still added, and
        // OnOwnerKilled then returns at once.
        if (ClassEntity* effectClass = GetClassProperty("effect"))
            m_Effect = m_Level->GetOrCreateInstanceOfClass(effectClass, owner->GetLayer());
        if (m_Effect)
            m_Effect->SetVisible(false);
        owner->AddKilledListener([this](const uint32_t&) { OnOwnerKilled(); }, 0);
    }

    void ExplodeOnDeathBehaviour::OnOwnerKilled()
    {
        InstanceEntity* owner = GetOwner();
        LevelLayerEntity* layer = owner->GetLayer();
        if (!m_Effect || !layer)
            return;
        const b2AABB& bounds = owner->GetBounds();
        const b2AABB view = layer->GetViewRect();
        // Off screen shows nothing; bounds that touch the view's edge count.
        if (view.lowerBound.x - bounds.upperBound.x > 0.0f || view.lowerBound.y - bounds.upperBound.y > 0.0f ||
            bounds.lowerBound.x - view.upperBound.x > 0.0f || bounds.lowerBound.y - view.upperBound.y > 0.0f)
            return;
        m_Effect->SetPosition(owner->GetPosition());
        m_Effect->SetZ(ZUtil::SaturatingAdd(owner->GetZ(), 1));
        m_Effect->SetVisible(true);
        // A particle component takes precedence: when the effect has one, the sprite animation is
        // left alone.
        if (ParticleEffectComponent* particles = m_Effect->GetParticleEffectComponent())
        {
            particles->Explode(0);
            return;
        }
        if (SpriteComponent* sprite = m_Effect->GetSpriteComponent())
            if (AnimationInstance* animation = sprite->GetOwnAnimationInstance())
            {
                // The sprite's own animation is restarted, attached again and set to stop rather
                // than loop, so it plays once per death.
                animation->Restart();
                sprite->SetAnimationInstance(animation);
                animation->SetLoopMode(AnimationInstance::Stop);
            }
    }
}
