#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <functional>
#include <iterator>
#include <map>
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
    // Entries of one key sit together in fixed blocks (adding never moves an
    // entry, not even the one running), so a dispatch walks memory in order
    // and visits the ordered map only once per key.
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
            m_Buckets[key].entries.PushBack(Entry{std::move(callback), categoryMask, once, false});
            ++m_Count;
        }

        void SetDispatchMask(uint32_t mask) { m_DispatchMask = mask; }
        uint32_t GetDispatchMask() const { return m_DispatchMask; }

        void Dispatch(const Args&... args)
        {
            DispatchScope scope(*this);
            auto bucket = m_Buckets.begin();
            std::size_t index = 0;
            while (bucket != m_Buckets.end())
            {
                // The next entry, fixed before the call.
                auto nextBucket = bucket;
                std::size_t nextIndex = index + 1;
                if (nextIndex >= bucket->second.entries.Size())
                {
                    ++nextBucket;
                    nextIndex = 0;
                }
                Entry& entry = bucket->second.entries[index];
                // A spent entry's mask is 0: it meets no dispatch mask.
                if ((entry.categoryMask & m_DispatchMask) != 0)
                {
                    if (entry.once)
                    {
                        entry.categoryMask = 0;
                        entry.spent = true;
                        bucket->second.hasErased = true;
                        ++m_ErasedCount;
                    }
                    if (entry.callback)
                        entry.callback(args...);
                }
                bucket = nextBucket;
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

        // A growing list whose entries never move: blocks of BlockSize.
        class StableEntries
        {
        public:
            static constexpr std::size_t BlockBits = 7;
            static constexpr std::size_t BlockSize = std::size_t(1) << BlockBits;

            std::size_t Size() const { return m_Size; }
            Entry& operator[](std::size_t i) { return m_Blocks[i >> BlockBits][i & (BlockSize - 1)]; }
            void PushBack(Entry&& entry)
            {
                if ((m_Size & (BlockSize - 1)) == 0 && (m_Size >> BlockBits) == m_Blocks.size())
                    m_Blocks.emplace_back(new Entry[BlockSize]);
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
                m_Blocks.resize((m_Size + BlockSize - 1) >> BlockBits);
            }

        private:
            std::vector<std::unique_ptr<Entry[]>> m_Blocks;
            std::size_t m_Size = 0;
        };

        struct Bucket
        {
            StableEntries entries;
            bool hasErased = false;
        };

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
            for (auto bucket = m_Buckets.begin(); bucket != m_Buckets.end();)
            {
                if (bucket->second.hasErased)
                {
                    bucket->second.entries.RemoveSpent();
                    bucket->second.hasErased = false;
                }
                bucket = bucket->second.entries.Size() == 0 ? m_Buckets.erase(bucket) : std::next(bucket);
            }
            m_Count -= m_ErasedCount;
            m_ErasedCount = 0;
        }

        std::map<int32_t, Bucket> m_Buckets;
        uint32_t m_DispatchMask = 0xFFFFFFFFu;
        int m_DispatchDepth = 0;
        std::size_t m_Count = 0;
        std::size_t m_ErasedCount = 0;
    };
}
