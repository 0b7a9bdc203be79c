#pragma once
// A whole level file of the data builder's, loaded the way the game loads it
// (world after the layouts, collision shapes, then objects) and started: the
// fixture of the physics objects' tests.
#include "FrameworkTestSupport.h"
#include "LevelSketch.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsComponent.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/TimeStep.h"

#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <string>

namespace FenmoorTest
{
    struct ObjectScene
    {
        static constexpr float Frame = 1.0f / 60.0f;
        static constexpr uint64_t Layout = 10;
        static constexpr uint64_t Layer = 100;

        ObjectScene()
        {
            sketch.AddLayout(Layout, {{"name", "Main"}});
            sketch.AddLayer(Layer, Layout, {{"name", "Front"}});
        }

        // An object of size width x height centred at (x, y), with more
        // properties.
        void AddObject(uint64_t id, float x, float y, float width, float height,
                       Fenmoor::DataBuilder::Properties properties = {}, uint64_t typeId = 0)
        {
            properties.insert(properties.end(), {{"x", std::to_string(x)},
                                                 {"y", std::to_string(y)},
                                                 {"width", std::to_string(width)},
                                                 {"height", std::to_string(height)}});
            sketch.AddInstance(id, Layer, std::move(properties), typeId);
        }

        void AddShape(int32_t type, uint64_t bodyId, bool loop, std::vector<std::array<int32_t, 2>> points)
        {
            sketch.collisionShapes.push_back({type, bodyId, loop, std::move(points)});
        }

        // Reads the level and runs its set-up calls.
        App::LevelRuntime& Load()
        {
            const std::vector<char> bytes = sketch.FileBytes();
            const auto reader = ZUtil::BinaryReader::FromVector(bytes);
            level = std::make_unique<App::LevelRuntime>(nullptr, project.get(), *reader);
            level->StartDeferredCalls();
            return *level;
        }

        App::LevelPhysicsWorld& Physics() { return *level->GetPhysicsWorld(); }
        b2World& World() { return *level->GetPhysicsWorld()->GetWorld(); }

        void Update(int frames = 1)
        {
            for (int i = 0; i < frames; ++i)
                level->Update(ZUtil::TimeStep(Frame, 1, Frame, 1.0f));
        }

        // The object of that id read from the file.
        App::InstanceEntity* Object(uint64_t id) const
        {
            for (const auto& entry : level->GetInstancesByLayer())
                if (entry.second->GetId().GetValue() == id)
                    return entry.second;
            return nullptr;
        }
        App::PhysicsComponent* Component(uint64_t id) const
        {
            App::InstanceEntity* object = Object(id);
            return object ? object->GetPhysicsComponent() : nullptr;
        }
        b2Body* Body(uint64_t id) const
        {
            App::PhysicsComponent* component = Component(id);
            return component ? component->GetBody() : nullptr;
        }

        RegistryReset registry;
        std::unique_ptr<App::ProjectRuntime> project = ReadProject(Fenmoor::DataBuilder::ProjectRecord());
        LevelSketch sketch;
        std::unique_ptr<App::LevelRuntime> level;
    };
}
