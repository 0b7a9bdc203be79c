// The contact filter run in PreSolve before any callback: a box sliding over
// the joint of two chain segments, or touching a chain only with a corner
// near a segment's end, must not catch on the seam; two-point contacts whose
// points nearly coincide (a corner resting on a corner) are ignored.
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsContact.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

namespace App
{
    namespace
    {
        // World units, compared as squares.
        constexpr float CoincidentPoints = 1.0f;
        constexpr float NearEnd = 1.5f;
    }

    void LevelPhysicsWorld::FilterContact(PhysicsContact& contact)
    {
        contact.SetSideA(true);
        const float scale2 = m_PhysicsToWorldScale * m_PhysicsToWorldScale;
        if (contact.GetPointCount() == 2)
        {
            if (b2DistanceSquared(contact.GetPhysicsPoint(0), contact.GetPhysicsPoint(1)) * scale2
                <= CoincidentPoints * CoincidentPoints)
                contact.SetEnabled(false);
            return;
        }

        const bool chainA = contact.GetFixture()->GetType() == b2Shape::e_chain;
        const bool chainB = contact.GetOtherFixture()->GetType() == b2Shape::e_chain;
        if (!chainA && !chainB)
            return;
        contact.SetSideA(chainA);
        const b2Fixture* other = contact.GetOtherFixture();
        const b2Shape::Type otherType = other->GetType();
        if (otherType == b2Shape::e_circle)
        {
            contact.SetSideA(true);
            return;
        }

        // The chain's own vertices: static chains stand at the origin.
        b2EdgeShape edge;
        static_cast<const b2ChainShape*>(contact.GetFixture()->GetShape())->GetChildEdge(&edge, contact.GetChildIndex());
        const b2Vec2 e1 = edge.m_vertex1;
        const b2Vec2 e2 = edge.m_vertex2;
        const b2Vec2 p = contact.GetPhysicsPoint(0);
        const float near2 = NearEnd * NearEnd;
        const bool nearEnd = b2Dot(p - e2, e1 - e2) < 0.0f || b2Dot(p - e1, e2 - e1) < 0.0f
                             || b2DistanceSquared(p, e1) * scale2 <= near2 || b2DistanceSquared(p, e2) * scale2 <= near2;
        if (nearEnd)
        {
            if (otherType == b2Shape::e_polygon)
            {
                const auto* polygon = static_cast<const b2PolygonShape*>(other->GetShape());
                const b2Transform& transform = other->GetBody()->GetTransform();
                for (int32 i = 0; i < polygon->m_count; ++i)
                    if (b2DistanceSquared(b2Mul(transform, polygon->m_vertices[i]), p) * scale2 <= near2)
                    {
                        contact.SetEnabled(false);
                        break;
                    }
            }
            else
                contact.SetEnabled(false);
        }
        contact.SetSideA(true);
    }
}
