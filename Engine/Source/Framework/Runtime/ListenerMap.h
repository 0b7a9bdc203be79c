#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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
    // it sorts after that remembered entry (never when the running entry was
    // the last). A callback may dispatch the same map again: entries that run
    // once are only marked while any dispatch is under way and erased when
    // the outermost one ends, so no dispatch is left holding an erased entry.
    //
    // Entries sit in the order added in a list whose entries never move while
    // a dispatch runs (adding never moves an entry, not even the one running);
    // the first two sit inline, so the maps of level objects, which hold one
    // or two change listeners, are dispatched without leaving their owner.
    // While entries arrive in key order, that list is the dispatch order;
    // once one arrives out of order, a separate list of positions sorted by
    // (key, position) gives it, and a dispatch finds its remembered entry
    // again in that list after a callback added one before it.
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
            const auto added = static_cast<uint32_t>(m_Entries.Size());
            const bool inOrder = m_InAddedOrder && (added == 0 || m_Entries[added - 1].key <= key);
            m_Entries.PushBack(Entry{std::move(callback), key, categoryMask, once, false});
            ++m_Count;
            if (inOrder)
                return;
            if (m_InAddedOrder)
            {
                m_InAddedOrder = false;
                m_Order.resize(added);
                for (uint32_t i = 0; i < added; ++i)
                    m_Order[i] = i;
            }
            // Behind every entry of a key not above it: ties keep the order added.
            const auto at = std::upper_bound(m_Order.begin(), m_Order.end(), key,
                                             [this](int32_t k, uint32_t i) { return k < m_Entries[i].key; });
            if (at != m_Order.end())
                ++m_Layout;
            m_Order.insert(at, added);
        }

        void SetDispatchMask(uint32_t mask) { m_DispatchMask = mask; }
        uint32_t GetDispatchMask() const { return m_DispatchMask; }

        void Dispatch(const Args&... args)
        {
            DispatchScope scope(*this);
            if (!m_InAddedOrder)
                return DispatchInOrder(0, args...);
            // While the entries are in key order a place is an entry's index
            // and adding appends, so only an entry added out of order (which
            // makes the sorted list and changes the layout) shifts places.
            const uint64_t layout = m_Layout;
            for (std::size_t position = 0; position < m_Entries.Size();)
            {
                Entry& entry = m_Entries[position++];
                if (!Arm(entry))
                    continue;
                // The next entry is fixed before the call: none when this is
                // the last.
                if (position >= m_Entries.Size())
                    return entry.callback(args...);
                entry.callback(args...);
                if (m_Layout != layout)
                    return DispatchInOrder(FindInOrder(static_cast<uint32_t>(position)), args...);
            }
        }

    private:
        // Dispatch by the sorted list, from its place position on. Kept out
        // of Dispatch, whose loop over entries added in key order is what
        // level objects run on every change.
        [[gnu::noinline]] void DispatchInOrder(std::size_t position, const Args&... args)
        {
            while (position < m_Order.size())
            {
                Entry& entry = m_Entries[m_Order[position++]];
                if (!Arm(entry))
                    continue;
                // The next entry, fixed before the call.
                if (position >= m_Order.size())
                {
                    entry.callback(args...);
                    return;
                }
                const uint64_t layout = m_Layout;
                const uint32_t next = m_Order[position];
                entry.callback(args...);
                // An entry added before the remembered one shifted the
                // order: found again by its key and index (nothing is removed
                // while a dispatch runs).
                if (m_Layout != layout)
                    position = FindInOrder(next);
            }
        }

    public:
        // Entries that can still run.
        std::size_t GetCount() const { return m_Count - m_ErasedCount; }
        bool IsEmpty() const { return GetCount() == 0; }

    private:
        struct Entry
        {
            Callback callback;
            int32_t key = 0;
            uint32_t categoryMask = 0;
            bool once = false;
            bool spent = false;
        };

        // A growing list whose entries never move while it grows. The first
        // InlineCount entries sit inline, later ones in heap blocks of 2, 4,
        // 8... entries, so a small map touches only its owner's bytes.
        class StableEntries
        {
        public:
            static constexpr std::size_t InlineCount = 2;

            std::size_t Size() const { return m_Size; }
            Entry& operator[](std::size_t i)
            {
                if (i < InlineCount)
                    return m_Inline[i];
                // Past the inline ones, entry i is at position i - InlineCount
                // + 2; block b holds positions [2^(b+1), 2^(b+2)).
                const std::size_t position = i - InlineCount + 2;
                const unsigned block = FloorLog2(position) - 1;
                return m_Blocks[block][position - (std::size_t(2) << block)];
            }
            const Entry& operator[](std::size_t i) const { return const_cast<StableEntries&>(*this)[i]; }
            void PushBack(Entry&& entry)
            {
                const std::size_t needed = BlocksFor(m_Size + 1);
                while (m_Blocks.size() < needed)
                    m_Blocks.emplace_back(new Entry[std::size_t(2) << m_Blocks.size()]);
                (*this)[m_Size++] = std::move(entry);
            }
            // Drops the entries that ran once, keeping the order; newPlace[i]
            // receives entry i's new place, Dropped for a dropped one.
            static constexpr uint32_t Dropped = 0xFFFFFFFFu;
            void RemoveSpent(std::vector<uint32_t>& newPlace)
            {
                newPlace.assign(m_Size, Dropped);
                std::size_t kept = 0;
                for (std::size_t i = 0; i < m_Size; ++i)
                {
                    Entry& entry = (*this)[i];
                    if (entry.spent)
                        continue;
                    if (kept != i)
                        (*this)[kept] = std::move(entry);
                    newPlace[i] = static_cast<uint32_t>(kept++);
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
            static std::size_t BlocksFor(std::size_t size) { return size <= InlineCount ? 0 : FloorLog2(size - InlineCount + 1); }

            std::vector<std::unique_ptr<Entry[]>> m_Blocks;
            std::size_t m_Size = 0;
            Entry m_Inline[InlineCount];
        };

        // Whether the entry runs in this dispatch; a once entry is spent by
        // it. A spent entry's mask is 0: it meets no dispatch mask.
        bool Arm(Entry& entry)
        {
            if ((entry.categoryMask & m_DispatchMask) == 0)
                return false;
            if (entry.once)
            {
                entry.categoryMask = 0;
                entry.spent = true;
                ++m_ErasedCount;
            }
            return static_cast<bool>(entry.callback);
        }

        // The place of an entry in the sorted positions: they are ordered by
        // (key, position added).
        [[gnu::noinline]] std::size_t FindInOrder(uint32_t entry) const
        {
            const int32_t key = m_Entries[entry].key;
            return static_cast<std::size_t>(
                std::lower_bound(m_Order.begin(), m_Order.end(), entry,
                                 [this, key](uint32_t i, uint32_t e) {
                                     const int32_t k = m_Entries[i].key;
                                     return k < key || (k == key && i < e);
                                 }) -
                m_Order.begin());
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

        [[gnu::noinline]] void Sweep()
        {
            // Shared by the maps and kept between sweeps (no callback runs
            // during one), so that maps gaining and losing once entries
            // every physics sub-step sweep without allocating.
            static thread_local std::vector<uint32_t> newPlace;
            m_Entries.RemoveSpent(newPlace);
            if (!m_InAddedOrder)
            {
                std::size_t kept = 0;
                bool addedOrder = true;
                for (const uint32_t entry : m_Order)
                    if (newPlace[entry] != StableEntries::Dropped)
                    {
                        addedOrder = addedOrder && newPlace[entry] == kept;
                        m_Order[kept++] = newPlace[entry];
                    }
                m_Order.resize(kept);
                // Sorted in the order added again: the list alone gives it.
                if (addedOrder)
                {
                    m_Order.clear();
                    m_InAddedOrder = true;
                }
            }
            m_Count -= m_ErasedCount;
            m_ErasedCount = 0;
        }

        // Read only when entries arrive out of key order or are counted.
        std::vector<uint32_t> m_Order;
        std::size_t m_Count = 0;
        // What a dispatch of up to two entries reads, together at the end
        // (an owner may keep what it touches with them next to them).
        StableEntries m_Entries;
        uint32_t m_DispatchMask = 0xFFFFFFFFu;
        int32_t m_DispatchDepth = 0;
        uint32_t m_ErasedCount = 0;
        // While true, the entries' list is the dispatch order and m_Order
        // is empty.
        bool m_InAddedOrder = true;
        // Counts the entries added before others in the order, so a dispatch
        // notices its order shifting.
        uint64_t m_Layout = 0;
    };
}
