#pragma once
#include <box2d/b2_math.h>

#include <cstdint>

class b2Fixture;

namespace App
{
    // A contact-like event between two fixtures that the engine makes without
    // Box2D. Friction and restitution are mixed from the fixtures as Box2D
    // mixes them; points are in world units.
    struct CustomContact
    {
        // Not touching, enabled, no points, zero normal, no impulses.
        CustomContact(b2Fixture* fixtureA, b2Fixture* fixtureB, int32_t childIndexA, int32_t childIndexB);
        // Touching, with one point and its normal.
        CustomContact(b2Fixture* fixtureA, b2Fixture* fixtureB, int32_t childIndexA, int32_t childIndexB,
                      float pointX, float pointY, float normalX, float normalY);
        CustomContact(b2Fixture* fixtureA, b2Fixture* fixtureB, const b2Vec2& point, const b2Vec2& normal);

        b2Fixture* fixtureA;
        int32_t childIndexA;
        b2Fixture* fixtureB;
        int32_t childIndexB;
        bool touching = false;
        bool enabled = true;
        float friction = 0.0f;
        float restitution = 0.0f;
        b2Vec2 normal{0.0f, 0.0f};
        int32_t pointCount = 0;
        b2Vec2 points[2] = {{0.0f, 0.0f}, {0.0f, 0.0f}};
        int32_t impulseCount = 0;
        float normalImpulses[2] = {0.0f, 0.0f};
        float tangentImpulses[2] = {0.0f, 0.0f};
    };
}
