/*
 * Gives the registry tests two owner kinds that differ only in type. Each is an entity of the
 * runtime that also counts as one of its mem objects, with a fixed id and its own component
 * holder. Trait specializations map Instance and Layer to their owner kinds so factories built for
 * these types carry that kind. Door and OtherDoor are instance behaviours, Overrides accepts any
 * entity, and MakeData writes a builder record and reads it back through the runtime to produce
 * shared behaviour data.
 */
#pragma once
// Entity kinds and behaviours of the registry's tests: an instance-like and a
// layer-like owner, each a plain entity of the level runtime.
#include "FrameworkTestSupport.h"
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Behaviours/BehaviourOwnerKind.h"
#include "Framework/Entities/Entity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/MemObject.h"

namespace BehaviourTest
{
    class Owner : public App::Entity, public App::MemObject
    {
    public:
        // The id comes from a raw value. The name is that id's string, which becomes the first
        // part of a behaviour's debug name.
        Owner(App::Runtime* runtime, uint64_t id) : Entity(runtime), MemObject(runtime), m_Id(App::EntityId::FromValue(id)) {}
        App::EntityId GetId() const override { return m_Id; }
        // These owners carry no properties.
        const App::PropertySet* GetProperties() const override { return nullptr; }
        std::string GetName() const override { return m_Id.ToString(); }
        App::ComponentHolder& Components() { return m_Components; }

    private:
        App::EntityId m_Id;
        App::ComponentHolder m_Components;
    };

    class Instance : public Owner
    {
    public:
        using Owner::Owner;
    };

    class Layer : public Owner
    {
    public:
        using Owner::Owner;
    };
}

namespace App
{
    template <>
    struct BehaviourOwnerKindOf<BehaviourTest::Instance>
    {
        static constexpr BehaviourOwnerKind value = BehaviourOwnerKind::Instance;
    };
    template <>
    struct BehaviourOwnerKindOf<BehaviourTest::Layer>
    {
        static constexpr BehaviourOwnerKind value = BehaviourOwnerKind::Layer;
    };
}

namespace BehaviourTest
{
    // Queues its activation at its "activatePriority", as behaviours do.
    class Door : public App::BehaviourComponent<Instance>
    {
    public:
        // The runtime must be a LevelRuntime because of the cast below. Speed defaults to 1.0 and
        // the activation priority to 0 when the data omits them.
        Door(App::Runtime* runtime, Instance* owner, App::SharedBehaviourData* data)
            : BehaviourComponent(runtime, owner, data)
        {
            speed = GetFloatProperty("speed", 1.0f);
            // Activation is queued rather than set here. In a running level it runs before
            // creation returns, as the tests check through activated.
            static_cast<App::LevelRuntime*>(runtime)->AddDeferredCall([this] { activated = true; },
                                                                      GetIntProperty("activatePriority", 0));
        }

        float speed;
        bool activated = false;
    };

    // Identical to Door apart from its type, so a dynamic_cast shows which factory created a
    // component.
    class OtherDoor : public Door
    {
    public:
        using Door::Door;
    };

    class Overrides : public App::BehaviourComponent<App::Entity>
    {
    public:
        using BehaviourComponent::BehaviourComponent;
    };

    // Behaviour data from the builder's record.
    inline App::SharedBehaviourData* MakeData(App::Runtime& runtime, const Fenmoor::DataBuilder::BehaviourRecord& record)
    {
        // The record is serialized with the data builder and parsed back, so test data goes
        // through the same reading path as level data.
        const std::vector<char> bytes = FenmoorTest::RecordBytes(
            [&](ZUtil::BinaryWriter& out) { Fenmoor::DataBuilder::WriteBehaviour(out, record); });
        const auto reader = ZUtil::BinaryReader::FromVector(bytes);
        return runtime.CreateSharedBehaviourData(*reader);
    }
}
