#pragma once
#include <deque>
#include <functional>
#include <unordered_map>

namespace App
{
    class ClassEntity;
    class InstanceEntity;
    class PhysicsContact;

    // The contact callbacks one entity registered for one contact event:
    // those for one other entity, those for instances of one class, those for
    // any contact. Lists keep registration order and are walked by position;
    // a deque never moves a callback, so one may register more while it runs.
    class ContactCallbacks
    {
    public:
        using Callback = std::function<void(PhysicsContact*)>;

        void Add(Callback callback) { m_Any.push_back(std::move(callback)); }
        void AddForEntity(InstanceEntity* other, Callback callback) { m_ByEntity[other].push_back(std::move(callback)); }
        void AddForClass(ClassEntity* classEntity, Callback callback) { m_ByClass[classEntity].push_back(std::move(callback)); }

        // The callbacks keyed by the contact's other entity, then by its
        // class, then the any-contact ones; empty functions are skipped.
        void Dispatch(PhysicsContact* contact) const;

    private:
        using List = std::deque<Callback>;
        static void Run(const List& list, PhysicsContact* contact);

        std::unordered_map<InstanceEntity*, List> m_ByEntity;
        std::unordered_map<ClassEntity*, List> m_ByClass;
        List m_Any;
    };
}
