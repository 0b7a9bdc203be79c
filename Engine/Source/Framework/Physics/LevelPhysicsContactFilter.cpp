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

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace App
{
    namespace
    {
        // World units, compared as squares.
        constexpr float CoincidentPoints = 1.0f;
        constexpr float NearEnd = 1.5f;

        float MaxAbs(const b2Vec2& v) { return std::max(std::fabs(v.x), std::fabs(v.y)); }

        // The squared distance between the two points of a face manifold, in
        // physics units, from its local data alone: each world point is its
        // clip point moved along the normal by half its separation, so
        // |p1 - p0|^2 = |d|^2 - 0.75 (d.n)^2 for the clip points' offset d.
        // Far cheaper than the world manifold, which most contacts never
        // need. It differs from the distance of the world points only by
        // rounding; *rounding receives a bound on each world point's error.
        float TwoPointDistanceSquared(const b2Contact& contact, float* rounding)
        {
            const b2Manifold& manifold = *contact.GetManifold();
            const b2Body* bodyA = contact.GetFixtureA()->GetBody();
            const b2Body* bodyB = contact.GetFixtureB()->GetBody();
            const b2Transform& xfA = bodyA->GetTransform();
            const b2Transform& xfB = bodyB->GetTransform();
            // The clip points are on the incident body, the normal on the
            // reference body: the offset turned into the reference frame.
            const bool faceA = manifold.type == b2Manifold::e_faceA;
            const b2Rot& reference = faceA ? xfA.q : xfB.q;
            const b2Rot& incident = faceA ? xfB.q : xfA.q;
            const b2Vec2 offset = b2MulT(reference, b2Mul(incident, manifold.points[1].localPoint - manifold.points[0].localPoint));
            const float along = b2Dot(offset, manifold.localNormal);

            // The world points are rounded at the scale of the positions and
            // shapes they are made from.
            const float reach = MaxAbs(xfA.p) + MaxAbs(xfB.p) + MaxAbs(manifold.localPoint) + MaxAbs(manifold.points[0].localPoint)
                                + MaxAbs(manifold.points[1].localPoint) + contact.GetFixtureA()->GetShape()->m_radius
                                + contact.GetFixtureB()->GetShape()->m_radius;
            *rounding = 16.0f * FLT_EPSILON * reach;
            return b2Dot(offset, offset) - 0.75f * along * along;
        }
    }

    void LevelPhysicsWorld::FilterContact(PhysicsContact& contact)
    {
        contact.SetSideA(true);
        const float scale2 = m_PhysicsToWorldScale * m_PhysicsToWorldScale;
        if (contact.GetPointCount() == 2)
        {
            // Only Box2D's contacts come here. Decided by the world points
            // (as the callbacks see them) only where rounding could tip the
            // cheap distance across the limit.
            const float limit2 = CoincidentPoints * CoincidentPoints;
            float rounding = 0.0f;
            const float distance2 = TwoPointDistanceSquared(*contact.GetContact(), &rounding) * scale2;
            const float error = rounding * m_PhysicsToWorldScale;
            const float band = 4.0f * error * (CoincidentPoints + error) + 64.0f * FLT_EPSILON * limit2;
            const bool coincide = std::fabs(distance2 - limit2) > band
                                      ? distance2 <= limit2
                                      : b2DistanceSquared(contact.GetPhysicsPoint(0), contact.GetPhysicsPoint(1)) * scale2 <= limit2;
            if (coincide)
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
