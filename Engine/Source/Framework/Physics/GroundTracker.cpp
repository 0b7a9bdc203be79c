/*
 * Decides each physics step whether an object stands on ground. Post-solve callbacks add or drop
 * the object's contacts, keyed by the other fixture and child index, in a sorted list. End-contact
 * callbacks drop them. A post-step listener then turns that list into the on-ground state, the
 * time in that state and the average ground normal. Attach must run before any of this, since it
 * registers all three callbacks with the level's world.
 */
#include "Framework/Physics/GroundTracker.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsContact.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateWriter.h"
#include "ZUtil/TimeStep.h"

#include <box2d/b2_body.h>

#include <algorithm>

namespace App
{
    namespace
    {
        // Contacts at once that a tracker holds without allocating.
        constexpr std::size_t ReservedContacts = 8;
    }

    GroundTracker::GroundTracker(LevelRuntime* runtime) : StateSaveable(runtime, 0), m_Runtime(runtime)
    {
        // Room for eight contacts up front keeps ordinary landings free of allocation.
        m_GroundContacts.reserve(ReservedContacts);
    }

    GroundTracker::~GroundTracker() = default;

    void GroundTracker::Attach(InstanceEntity* entity, bool ignoreDynamic)
    {
        m_IgnoreDynamic = ignoreDynamic;
        if (LevelPhysicsWorld* world = m_Runtime ? m_Runtime->GetPhysicsWorld() : nullptr)
        {
            // The lambdas hold this, so the world calls back into this tracker for as long as the
            // world keeps them.
            world->AddEndContactCallback(entity, [this](PhysicsContact* contact) { OnEndContact(contact); });
            world->AddPostSolveCallback(entity, [this](PhysicsContact* contact) { OnPostSolve(contact); });
            world->AddPostStepListener([this](const ZUtil::TimeStep& step) { OnPostStep(step); }, 0);
        }
        // Counters restart with each attach, so a tracker attached in mid-air never inherits an
        // earlier on-ground state.
        m_OnGround = false;
        m_WasOnGround = false;
        m_TimeInState = 0.0f;
        m_StepsWithoutContact = 0;
    }

    // A contact without another body is never filtered out. Only a dynamic other body is skipped,
    // and only when ignoreDynamic was given.
    bool GroundTracker::Counts(PhysicsContact* contact)
    {
        const b2Body* other = contact->GetOtherBody();
        if (m_IgnoreDynamic && other && other->GetType() == b2_dynamicBody)
            return false;
        m_ContactSeen = true;
        return true;
    }

    void GroundTracker::OnPostSolve(PhysicsContact* contact)
    {
        if (!Counts(contact))
            return;
        // The child index keeps each segment of one chain fixture a separate contact.
        const Key key(contact->GetOtherFixture(), contact->GetOtherChildIndex());
        const b2Vec2 normal = contact->GetNormal();
        // Example: flat ground gives the normal (0, -1) and counts. A 60 degree slope gives y =
        // -0.5 and still counts. A wall gives y = 0 and does not count. A held contact whose
        // normal tilts past the limit is dropped.
        if (normal.y <= GroundNormalY)
        {
            InsertGroundContact(key, normal);
            m_LastContactPoint = contact->GetMidPoint();
        }
        else
            EraseGroundContact(key);
    }

    void GroundTracker::InsertGroundContact(const Key& key, const b2Vec2& normal)
    {
        // Binary search over the list sorted by key: pointer first, then child index.
        const auto at = std::lower_bound(m_GroundContacts.begin(), m_GroundContacts.end(), key,
                                         [](const GroundContact& entry, const Key& k) { return entry.first < k; });
        // A contact already held keeps its first normal.
        if (at == m_GroundContacts.end() || at->first != key)
            m_GroundContacts.insert(at, GroundContact(key, normal));
    }

    void GroundTracker::EraseGroundContact(const Key& key)
    {
        // A key that is not held is ignored, so an end-contact for a non-ground contact does
        // nothing.
        const auto at = std::lower_bound(m_GroundContacts.begin(), m_GroundContacts.end(), key,
                                         [](const GroundContact& entry, const Key& k) { return entry.first < k; });
        if (at != m_GroundContacts.end() && at->first == key)
            m_GroundContacts.erase(at);
    }

    void GroundTracker::OnEndContact(PhysicsContact* contact)
    {
        if (Counts(contact))
            EraseGroundContact(Key(contact->GetOtherFixture(), contact->GetOtherChildIndex()));
    }

    // Runs after every sub-step, once the contact callbacks of that step have run.
    void GroundTracker::OnPostStep(const ZUtil::TimeStep& step)
    {
        // Saved first so that HasLanded and HasLeftGround compare this step with the previous one.
        m_WasOnGround = m_OnGround;
        m_TimeInState += step.GetDelta();
        b2Vec2 average(0.0f, 0.0f);
        if (!m_GroundContacts.empty())
        {
            m_StepsWithoutContact = 0;
            for (const auto& contact : m_GroundContacts)
                average += contact.second;
            // A plain mean of the stored normals, not renormalised. Two normals at opposite slopes
            // average to a vector shorter than one.
            average *= 1.0f / static_cast<float>(m_GroundContacts.size());
        }
        else
            ++m_StepsWithoutContact;
        // One step without ground is forgiven, the second leaves it; an
        // object that was not on the ground has nothing to be forgiven (else
        // one attached in mid-air would land for a step).
        m_OnGround = m_StepsWithoutContact == 0 || (m_WasOnGround && m_StepsWithoutContact < 2);
        if (m_OnGround != m_WasOnGround)
            m_TimeInState = 0.0f;
        // During a forgiven step the list is empty, so the normal taken here is (0, 0).
        if (m_OnGround)
            m_GroundNormal = average;
    }

    // The field order must match RestoreState exactly; the mask is not read.
    void GroundTracker::SaveState(SaveStateWriter& writer, uint32_t)
    {
        writer.WriteBool(m_ContactSeen);
        writer.WriteBool(m_OnGround);
        writer.WriteBool(m_WasOnGround);
        writer.WriteInt32(m_StepsWithoutContact);
        writer.WriteVector2(m_GroundNormal);
    }

    void GroundTracker::RestoreState(SaveStateReader& reader, uint32_t)
    {
        reader.ReadBool(m_ContactSeen);
        reader.ReadBool(m_OnGround);
        reader.ReadBool(m_WasOnGround);
        reader.ReadInt32(m_StepsWithoutContact);
        reader.ReadVector2(m_GroundNormal);
    }
}
