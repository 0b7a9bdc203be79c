#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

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
            m_Entries.emplace(key, Entry{std::move(callback), once, categoryMask, false});
        }

        void SetDispatchMask(uint32_t mask) { m_DispatchMask = mask; }
        uint32_t GetDispatchMask() const { return m_DispatchMask; }

        void Dispatch(const Args&... args)
        {
            DispatchScope scope(*this);
            auto current = m_Entries.begin();
            while (current != m_Entries.end())
            {
                const auto next = std::next(current);
                Entry& entry = current->second;
                if (!entry.erased && (entry.categoryMask & m_DispatchMask) != 0)
                {
                    if (entry.once)
                    {
                        entry.erased = true;
                        ++m_ErasedCount;
                    }
                    if (entry.callback)
                        entry.callback(args...);
                }
                current = next;
            }
        }

        // Entries that can still run.
        std::size_t GetCount() const { return m_Entries.size() - m_ErasedCount; }
        bool IsEmpty() const { return GetCount() == 0; }

    private:
        struct Entry
        {
            Callback callback;
            bool once;
            uint32_t categoryMask;
            bool erased;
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
            for (auto it = m_Entries.begin(); it != m_Entries.end();)
                it = it->second.erased ? m_Entries.erase(it) : std::next(it);
            m_ErasedCount = 0;
        }

        std::multimap<int32_t, Entry> m_Entries;
        uint32_t m_DispatchMask = 0xFFFFFFFFu;
        int m_DispatchDepth = 0;
        std::size_t m_ErasedCount = 0;
    };
}
