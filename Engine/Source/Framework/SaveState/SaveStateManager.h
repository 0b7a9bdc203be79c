#pragma once
#include "Framework/Runtime/ListenerMap.h"
#include "Framework/Runtime/MemObject.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace App
{
    class LevelRuntime;
    class SaveStateStore;
    class StateSaveable;

    // The registry of a level's saveables: writes their state, or that of
    // category 4 alone, into a store and puts it back, telling listeners
    // before and after. The first save locks it: a saveable made afterwards
    // (any object created at run time) is refused.
    //
    // A load that fails puts every visited saveable back as it was before
    // the load, without telling anyone, and then lets the error go on.
    class SaveStateManager : public MemObject
    {
    public:
        using Callback = std::function<void(const uint32_t&)>;

        explicit SaveStateManager(LevelRuntime* runtime);

        int32_t NextSaveableId() { return m_NextId++; }
        void AddSaveable(StateSaveable* saveable);
        void SortIfNeeded();
        // The saveables a save with this mask fills with state.
        int CountSaveables(uint32_t mask);

        void Save(SaveStateStore* store, uint32_t mask);
        void Load(SaveStateStore* store);

        void AddPreSaveListener(Callback callback, int32_t order, uint32_t categoryMask);
        void AddPostSaveListener(Callback callback, int32_t order, uint32_t categoryMask);
        void AddPreLoadListener(Callback callback, int32_t order, uint32_t categoryMask);
        void AddPostLoadListener(Callback callback, int32_t order, uint32_t categoryMask);

        bool IsLocked() const { return m_Locked; }
        uint32_t GetIdsHash() const { return m_IdsHash; }
        const std::vector<StateSaveable*>& GetSaveables() const { return m_Saveables; }

    private:
        const std::vector<StateSaveable*>& VisitedList(uint32_t mask) const;
        static void Dispatch(ListenerMap<uint32_t>& listeners, uint32_t mask);

        int32_t m_NextId = 1;
        bool m_NeedsSort = false;
        bool m_Locked = false;
        uint32_t m_IdsHash;
        std::vector<StateSaveable*> m_Saveables;
        std::vector<StateSaveable*> m_CategoryFourSaveables;
        // The visited saveables as they were before a load, kept so that a
        // load that fails part way can be undone; reused between loads.
        std::vector<char> m_Snapshot;
        ListenerMap<uint32_t> m_PreSaveListeners;
        ListenerMap<uint32_t> m_PostSaveListeners;
        ListenerMap<uint32_t> m_PreLoadListeners;
        ListenerMap<uint32_t> m_PostLoadListeners;
    };
}
