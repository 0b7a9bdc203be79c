#pragma once
#include "Framework/EntityId.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace App
{
    class Entity;

    // Entities by non-null id: a dense list of entries, in the order added
    // (a removal moves the last entry into the gap), chained from a prime
    // number of buckets by the id modulo that prime.
    //
    // Why not a node-based hash map: a level of 100,000 objects indexes
    // twice as many entities while it loads, and such a map relinks every
    // node, one scattered pointer after another, each time it grows. Here
    // growing reads the dense list in order. The id itself, not a mix of
    // it, chooses the bucket, so ids that count up (as the data builder's
    // and an editor's do) fill buckets and entries in step, in order, and
    // the prime keeps ids of any stride apart.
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
        // Files entity under the (non-null) id when the id is free and
        // returns null; when another entity holds the id, it keeps it and is
        // returned.
        Entity* Insert(const EntityId& id, Entity* entity);
        // Forgets the id when it is filed with that entity.
        void Erase(const EntityId& id, const Entity* entity);
        void Clear();

        std::size_t Size() const { return m_Entries.size(); }
        const std::vector<Entry>& GetEntries() const { return m_Entries; }

    private:
        static constexpr uint32_t NotFound = 0xFFFFFFFFu;

        std::size_t BucketOf(uint64_t value) const { return static_cast<std::size_t>(value % m_Buckets.size()); }
        uint32_t FindIndex(uint64_t value) const;
        // The link (a bucket's head or an entry's next) that holds index + 1.
        uint32_t& LinkTo(uint32_t index);
        // Files a new entry (the id is not in the table).
        void Append(const EntityId& id, Entity* entity);
        void Grow();

        std::vector<Entry> m_Entries;
        // Per entry: the next entry of its bucket, as index + 1 (0 ends).
        std::vector<uint32_t> m_Next;
        // Per bucket: its newest entry, as index + 1 (0 for none).
        std::vector<uint32_t> m_Buckets;
    };
}
