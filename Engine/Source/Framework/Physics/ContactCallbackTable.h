#pragma once
#include "Framework/Physics/ContactCallbacks.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace App
{
    class InstanceEntity;

    // The callbacks of one contact event by watched entity. Box2D asks it for
    // both entities of every contact in every step, so lookups probe one flat
    // array (open addressing, at most half full) instead of chasing hash
    // nodes; entries never move once made, and are never removed.
    class ContactCallbackTable
    {
    public:
        bool IsEmpty() const { return m_Entries.empty(); }
        // Grows whenever an entity gets its entry: a lookup made before is
        // still right while the size stays the same.
        std::size_t GetSize() const { return m_Entries.size(); }

        // The entity's entry, made on first use.
        ContactCallbacks& operator[](InstanceEntity* entity)
        {
            if (ContactCallbacks* found = Find(entity))
                return *found;
            if ((m_Entries.size() + 1) * 2 > m_Slots.size())
                Grow();
            m_Entries.emplace_back();
            Insert(entity, &m_Entries.back());
            return m_Entries.back();
        }

        // Null when the entity has no entry.
        ContactCallbacks* Find(const InstanceEntity* entity) const
        {
            if (m_Slots.empty())
                return nullptr;
            for (std::size_t i = Hash(entity);; i = (i + 1) & m_Mask)
            {
                const Slot& slot = m_Slots[i];
                if (slot.entity == entity && slot.callbacks)
                    return slot.callbacks;
                if (!slot.callbacks)
                    return nullptr;
            }
        }

    private:
        struct Slot
        {
            const InstanceEntity* entity = nullptr;
            ContactCallbacks* callbacks = nullptr;
        };

        std::size_t Hash(const InstanceEntity* entity) const
        {
            const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(entity));
            return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & m_Mask;
        }

        void Insert(const InstanceEntity* entity, ContactCallbacks* callbacks)
        {
            std::size_t i = Hash(entity);
            while (m_Slots[i].callbacks)
                i = (i + 1) & m_Mask;
            m_Slots[i] = Slot{entity, callbacks};
        }

        void Grow()
        {
            std::vector<Slot> old = std::move(m_Slots);
            m_Slots.assign(old.empty() ? 16 : old.size() * 2, Slot());
            m_Mask = m_Slots.size() - 1;
            for (const Slot& slot : old)
                if (slot.callbacks)
                    Insert(slot.entity, slot.callbacks);
        }

        std::deque<ContactCallbacks> m_Entries;
        std::vector<Slot> m_Slots;
        std::size_t m_Mask = 0;
    };
}
