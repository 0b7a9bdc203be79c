/*
 * Builds engine-made contacts between two fixtures. Every constructor takes friction and
 * restitution from the fixtures through Box2D's own mixing functions, and the touching forms add
 * one point and its normal.
 */
#include "Framework/Physics/CustomContact.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

namespace App
{
    CustomContact::CustomContact(b2Fixture* a, b2Fixture* b, int32_t childA, int32_t childB)
        : fixtureA(a), childIndexA(childA), fixtureB(b), childIndexB(childB)
    {
        // Box2D's mixing rules: the geometric mean of the two frictions and the larger
        // restitution.
        friction = b2MixFriction(a->GetFriction(), b->GetFriction());
        restitution = b2MixRestitution(a->GetRestitution(), b->GetRestitution());
    }

    CustomContact::CustomContact(b2Fixture* a, b2Fixture* b, int32_t childA, int32_t childB,
                                 float pointX, float pointY, float normalX, float normalY)
        : CustomContact(a, b, childA, childB)
    {
        // Exactly one point; the second point and all impulses keep their zero defaults.
        touching = true;
        pointCount = 1;
        points[0].Set(pointX, pointY);
        normal.Set(normalX, normalY);
    }

    // Child index 0 on both sides, as for fixtures of a single child.
    CustomContact::CustomContact(b2Fixture* a, b2Fixture* b, const b2Vec2& point, const b2Vec2& normal)
        : CustomContact(a, b, 0, 0, point.x, point.y, normal.x, normal.y)
    {
    }
}
