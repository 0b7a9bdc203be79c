#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>

namespace App
{
    class ClassEntity;
    class InstanceEntity;
    class PhysicsContact;

    // The contact callbacks one entity registered for one contact event:
    // those for one other entity, those for instances of one class, those for
    // any contact. Lists keep registration order and are walked by position;
    // a callback never moves once added, so one may register more while it
    // runs.
    //
    // Box2D asks for these twice per contact and step, so what nearly every
    // entity has, one any-contact callback, sits inline in one cache line;
    // further callbacks and the keyed lists live behind one pointer.
    class alignas(64) ContactCallbacks
    {
    public:
        using Callback = std::function<void(PhysicsContact*)>;

        void Add(Callback callback)
        {
            if (m_AnyCount++ == 0)
                m_FirstAny = std::move(callback);
            else
                More().any.push_back(std::move(callback));
        }
        void AddForEntity(InstanceEntity* other, Callback callback) { More().byEntity[other].push_back(std::move(callback)); }
        void AddForClass(ClassEntity* classEntity, Callback callback) { More().byClass[classEntity].push_back(std::move(callback)); }

        // The callbacks keyed by the contact's other entity, then by its
        // class, then the any-contact ones; empty functions are skipped.
        void Dispatch(PhysicsContact* contact) const;

    private:
        using List = std::deque<Callback>;
        struct MoreCallbacks
        {
            std::unordered_map<InstanceEntity*, List> byEntity;
            std::unordered_map<ClassEntity*, List> byClass;
            // The any-contact callbacks after the first.
            List any;
        };

        MoreCallbacks& More()
        {
            if (!m_More)
                m_More = std::make_unique<MoreCallbacks>();
            return *m_More;
        }
        void DispatchKeyed(PhysicsContact* contact) const;
        static void Run(const List& list, PhysicsContact* contact);

        Callback m_FirstAny;
        std::unique_ptr<MoreCallbacks> m_More;
        uint32_t m_AnyCount = 0;
    };
}
