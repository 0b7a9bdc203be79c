#include "Framework/Runtime/EntityIdTable.h"

namespace App
{
    // Hash: Fibonacci hashing, the id times 2^64 / golden ratio; its top
    // bits choose the home place, so ids that count up, or that differ only
    // in their high word, still spread over the whole table.
    namespace
    {
        uint32_t Tag(uint64_t hash) { return static_cast<uint32_t>(hash); }
        uint32_t TagOf(uint64_t place) { return static_cast<uint32_t>(place >> 32); }
        uint32_t IndexOf(uint64_t place) { return static_cast<uint32_t>(place) - 1; }
        uint64_t MakePlace(uint64_t hash, uint32_t index) { return (uint64_t(Tag(hash)) << 32) | (index + 1); }
    }

    std::size_t EntityIdTable::FindPlace(uint64_t value) const
    {
        if (m_Places.empty())
            return NotFound;
        const uint64_t hash = Hash(value);
        const std::size_t mask = m_Places.size() - 1;
        for (std::size_t place = Home(hash);; place = (place + 1) & mask)
        {
            const uint64_t held = m_Places[place];
            if (held == 0)
                return NotFound;
            if (TagOf(held) == Tag(hash) && m_Entries[IndexOf(held)].id.GetValue() == value)
                return place;
        }
    }

    Entity* EntityIdTable::Find(const EntityId& id) const
    {
        if (id.IsNull())
            return nullptr;
        const std::size_t place = FindPlace(id.GetValue());
        return place == NotFound ? nullptr : m_Entries[IndexOf(m_Places[place])].entity;
    }

    void EntityIdTable::FillPlace(uint64_t hash, uint32_t entryIndex)
    {
        const std::size_t mask = m_Places.size() - 1;
        std::size_t place = Home(hash);
        while (m_Places[place] != 0)
            place = (place + 1) & mask;
        m_Places[place] = MakePlace(hash, entryIndex);
    }

    Entity* EntityIdTable::Assign(const EntityId& id, Entity* entity)
    {
        const uint64_t value = id.GetValue();
        const std::size_t place = FindPlace(value);
        if (place != NotFound)
        {
            Entry& entry = m_Entries[IndexOf(m_Places[place])];
            Entity* previous = entry.entity;
            entry.entity = entity;
            return previous;
        }
        if ((m_Entries.size() + 1) * 2 > m_Places.size())
            Grow();
        m_Entries.push_back(Entry{id, entity});
        FillPlace(Hash(value), static_cast<uint32_t>(m_Entries.size() - 1));
        return nullptr;
    }

    void EntityIdTable::Erase(const EntityId& id, const Entity* entity)
    {
        if (id.IsNull())
            return;
        const std::size_t place = FindPlace(id.GetValue());
        if (place == NotFound)
            return;
        const uint32_t index = IndexOf(m_Places[place]);
        if (m_Entries[index].entity != entity)
            return;
        EmptyPlace(place);
        // The last entry fills the gap, and its place follows it.
        const auto last = static_cast<uint32_t>(m_Entries.size() - 1);
        if (index != last)
        {
            m_Entries[index] = m_Entries[last];
            const uint64_t value = m_Entries[index].id.GetValue();
            m_Places[FindPlace(value)] = MakePlace(Hash(value), index);
        }
        m_Entries.pop_back();
    }

    // Backward-shift removal: later places of the probe run move up, so a
    // lookup still stops only at a place that was never part of its run.
    void EntityIdTable::EmptyPlace(std::size_t place)
    {
        const std::size_t mask = m_Places.size() - 1;
        for (std::size_t next = (place + 1) & mask; m_Places[next] != 0; next = (next + 1) & mask)
        {
            const std::size_t home = Home(Hash(m_Entries[IndexOf(m_Places[next])].id.GetValue()));
            // The place at next may move up to place when place lies on its
            // way from home to next.
            if (((next - home) & mask) >= ((next - place) & mask))
            {
                m_Places[place] = m_Places[next];
                place = next;
            }
        }
        m_Places[place] = 0;
    }

    void EntityIdTable::Grow()
    {
        const std::size_t places = m_Places.empty() ? MinimumPlaces : m_Places.size() * 2;
        m_PlaceBits = 0;
        while ((std::size_t(1) << m_PlaceBits) < places)
            ++m_PlaceBits;
        m_Places.assign(places, 0);
        for (std::size_t i = 0; i < m_Entries.size(); ++i)
            FillPlace(Hash(m_Entries[i].id.GetValue()), static_cast<uint32_t>(i));
    }

    void EntityIdTable::Clear()
    {
        m_Entries.clear();
        m_Places.clear();
        m_PlaceBits = 0;
    }
}
