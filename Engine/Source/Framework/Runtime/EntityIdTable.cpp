/*
 * Keeps the dense entry list and its bucket chains in step. Every add goes through Append, which
 * grows the buckets first when needed. Every removal goes through Erase, which unlinks the entry
 * before moving the last entry into its place. Links hold index + 1 so that 0 can end a chain in
 * both m_Buckets and m_Next.
 */
#include "Framework/Runtime/EntityIdTable.h"

#include <algorithm>
#include <iterator>

namespace App
{
    namespace
    {
        // Primes, each about twice the one before and far from powers of two.
        constexpr uint32_t BucketCounts[] = {
            53u,        97u,        193u,       389u,       769u,        1543u,       3079u,       6151u,
            12289u,     24593u,     49157u,     98317u,     196613u,    393241u,     786433u,     1572869u,
            3145739u,   6291469u,   12582917u,  25165843u,  50331653u,  100663319u,  201326611u,  402653189u,
            805306457u, 1610612741u, 3221225473u, 4294967291u};
    }

    uint32_t EntityIdTable::FindIndex(uint64_t value) const
    {
        // With no buckets BucketOf would divide by zero; a table that was never filled, or was
        // cleared, has none.
        if (m_Buckets.empty())
            return NotFound;
        for (uint32_t link = m_Buckets[BucketOf(value)]; link != 0; link = m_Next[link - 1])
            if (m_Entries[link - 1].id.GetValue() == value)
                return link - 1;
        return NotFound;
    }

    Entity* EntityIdTable::Find(const EntityId& id) const
    {
        if (id.IsNull())
            return nullptr;
        const uint32_t index = FindIndex(id.GetValue());
        return index == NotFound ? nullptr : m_Entries[index].entity;
    }

    Entity* EntityIdTable::Assign(const EntityId& id, Entity* entity)
    {
        const uint64_t value = id.GetValue();
        const uint32_t index = FindIndex(value);
        if (index != NotFound)
        {
            Entity* previous = m_Entries[index].entity;
            m_Entries[index].entity = entity;
            return previous;
        }
        Append(id, entity);
        return nullptr;
    }

    Entity* EntityIdTable::Insert(const EntityId& id, Entity* entity)
    {
        const uint32_t index = FindIndex(id.GetValue());
        if (index != NotFound)
            return m_Entries[index].entity;
        Append(id, entity);
        return nullptr;
    }

    void EntityIdTable::Append(const EntityId& id, Entity* entity)
    {
        // Entries never outnumber buckets. The head is looked up only after Grow, because Grow
        // replaces m_Buckets.
        if (m_Entries.size() + 1 > m_Buckets.size())
            Grow();
        uint32_t& head = m_Buckets[BucketOf(id.GetValue())];
        m_Entries.push_back(Entry{id, entity});
        m_Next.push_back(head);
        // The new entry becomes its bucket's head and points to the old head: with 53 buckets, ids
        // 7 and 60 share bucket 7, and 60 is found first.
        head = static_cast<uint32_t>(m_Entries.size());
    }

    uint32_t& EntityIdTable::LinkTo(uint32_t index)
    {
        uint32_t* link = &m_Buckets[BucketOf(m_Entries[index].id.GetValue())];
        // The index must be filed: the walk relies on finding a link that holds index + 1.
        while (*link != index + 1)
            link = &m_Next[*link - 1];
        return *link;
    }

    void EntityIdTable::Erase(const EntityId& id, const Entity* entity)
    {
        if (id.IsNull())
            return;
        const uint32_t index = FindIndex(id.GetValue());
        if (index == NotFound || m_Entries[index].entity != entity)
            return;
        // Unlinking first keeps the walk in LinkTo(last) below from passing through the removed
        // entry.
        LinkTo(index) = m_Next[index];
        // The last entry fills the gap, and the link to it follows it.
        const auto last = static_cast<uint32_t>(m_Entries.size() - 1);
        if (index != last)
        {
            LinkTo(last) = index + 1;
            m_Entries[index] = m_Entries[last];
            m_Next[index] = m_Next[last];
        }
        m_Entries.pop_back();
        m_Next.pop_back();
    }

    void EntityIdTable::Grow()
    {
        // upper_bound picks the first prime above the current bucket count, so 0 buckets become 53
        // and 53 become 97; past the last prime the count stays the same.
        const auto larger = std::upper_bound(std::begin(BucketCounts), std::end(BucketCounts),
                                             static_cast<uint32_t>(m_Buckets.size()));
        m_Buckets.assign(larger != std::end(BucketCounts) ? *larger : BucketCounts[std::size(BucketCounts) - 1], 0);
        // Chains are rebuilt in entry order, so within each bucket later entries again come first.
        for (uint32_t i = 0; i < m_Entries.size(); ++i)
        {
            uint32_t& head = m_Buckets[BucketOf(m_Entries[i].id.GetValue())];
            m_Next[i] = head;
            head = i + 1;
        }
    }

    void EntityIdTable::Clear()
    {
        m_Entries.clear();
        m_Next.clear();
        m_Buckets.clear();
    }
}
