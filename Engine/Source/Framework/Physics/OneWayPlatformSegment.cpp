/*
 * Decides, contact by contact, whether an object collides with one one-way platform segment, using
 * its begin, end and pre-solve events. Each other fixture and child index touching the segment has
 * a passage record: it is counted up at begin and erased when its count of contacts reaches zero.
 * PreSolve clears a passage's solid flag once a contact point lies more than PassDepth below the
 * segment. While a passage is fresh, PreSolve suppresses the contact until the normal points far
 * enough along the segment's up. A component's one-way mode can force the contact on or off
 * instead.
 */
#include "Framework/Physics/OneWayPlatformSegment.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Framework/Physics/PhysicsContact.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

namespace App
{
    OneWayPlatformSegment::OneWayPlatformSegment(b2Fixture* fixture, const b2Vec2& first, const b2Vec2& second)
        : m_Fixture(fixture), m_Left(first), m_Right(second)
    {
        // The endpoints are ordered by x, so m_Up, the left normal of left-to-right, points upward
        // for any non-vertical segment. Example: the points (2,0), (0,0) become left (0,0) and
        // right (2,0), with direction (1,0) and up (0,1).
        if (second.x < first.x)
        {
            m_Left = second;
            m_Right = first;
        }
        m_Direction = m_Right - m_Left;
        // A zero-length segment keeps a zero direction and therefore a zero up.
        if (m_Direction.Length() >= b2_epsilon)
            m_Direction.Normalize();
        m_Up.Set(-m_Direction.y, m_Direction.x);
    }

    bool OneWayPlatformSegment::ApplyOverride(PhysicsContact* contact)
    {
        const InstanceEntity* other = contact->GetOtherEntity();
        const PhysicsComponent* physics = other ? other->GetPhysicsComponent() : nullptr;
        if (!physics)
            return false;
        switch (physics->GetOneWayMode())
        {
        case PhysicsComponent::OneWayAlwaysCollide:
            contact->SetEnabled(true);
            return true;
        case PhysicsComponent::OneWayNeverCollide:
            contact->SetEnabled(false);
            return true;
        default:
            return false;
        }
    }

    void OneWayPlatformSegment::BeginContact(PhysicsContact* contact)
    {
        if (contact->GetFixture() != m_Fixture)
            return;
        // One fixture can touch the segment through several contacts, so each passage counts them.
        ++m_Passages[Key(contact->GetOtherFixture(), contact->GetOtherChildIndex())].contacts;
        ApplyOverride(contact);
    }

    void OneWayPlatformSegment::EndContact(PhysicsContact* contact)
    {
        if (contact->GetFixture() != m_Fixture)
            return;
        const auto found = m_Passages.find(Key(contact->GetOtherFixture(), contact->GetOtherChildIndex()));
        if (found == m_Passages.end())
            return;
        if (--found->second.contacts <= 0)
            m_Passages.erase(found);
    }

    void OneWayPlatformSegment::PreSolve(PhysicsContact* contact)
    {
        if (contact->GetFixture() != m_Fixture)
            return;
        const auto found = m_Passages.find(Key(contact->GetOtherFixture(), contact->GetOtherChildIndex()));
        if (found == m_Passages.end())
            return;
        if (ApplyOverride(contact))
            return;
        Passage& passage = found->second;
        const b2Vec2 normal = contact->GetNormal();

        if (passage.solid)
        {
            const b2Vec2 origin = m_Fixture->GetBody()->GetPosition();
            const b2Vec2 left = origin + m_Left;
            const b2Vec2 right = origin + m_Right;
            const b2Vec2 along = right - left;
            const float length2 = along.LengthSquared();
            const int32_t points = contact->GetPointCount();
            for (int32_t i = 0; i < points && passage.solid; ++i)
            {
                const b2Vec2 p = contact->GetPhysicsPoint(i);
                // Points on the up side are skipped. Example with left (0,0) and right (2,0):
                // p=(1,1) gives a cross of 2 and is skipped; p=(1,-1) gives -2, and its depth
                // below the line, 1, is compared with PassDepth.
                if (b2Cross(left - p, right - p) >= 0.0f)
                    continue;
                const float cross = b2Cross(along, p - left);
                // Squared distance from the line, compared without dividing.
                if (cross * cross >= PassDepth * PassDepth * length2)
                    passage.solid = false;
            }
        }

        bool suppressed = false;
        if (passage.solid && passage.fresh)
        {
            if (b2Dot(m_Up, normal) < UpThreshold)
                suppressed = true;
            else
                passage.fresh = false;
        }

        // A contact that is already disabled, whether by the seam filter or otherwise, stays
        // disabled.
        if (contact->IsEnabled())
            contact->SetEnabled(passage.solid && !suppressed);
    }

    bool OneWayPlatformSegment::HasSolidContact() const
    {
        for (const auto& passage : m_Passages)
            if (passage.second.solid && passage.second.contacts > 0)
                return true;
        return false;
    }
}
