/*
 * A layer switch of an AI script. Deferred setup reads the layer properties and the trigger class
 * and finds the level's AICharacter. Afterwards, each begin contact on the switch's main fixture
 * by a solid object of that class turns one of the character's layers on and another off, but only
 * while the switch's own layer is active for that character.
 */
#include "Game/Behaviours/AICondition.h"

#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Framework/Physics/PhysicsContact.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Game/Behaviours/AICharacter.h"

#include <box2d/b2_fixture.h>

namespace App
{
    AICondition::AICondition(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : AIBase(runtime, owner, data)
    {
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([this] { Activate(); }, 0);
    }

    void AICondition::Activate()
    {
        LevelRuntime* level = GetOwner()->GetRuntime();
        if (LevelPhysicsWorld* world = level->GetPhysicsWorld())
            world->AddBeginContactCallback(GetOwner(), [this](PhysicsContact* contact) { OnBeginContact(contact); });
        m_Character = level->GetComponent<AICharacter>();
        m_Layer = GetLayerProperty("Layer");
        m_DisableLayer = GetLayerProperty("DisableLayer");
        m_TriggerClass = GetRuntime()->FindEntity<ClassEntity>(GetEntityIdProperty("TriggerType"));
    }

    void AICondition::OnBeginContact(PhysicsContact* contact)
    {
        const PhysicsComponent* physics = GetOwner()->GetPhysicsComponent();
        if (!physics || contact->GetFixture() != physics->GetMainFixture())
            return;
        InstanceEntity* other = contact->GetOtherEntity();
        // Sensors on the other side never switch, unlike in AICharacter's contacts.
        if (contact->GetOtherFixture()->IsSensor() || !other)
            return;
        if (other->GetClassEntity() != m_TriggerClass)
            return;
        // A switch on a layer the character has not enabled does nothing until that layer is
        // turned on.
        if (!m_Character || !m_Character->IsLayerActive(GetOwner()->GetLayer()))
            return;
        // On first, off second: a switch naming one layer twice leaves it off.
        if (m_Layer)
            m_Character->EnableLayer(m_Layer);
        if (m_DisableLayer)
            m_Character->DisableLayer(m_DisableLayer);
    }
}
