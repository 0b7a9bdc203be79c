#pragma once
#include "Framework/SaveState/StateSaveable.h"

#include <box2d/b2_math.h>

#include <cstdint>
#include <utility>
#include <vector>

class b2Fixture;

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class InstanceEntity;
    class LevelRuntime;
    class PhysicsContact;

    // Whether one object stands on something: it keeps the object's contacts
    // whose normal points down from it (surfaces up to 60 degrees steep) and
    // decides after every physics step, leaving the ground only after a
    // second step without such a contact. Owners keep it as a member and
    // attach it once; it must live as long as their level, whose world keeps
    // its callbacks.
    class GroundTracker : public StateSaveable
    {
    public:
        explicit GroundTracker(LevelRuntime* runtime);
        ~GroundTracker() override;

        // Registers the contact callbacks and the post-step listener (order
        // 0) and starts off the ground. Contacts of dynamic bodies do not
        // count when ignoreDynamic.
        void Attach(InstanceEntity* entity, bool ignoreDynamic);

        bool IsOnGround() const { return m_OnGround; }
        bool HasLanded() const { return m_OnGround && !m_WasOnGround; }
        bool HasLeftGround() const { return m_WasOnGround && !m_OnGround; }
        // Seconds since the state last changed.
        float GetTimeInState() const { return m_TimeInState; }
        // The average normal (from the object towards the ground) while on it.
        b2Vec2 GetGroundNormal() const { return m_GroundNormal; }
        // World units.
        b2Vec2 GetLastContactPoint() const { return m_LastContactPoint; }

        void SaveState(SaveStateWriter& writer, uint32_t mask) override;
        void RestoreState(SaveStateReader& reader, uint32_t mask) override;

        // A contact is ground when its normal's y is at most this.
        static constexpr float GroundNormalY = -0.5f;

    private:
        using Key = std::pair<const b2Fixture*, int32_t>;
        using GroundContact = std::pair<Key, b2Vec2>;

        // False when the contact does not count at all.
        bool Counts(PhysicsContact* contact);
        void OnPostSolve(PhysicsContact* contact);
        void OnEndContact(PhysicsContact* contact);
        void OnPostStep(const ZUtil::TimeStep& step);
        void InsertGroundContact(const Key& key, const b2Vec2& normal);
        void EraseGroundContact(const Key& key);

        LevelRuntime* m_Runtime;
        // Sorted by key (pointer, then child index); a flat list with room
        // for a few contacts, so landing and leaving allocate nothing.
        std::vector<GroundContact> m_GroundContacts;
        bool m_IgnoreDynamic = false;
        bool m_ContactSeen = true;
        bool m_OnGround = false;
        bool m_WasOnGround = false;
        float m_TimeInState = 0.0f;
        b2Vec2 m_GroundNormal{0.0f, 0.0f};
        b2Vec2 m_LastContactPoint{0.0f, 0.0f};
        int32_t m_StepsWithoutContact = 0;
    };
}
