#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace App
{
    // Callbacks run in ascending order of a signed key (equal keys in the
    // order added), each with a category mask that must meet the map's
    // dispatch mask for it to run. An entry lives until it runs with its once
    // flag set, or until the map dies with its owner.
    //
    // A dispatch remembers the entry after the one it calls before calling
    // it, so an entry added by a callback runs in the same dispatch only when
    // it sorts after that remembered entry. A callback may dispatch the same
    // map again: entries that run once are only marked while any dispatch is
    // under way and erased when the outermost one ends, so no dispatch is
    // left holding an erased entry.
    //
    // Entries of one key sit together in a bucket whose blocks never move
    // (adding never moves an entry, not even the one running). The buckets sit
    // on the heap, listed in a vector sorted by key, so a dispatch walks an
    // array instead of a tree; a callback that adds a key may shift that
    // list, so the dispatch then finds its remembered bucket again by key.
    template <class... Args>
    class ListenerMap
    {
    public:
        using Callback = std::function<void(const Args&...)>;

        ListenerMap() = default;
        ListenerMap(const ListenerMap&) = delete;
        ListenerMap& operator=(const ListenerMap&) = delete;

        void Add(Callback callback, int32_t key, bool once = false, uint32_t categoryMask = 0xFFFFFFFFu)
        {
            auto slot = std::lower_bound(m_Buckets.begin(), m_Buckets.end(), key,
                                         [](const Slot& s, int32_t k) { return s.key < k; });
            if (slot == m_Buckets.end() || slot->key != key)
            {
                slot = m_Buckets.insert(slot, Slot{key, std::make_unique<Bucket>()});
                ++m_Layout;
            }
            slot->bucket->entries.PushBack(Entry{std::move(callback), categoryMask, once, false});
            ++m_Count;
        }

        void SetDispatchMask(uint32_t mask) { m_DispatchMask = mask; }
        uint32_t GetDispatchMask() const { return m_DispatchMask; }

        void Dispatch(const Args&... args)
        {
            DispatchScope scope(*this);
            std::size_t slot = 0;
            std::size_t index = 0;
            while (slot < m_Buckets.size())
            {
                Bucket& bucket = *m_Buckets[slot].bucket;
                // The next entry, fixed before the call.
                std::size_t nextSlot = slot;
                std::size_t nextIndex = index + 1;
                if (nextIndex >= bucket.entries.Size())
                {
                    ++nextSlot;
                    nextIndex = 0;
                }
                Entry& entry = bucket.entries[index];
                // A spent entry's mask is 0: it meets no dispatch mask.
                if ((entry.categoryMask & m_DispatchMask) != 0)
                {
                    if (entry.once)
                    {
                        entry.categoryMask = 0;
                        entry.spent = true;
                        bucket.hasErased = true;
                        ++m_ErasedCount;
                    }
                    if (entry.callback)
                    {
                        const uint64_t layout = m_Layout;
                        const bool nextIsEnd = nextSlot >= m_Buckets.size();
                        const int32_t nextKey = nextIsEnd ? 0 : m_Buckets[nextSlot].key;
                        entry.callback(args...);
                        // Keys added by the callback shift the list: the
                        // remembered bucket is found again by its key (no
                        // bucket is removed while a dispatch runs).
                        if (m_Layout != layout)
                            nextSlot = nextIsEnd ? m_Buckets.size() : FindSlot(nextKey);
                    }
                }
                slot = nextSlot;
                index = nextIndex;
            }
        }

        // Entries that can still run.
        std::size_t GetCount() const { return m_Count - m_ErasedCount; }
        bool IsEmpty() const { return GetCount() == 0; }

    private:
        struct Entry
        {
            Callback callback;
            uint32_t categoryMask = 0;
            bool once = false;
            bool spent = false;
        };

        // A growing list whose entries never move. The first entry sits inline
        // (a bucket lives on the heap and never moves), later ones in
        // heap blocks of 2, 4, 8... entries: most keys hold one entry, and a
        // dispatch over many small maps then touches a few nearby bytes per
        // key instead of one large block each.
        class StableEntries
        {
        public:
            std::size_t Size() const { return m_Size; }
            Entry& operator[](std::size_t i)
            {
                if (i == 0)
                    return m_First;
                // Entry i is at position i + 1 counted from 1; block b >= 1
                // holds positions [2^b, 2^(b+1)).
                const std::size_t position = i + 1;
                const unsigned block = FloorLog2(position);
                return m_Blocks[block - 1][position - (std::size_t(1) << block)];
            }
            void PushBack(Entry&& entry)
            {
                const unsigned needed = BlocksFor(m_Size + 1);
                while (m_Blocks.size() < needed)
                    m_Blocks.emplace_back(new Entry[std::size_t(1) << (m_Blocks.size() + 1)]);
                (*this)[m_Size++] = std::move(entry);
            }
            // Drops the entries that ran once, keeping the order.
            void RemoveSpent()
            {
                std::size_t kept = 0;
                for (std::size_t i = 0; i < m_Size; ++i)
                {
                    Entry& entry = (*this)[i];
                    if (entry.spent)
                        continue;
                    if (kept != i)
                        (*this)[kept] = std::move(entry);
                    ++kept;
                }
                for (std::size_t i = kept; i < m_Size; ++i)
                    (*this)[i] = Entry();
                m_Size = kept;
                m_Blocks.resize(BlocksFor(m_Size));
            }

        private:
            static unsigned FloorLog2(std::size_t value)
            {
                return static_cast<unsigned>(sizeof(unsigned long long) * 8 - 1) -
                       static_cast<unsigned>(__builtin_clzll(static_cast<unsigned long long>(value)));
            }
            // Heap blocks that hold `size` entries: the last position's block.
            static unsigned BlocksFor(std::size_t size) { return size == 0 ? 0 : FloorLog2(size); }

            Entry m_First;
            std::vector<std::unique_ptr<Entry[]>> m_Blocks;
            std::size_t m_Size = 0;
        };

        struct Bucket
        {
            StableEntries entries;
            bool hasErased = false;
        };

        struct Slot
        {
            int32_t key;
            std::unique_ptr<Bucket> bucket;
        };

        std::size_t FindSlot(int32_t key) const
        {
            return static_cast<std::size_t>(
                std::lower_bound(m_Buckets.begin(), m_Buckets.end(), key,
                                 [](const Slot& s, int32_t k) { return s.key < k; }) -
                m_Buckets.begin());
        }

        // Counts nested dispatches; the outermost one sweeps the spent entries
        // when it ends, also when a callback throws.
        class DispatchScope
        {
        public:
            explicit DispatchScope(ListenerMap& map) : m_Map(map) { ++m_Map.m_DispatchDepth; }
            ~DispatchScope()
            {
                if (--m_Map.m_DispatchDepth == 0 && m_Map.m_ErasedCount != 0)
                    m_Map.Sweep();
            }

        private:
            ListenerMap& m_Map;
        };

        void Sweep()
        {
            for (Slot& slot : m_Buckets)
                if (slot.bucket->hasErased)
                {
                    slot.bucket->entries.RemoveSpent();
                    slot.bucket->hasErased = false;
                }
            m_Buckets.erase(std::remove_if(m_Buckets.begin(), m_Buckets.end(),
                                           [](const Slot& slot) { return slot.bucket->entries.Size() == 0; }),
                            m_Buckets.end());
            m_Count -= m_ErasedCount;
            m_ErasedCount = 0;
        }

        std::vector<Slot> m_Buckets;
        // Counts the keys added, so a dispatch notices its list shifting.
        uint64_t m_Layout = 0;
        uint32_t m_DispatchMask = 0xFFFFFFFFu;
        int m_DispatchDepth = 0;
        std::size_t m_Count = 0;
        std::size_t m_ErasedCount = 0;
    };
}
