// The static collision shapes block read from arbitrary bytes: chains, loops
// and one-way platforms built into a level's world, then a few steps with a
// crate falling through them so Box2D meets every shape. Data errors are
// expected; crashes, Box2D assertions, leaks and allocations beyond what the
// input holds are not.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/LevelStaticPhysics.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/TimeStep.h"

#include "LevelFuzzSupport.h"

#include <box2d/box2d.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    LevelFuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    App::ProjectRuntime* project = LevelFuzz::BuilderProject();
    auto reader = ZUtil::BinaryReader::FromMemory(reinterpret_cast<const char*>(data), size);
    App::LevelRuntime level(nullptr, project);
    App::LevelPhysicsWorld* world = level.CreateLevelPhysicsWorld();
    try
    {
        level.ReadLevelStaticPhysics(*reader);
    }
    catch (const ZUtil::DataException&)
    {
        return 0;
    }

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(0.5f, 4.0f);
    b2Body* crate = world->GetWorld()->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(1.0f, 1.0f);
    crate->CreateFixture(&box, 1.0f);
    b2CircleShape ball;
    ball.m_radius = 0.5f;
    crate->CreateFixture(&ball, 1.0f);
    for (int i = 0; i < 4; ++i)
        level.Update(ZUtil::TimeStep(1.0f / 60.0f, 1, 1.0f / 60.0f, 1.0f));
    return 0;
}
