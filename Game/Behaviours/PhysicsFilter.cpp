/*
 * Applies an object's collision choices once the level's deferred set-up reaches this behaviour's
 * priority. When "collideWorld" is false, it clears the World bit from the mask of every fixture
 * the body has by then. When "exceptionClasses" names at least one class, it registers a pre-solve
 * callback that enables or disables each of the body's contacts according to the other object's
 * class.
 */
#include "Game/Behaviours/PhysicsFilter.h"

#include "Framework/Entities/ClassEntity.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Framework/Physics/PhysicsContact.h"
#include "Framework/Runtime/LevelRuntime.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

namespace App
{
    PhysicsFilter::PhysicsFilter(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data)
    {
        // The priority is read at construction, since it decides when Activate is queued.
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([this] { Activate(); },
                                   GetIntProperty("activatePriority", DefaultActivatePriority));
    }

    void PhysicsFilter::ReadExceptionClasses(const std::string& key, std::set<ClassEntity*>& classes) const
    {
        const std::string text = GetStringProperty(key, "");
        std::size_t start = 0;
        // Using <= also reads the piece after the last comma. "3,7" yields "3" then "7" and stops
        // at start 4. Empty text yields one empty piece, and "3," yields "3" and then an empty
        // piece.
        while (start <= text.size())
        {
            std::size_t end = text.find(',', start);
            if (end == std::string::npos)
                end = text.size();
            // An empty piece or one that is no number is the null id, which
            // names nothing.
            const EntityId id(text.substr(start, end - start));
            // The set keeps a class named twice only once.
            if (ClassEntity* found = GetRuntime()->FindEntity<ClassEntity>(id))
                classes.insert(found);
            start = end + 1;
        }
    }

    void PhysicsFilter::Activate()
    {
        m_CollideWorld = GetBoolProperty("collideWorld", true);
        m_CollideObjects = GetBoolProperty("collideObjects", true);
        ReadExceptionClasses("exceptionClasses", m_ExceptionClasses);

        InstanceEntity* owner = GetOwner();
        const PhysicsComponent* physics = owner->GetPhysicsComponent();
        if (!m_CollideWorld && physics && physics->GetBody())
            for (b2Fixture* fixture = physics->GetBody()->GetFixtureList(); fixture; fixture = fixture->GetNext())
            {
                b2Filter filter = fixture->GetFilterData();
                // For example, mask 0xFFFF becomes 0xFFFD. Box2D needs both sides' masks to accept
                // a pair, so clearing this side alone is enough.
                filter.maskBits = static_cast<uint16>(filter.maskBits & ~WorldCategory);
                // Also re-filters the contacts the fixture already has.
                fixture->SetFilterData(filter);
            }

        LevelPhysicsWorld* world = owner->GetRuntime()->GetPhysicsWorld();
        // With an empty list no callback is added, and object contacts follow the world's own
        // filtering.
        if (!m_ExceptionClasses.empty() && world)
            world->AddPreSolveCallback(owner, [this](PhysicsContact* contact) { OnPreSolve(contact); });
    }

    void PhysicsFilter::OnPreSolve(PhysicsContact* contact)
    {
        // Every call decides, true as well as false: the last callback of a
        // contact to set the flag wins.
        const InstanceEntity* other = contact->GetOtherEntity();
        ClassEntity* otherClass = other ? other->GetClassEntity() : nullptr;
        const bool exception = otherClass && m_ExceptionClasses.count(otherClass) != 0;
        // With "collideObjects" false and class C listed, a contact with a C object stays enabled,
        // while contacts with every other object, including classless ones and a null other
        // entity, are disabled.
        contact->SetEnabled(exception ? !m_CollideObjects : m_CollideObjects);
    }
}
