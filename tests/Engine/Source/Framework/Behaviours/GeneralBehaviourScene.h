/*
 * Test behaviours plug in through Recorder, which joins a level behaviour component with the
 * interfaces it implements and gives each one a CallLog that its overrides append to. Scene
 * registers those types under their "Test..." names, then gathers class records in projectRecord
 * and placed objects in sketch until Load. Load reads both into a project runtime and a level
 * runtime. Object, Find, Update and Save all go through level, so they need Load to have run
 * first.
 */
#pragma once
// A level of the test's own for the general object behaviours: a project
// whose classes the test adds, one layout with one layer, flat ground, and
// objects placed from those classes, read through the level runtime's
// factories and stepped in fixed 1/60 s frames. Test-only implementers of
// the interfaces the behaviours look up (a killable, an enemy affector and
// collectible delegates) are registered under "Test..." names for the
// scene's life.
#include "FrameworkTestSupport.h"
#include "LevelSketch.h"

#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Behaviours/BehaviourComponentRegistry.h"
#include "Framework/Behaviours/ICollectibleObjectDelegate.h"
#include "Framework/Behaviours/ICollectibleObjectGroupDelegate.h"
#include "Framework/Behaviours/IKillable.h"
#include "Framework/Behaviours/IKillableEnemyAffector.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/SaveState/SaveStateManager.h"
#include "Framework/SaveState/SaveStateStore.h"
#include "ZUtil/TimeStep.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace GeneralTest
{
    namespace DB = Fenmoor::DataBuilder;

    // Records each call with the other object.
    struct CallLog
    {
        // The first of each pair is the call's name ("kill", "hit", "hurt", "collected" or "cell
        // N"); the second is the object passed to that call.
        std::vector<std::pair<std::string, App::InstanceEntity*>> calls;
        // Counts only exact name matches, so Count("cell") finds none of the "cell N" entries.
        int Count(const std::string& what) const
        {
            int n = 0;
            for (const auto& call : calls)
                n += call.first == what ? 1 : 0;
            return n;
        }
    };

    // Subclasses take this constructor with using Recorder::Recorder, so each can be built from
    // the same runtime, owner and data arguments and forwards them to the behaviour component.
    template <class... Interfaces>
    class Recorder : public App::BehaviourComponent<App::InstanceEntity>, public Interfaces...
    {
    public:
        Recorder(App::Runtime* runtime, App::InstanceEntity* owner, App::SharedBehaviourData* data)
            : BehaviourComponent<App::InstanceEntity>(runtime, owner, data)
        {
        }
        CallLog log;
    };

    // Dies when killed.
    class TestKillable : public Recorder<App::IKillable>
    {
    public:
        using Recorder::Recorder;
        void Kill(App::InstanceEntity* killer) override
        {
            log.calls.emplace_back("kill", killer);
            // The call is logged first, so a kill is recorded even though the owner is dead by the
            // time the call returns.
            GetOwner()->SetAlive(false);
        }
    };

    class TestAffector : public Recorder<App::IKillableEnemyAffector>
    {
    public:
        using Recorder::Recorder;
        void OnEnemyHit(App::InstanceEntity* enemy) override { log.calls.emplace_back("hit", enemy); }
        void OnHurtByEnemy(App::InstanceEntity* enemy) override { log.calls.emplace_back("hurt", enemy); }
    };

    class TestCollectibleDelegate : public Recorder<App::ICollectibleObjectDelegate>
    {
    public:
        using Recorder::Recorder;
        void OnCollected(App::InstanceEntity* collector) override { log.calls.emplace_back("collected", collector); }
    };

    class TestGroupDelegate : public Recorder<App::ICollectibleObjectGroupDelegate>
    {
    public:
        using Recorder::Recorder;
        void OnCellCollected(int32_t cell, App::InstanceEntity* collector) override
        {
            // The cell index is part of the name, so calls for two different cells never share a
            // first entry.
            log.calls.emplace_back("cell " + std::to_string(cell), collector);
        }
    };

    inline DB::BehaviourRecord Behaviour(uint64_t id, const char* name, DB::Properties properties = {})
    {
        DB::BehaviourRecord record;
        record.id = id;
        record.name = name;
        record.properties = std::move(properties);
        return record;
    }

    // Properties of a box body of that kind ("Dynamic", "Static", ...).
    inline DB::Properties Body(const char* type, DB::Properties more = {})
    {
        DB::Properties properties = {{"physics", "Box"},
                                     {"physicsType", type},
                                     {"physicsRestitution", "0"},
                                     {"physicsRotationFixed", "1"},
                                     {"physicsAllowSleep", "0"}};
        // The extra properties go after the defaults, and both lists keep their order.
        properties.insert(properties.end(), more.begin(), more.end());
        return properties;
    }

    struct Scene
    {
        // Each frame of Update passes this fixed step to the level, so 60 frames are one second of
        // physics time.
        static constexpr float Frame = 1.0f / 60.0f;
        static constexpr uint64_t Layout = 10;
        static constexpr uint64_t Layer = 20;
        static constexpr float GroundY = 0.0f;

        // When ground is on, it is a segment at y 0 from x -4000 to 4000, so a box resting on it
        // has its centre at half its height; a 10-high box rests at y 5.
        explicit Scene(bool ground = true)
        {
            auto& registry = App::BehaviourComponentRegistry::Get();
            registry.Register("TestKillable", App::CreateBehaviourComponentFactory<App::InstanceEntity, TestKillable>());
            registry.Register("TestAffector", App::CreateBehaviourComponentFactory<App::InstanceEntity, TestAffector>());
            registry.Register("TestCollectibleDelegate",
                              App::CreateBehaviourComponentFactory<App::InstanceEntity, TestCollectibleDelegate>());
            registry.Register("TestGroupDelegate",
                              App::CreateBehaviourComponentFactory<App::InstanceEntity, TestGroupDelegate>());
            sketch.AddLayout(Layout);
            sketch.AddLayer(Layer, Layout);
            if (ground)
                sketch.collisionShapes.push_back({1, 40, false, {{-4000, 0}, {4000, 0}}});
        }
        // The level is released before the project it was read against, and both go before the
        // members declared earlier.
        ~Scene()
        {
            level.reset();
            project.reset();
        }
        // One scene owns its level and project runtimes, so it cannot be copied.
        Scene(const Scene&) = delete;
        Scene& operator=(const Scene&) = delete;

        // A class of the project: its own properties, built-in type and
        // behaviours.
        void AddClass(uint64_t id, DB::Properties properties = {}, uint64_t typeId = 0,
                      std::vector<DB::BehaviourRecord> behaviours = {})
        {
            // The record is only read in Load, so classes added after Load have no effect.
            DB::ObjectRecord record;
            record.id = id;
            record.properties = std::move(properties);
            record.typeId = typeId;
            record.behaviours = std::move(behaviours);
            projectRecord.classes.push_back(std::move(record));
        }

        // An object of a class (0: none) of size width x height centred at
        // (x, y), with more properties and behaviours of its own.
        void AddObject(uint64_t id, uint64_t classId, float x, float y, float width, float height,
                       DB::Properties properties = {}, std::vector<DB::BehaviourRecord> behaviours = {},
                       uint64_t typeId = 0)
        {
            // Position and size are appended after the caller's own properties.
            properties.insert(properties.end(), {{"x", std::to_string(x)},
                                                 {"y", std::to_string(y)},
                                                 {"width", std::to_string(width)},
                                                 {"height", std::to_string(height)}});
            sketch.AddInstance(id, Layer, std::move(properties), typeId);
            // This relies on AddInstance having appended the new instance as the last one in
            // sketch.instances.
            sketch.instances.back().object.classId = classId;
            sketch.instances.back().object.behaviours = std::move(behaviours);
        }

        void Load()
        {
            // The project is read first and passed into the level runtime as a raw pointer, so
            // project must outlive level. The destructor keeps that order.
            project = FenmoorTest::ReadProject(projectRecord);
            const std::vector<char> bytes = sketch.FileBytes();
            const auto reader = ZUtil::BinaryReader::FromVector(bytes);
            level = std::make_unique<App::LevelRuntime>(nullptr, project.get(), *reader);
            // Called once, straight after the level is built and before any Update.
            level->StartDeferredCalls();
        }

        App::InstanceEntity* Object(uint64_t id) const
        {
            // A linear search in creation order that returns the first object with that id, or
            // nullptr if there is none.
            for (App::InstanceEntity* instance : level->GetInstancesInCreationOrder())
                if (instance->GetId().GetValue() == id)
                    return instance;
            return nullptr;
        }
        template <class T>
        T* Find(uint64_t id) const
        {
            App::InstanceEntity* instance = Object(id);
            // Returns nullptr when there is no object with that id or it has no component of type
            // T.
            return instance ? instance->FindComponent<T>() : nullptr;
        }

        void Update(int frames = 1)
        {
            // Zero or a negative count steps nothing.
            for (int i = 0; i < frames; ++i)
                level->Update(ZUtil::TimeStep(Frame, 1, Frame, 1.0f));
        }

        // The level's saved state (the objects' and behaviours' category
        // 1), in a store of the test's.
        App::SaveStateStore* Save()
        {
            App::SaveStateStore* store = level->CreateSaveStateStore(0);
            // Category 1 is written into the new store, and the returned store is the one a later
            // SaveStateManager Load reads back.
            level->GetSaveStateManager()->Save(store, 1);
            return store;
        }

        // Declared first, so it is destroyed last, after the level and project are gone.
        FenmoorTest::RegistryReset registryReset;
        DB::ProjectRecord projectRecord;
        FenmoorTest::LevelSketch sketch;
        std::unique_ptr<App::ProjectRuntime> project;
        std::unique_ptr<App::LevelRuntime> level;
    };
}
