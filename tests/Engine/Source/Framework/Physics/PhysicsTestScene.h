#pragma once
// A level with its physics world and bodies attached to level objects by
// hand (as the physics component will), for the world's and the contacts'
// tests.
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "ZUtil/TimeStep.h"

#include <box2d/box2d.h>

#include <cstdint>

namespace FenmoorTest
{
    constexpr float FrameTime = 1.0f / 60.0f;

    struct PhysicsScene
    {
        explicit PhysicsScene(App::ProjectRuntime* project = nullptr) : level(nullptr, project)
        {
            physics = level.CreateLevelPhysicsWorld();
        }

        b2World& World() { return *physics->GetWorld(); }

        // One level update of a 1/60 s frame (or the given record).
        void Update(int frames = 1, const ZUtil::TimeStep& step = ZUtil::TimeStep(FrameTime, 1, FrameTime, 1.0f))
        {
            for (int i = 0; i < frames; ++i)
                level.Update(step);
        }

        // A box in physics units; entity may be null.
        b2Body* AddBox(App::InstanceEntity* entity, b2BodyType type, b2Vec2 centre, b2Vec2 halfSize,
                       float density = 1.0f, float friction = 0.2f)
        {
            b2PolygonShape shape;
            shape.SetAsBox(halfSize.x, halfSize.y);
            return AddBody(entity, type, centre, shape, density, friction);
        }

        b2Body* AddBody(App::InstanceEntity* entity, b2BodyType type, b2Vec2 centre, const b2Shape& shape,
                        float density = 1.0f, float friction = 0.2f)
        {
            b2BodyDef def;
            def.type = type;
            def.position = centre;
            def.userData.pointer = reinterpret_cast<uintptr_t>(entity);
            b2Body* body = World().CreateBody(&def);
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.density = density;
            fixture.friction = friction;
            body->CreateFixture(&fixture);
            return body;
        }

        App::InstanceEntity* NewEntity() { return level.CreateEmptyInstance(nullptr); }

        App::LevelRuntime level;
        App::LevelPhysicsWorld* physics = nullptr;
    };
}
