// Registration of contact callbacks and the dispatch of Box2D's contact
// events to them: side A's entry first, then side B's on the same contact.
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsContact.h"

namespace App
{
    // Each of the twelve registration methods below indexes its table by the owning entity, so the
    // entity's entry is made on its first registration; a new entry can grow the table, which is
    // what Dispatch's size check watches for.
    void LevelPhysicsWorld::AddBeginContactCallback(InstanceEntity* entity, ContactCallback callback)
    {
        m_BeginCallbacks[entity].Add(std::move(callback));
    }

    // The ForEntity and ForClass variants hand the other entity or class to the entry together
    // with the callback; which contacts then reach that callback is decided by the entry's own
    // Dispatch.
    void LevelPhysicsWorld::AddBeginContactCallbackForEntity(InstanceEntity* entity, InstanceEntity* other, ContactCallback callback)
    {
        m_BeginCallbacks[entity].AddForEntity(other, std::move(callback));
    }

    void LevelPhysicsWorld::AddBeginContactCallbackForClass(InstanceEntity* entity, ClassEntity* classEntity, ContactCallback callback)
    {
        m_BeginCallbacks[entity].AddForClass(classEntity, std::move(callback));
    }

    void LevelPhysicsWorld::AddEndContactCallback(InstanceEntity* entity, ContactCallback callback)
    {
        m_EndCallbacks[entity].Add(std::move(callback));
    }

    void LevelPhysicsWorld::AddEndContactCallbackForEntity(InstanceEntity* entity, InstanceEntity* other, ContactCallback callback)
    {
        m_EndCallbacks[entity].AddForEntity(other, std::move(callback));
    }

    void LevelPhysicsWorld::AddEndContactCallbackForClass(InstanceEntity* entity, ClassEntity* classEntity, ContactCallback callback)
    {
        m_EndCallbacks[entity].AddForClass(classEntity, std::move(callback));
    }

    void LevelPhysicsWorld::AddPreSolveCallback(InstanceEntity* entity, ContactCallback callback)
    {
        m_PreSolveCallbacks[entity].Add(std::move(callback));
    }

    void LevelPhysicsWorld::AddPreSolveCallbackForEntity(InstanceEntity* entity, InstanceEntity* other, ContactCallback callback)
    {
        m_PreSolveCallbacks[entity].AddForEntity(other, std::move(callback));
    }

    void LevelPhysicsWorld::AddPreSolveCallbackForClass(InstanceEntity* entity, ClassEntity* classEntity, ContactCallback callback)
    {
        m_PreSolveCallbacks[entity].AddForClass(classEntity, std::move(callback));
    }

    void LevelPhysicsWorld::AddPostSolveCallback(InstanceEntity* entity, ContactCallback callback)
    {
        m_PostSolveCallbacks[entity].Add(std::move(callback));
    }

    void LevelPhysicsWorld::AddPostSolveCallbackForEntity(InstanceEntity* entity, InstanceEntity* other, ContactCallback callback)
    {
        m_PostSolveCallbacks[entity].AddForEntity(other, std::move(callback));
    }

    void LevelPhysicsWorld::AddPostSolveCallbackForClass(InstanceEntity* entity, ClassEntity* classEntity, ContactCallback callback)
    {
        m_PostSolveCallbacks[entity].AddForClass(classEntity, std::move(callback));
    }

    void LevelPhysicsWorld::Dispatch(const CallbackTable& table, PhysicsContact& contact)
    {
        // A table with no entries skips even the two entity lookups.
        if (table.IsEmpty())
            return;
        // Both sides looked up at once, so the two lookups' cache misses
        // overlap; most contacts of a large level have no callbacks at all.
        const ContactCallbacks* callbacksA = table.Find(contact.GetContactEntity(true));
        const ContactCallbacks* callbacksB = table.Find(contact.GetContactEntity(false));
        // Size taken before any callback runs, so growth during side A's callbacks can be noticed.
        const std::size_t size = table.GetSize();
        if (callbacksA)
        {
            // One PhysicsContact serves both sides: it is marked as side A while A's callbacks run
            // and switched to side B before B's. When both sides are the same entity, Find returns
            // the same entry twice and its callbacks run once per side.
            contact.SetSideA(true);
            callbacksA->Dispatch(&contact);
            // A callback of side A may have registered into the table
            // (entries never move, so only a new entry can change B's).
            if (table.GetSize() != size)
                callbacksB = table.Find(contact.GetContactEntity(false));
        }
        // Set even when B has no callbacks, so the view always ends on side B.
        contact.SetSideA(false);
        if (callbacksB)
            callbacksB->Dispatch(&contact);
    }

    void LevelPhysicsWorld::BeginContact(b2Contact* contact)
    {
        // The view lives only in this stack frame, so a callback must not keep the PhysicsContact
        // pointer after it returns.
        PhysicsContact view(this, contact);
        Dispatch(m_BeginCallbacks, view);
    }

    void LevelPhysicsWorld::EndContact(b2Contact* contact)
    {
        PhysicsContact view(this, contact);
        Dispatch(m_EndCallbacks, view);
    }

    void LevelPhysicsWorld::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/)
    {
        PhysicsContact view(this, contact);
        // Filtering runs before the callbacks, so PreSolve callbacks see a contact the seam filter
        // may already have disabled, and they may change it again.
        FilterContact(view);
        Dispatch(m_PreSolveCallbacks, view);
    }

    void LevelPhysicsWorld::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse)
    {
        // Only PostSolve's view carries Box2D's impulse; the other three events build theirs
        // without one.
        PhysicsContact view(this, contact, impulse);
        Dispatch(m_PostSolveCallbacks, view);
    }
}
