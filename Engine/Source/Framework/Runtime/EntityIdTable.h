#pragma once
#include "Framework/EntityId.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace App
{
    class Entity;

    // Entities by non-null id: a dense list of entries, in the order added
    // (a removal moves the last entry into the gap), and an open-addressed
    // table of 4-byte places into it.
    //
    // Why not a node-based hash map: a level of 100,000 objects indexes
    // twice as many entities while it loads, and such a map relinks every
    // node, one scattered pointer after another, each time it grows. Here
    // growing reads the dense list in order and writes places into a table
    // a fraction of its size.
    class EntityIdTable
    {
    public:
        struct Entry
        {
            EntityId id;
            Entity* entity;
        };

        // Null for an unknown or null id.
        Entity* Find(const EntityId& id) const;
        // Files entity under the (non-null) id and returns the entity it
        // replaces there, null when the id was free.
        Entity* Assign(const EntityId& id, Entity* entity);
        // Forgets the id when it is filed with that entity.
        void Erase(const EntityId& id, const Entity* entity);
        void Clear();

        std::size_t Size() const { return m_Entries.size(); }
        const std::vector<Entry>& GetEntries() const { return m_Entries; }

    private:
        static constexpr std::size_t NotFound = ~std::size_t(0);
        static constexpr std::size_t MinimumPlaces = 16;

        static uint64_t Hash(uint64_t value) { return value * 0x9E3779B97F4A7C15ull; }
        std::size_t Home(uint64_t hash) const { return static_cast<std::size_t>(hash >> (64 - m_PlaceBits)); }
        // The place that holds the id's entry, NotFound when none does.
        std::size_t FindPlace(uint64_t value) const;
        void FillPlace(uint64_t hash, uint32_t entryIndex);
        void EmptyPlace(std::size_t place);
        void Grow();

        std::vector<Entry> m_Entries;
        // 0 for an empty place, else the entry's index + 1 in the low half
        // and the low half of its id's hash in the high half, so that a
        // lookup reads an entry only when that much matches. A power of two
        // long, at most half full.
        std::vector<uint64_t> m_Places;
        unsigned m_PlaceBits = 0;
    };
}
