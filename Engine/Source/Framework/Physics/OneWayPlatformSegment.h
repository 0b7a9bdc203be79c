#pragma once
#include <box2d/b2_math.h>

#include <cstdint>
#include <map>
#include <utility>

class b2Fixture;

namespace App
{
    class PhysicsContact;

    // One straight piece of a one-way platform: objects that first touch it
    // from above, pressed down onto it, stand on it; objects that meet it any
    // other way, or whose contact points get 0.05 physics units below its
    // line, pass through until all their contacts with it have ended. Kept per
    // other fixture and child, so two shapes of one body pass independently.
    class OneWayPlatformSegment
    {
    public:
        // Ends in body space, physics units, in the file's order.
        OneWayPlatformSegment(b2Fixture* fixture, const b2Vec2& first, const b2Vec2& second);

        b2Fixture* GetFixture() const { return m_Fixture; }
        b2Vec2 GetLeft() const { return m_Left; }
        b2Vec2 GetRight() const { return m_Right; }
        b2Vec2 GetUp() const { return m_Up; }

        // The contact as the platform's side sees it.
        void BeginContact(PhysicsContact* contact);
        void EndContact(PhysicsContact* contact);
        void PreSolve(PhysicsContact* contact);

        // Some overlapping object is being held up by the segment.
        bool HasSolidContact() const;

        static constexpr float PassDepth = 0.05f;
        static constexpr float UpThreshold = 0.01f;

    private:
        struct Passage
        {
            int32_t contacts = 0;
            bool solid = true;
            bool fresh = true;
        };
        using Key = std::pair<const b2Fixture*, int32_t>;

        // True when the other object's one-way mode decided the contact.
        static bool ApplyOverride(PhysicsContact* contact);

        b2Fixture* m_Fixture;
        b2Vec2 m_Left;
        b2Vec2 m_Right;
        b2Vec2 m_Direction;
        b2Vec2 m_Up;
        std::map<Key, Passage> m_Passages;
    };
}
