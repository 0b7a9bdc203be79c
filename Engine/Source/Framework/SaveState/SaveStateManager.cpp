/*
 * Keeps the level's saveables sorted by order and id, a sublist of those carrying the
 * category-four bit, and an FNV-1a hash of their ids in registration order. Save writes a header
 * of mask and hash, then each visited saveable's framed state and a barrier, between the pre- and
 * post-save listeners. Load reads the header, requires the hash to match, snapshots the visited
 * saveables, restores them from the store, and on any exception restores them from the snapshot
 * and rethrows. Save locks the registry against new saveables; Load needs every registration
 * sorted first.
 */
#include "Framework/SaveState/SaveStateManager.h"

#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateStore.h"
#include "Framework/SaveState/SaveStateWriter.h"
#include "Framework/SaveState/StateSaveable.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"

#include <algorithm>

namespace App
{
    namespace
    {
        const char* const File = "Framework/SaveState/SaveStateManager";

        // FNV-1a over the ids in the order they registered: the same for two
        // levels that built the same objects in the same order.
        constexpr uint32_t HashBasis = 2166136261u;
        constexpr uint32_t HashPrime = 16777619u;

        // Feeds the id's four bytes into the hash, lowest byte first: id 1 feeds 1, 0, 0, 0, and a
        // negative id feeds its two's-complement bytes.
        uint32_t HashId(uint32_t hash, int32_t id)
        {
            const auto value = static_cast<uint32_t>(id);
            for (int shift = 0; shift < 32; shift += 8)
                hash = (hash ^ ((value >> shift) & 0xFFu)) * HashPrime;
            return hash;
        }
    }

    SaveStateManager::SaveStateManager(LevelRuntime* runtime) : MemObject(runtime), m_IdsHash(HashBasis) {}

    void SaveStateManager::AddSaveable(StateSaveable* saveable)
    {
        if (m_Locked)
            ZUtil::Throw<ZUtil::InvalidOperationException>(File, __LINE__, "SaveStateManager is locked");
        m_Saveables.push_back(saveable);
        m_IdsHash = HashId(m_IdsHash, saveable->GetId());
        m_NeedsSort = true;
    }

    void SaveStateManager::SortIfNeeded()
    {
        if (!m_NeedsSort)
            return;
        // Sorts by order, with ties broken by id, so registration order does not matter: (order 2,
        // id 5), (1, 7), (1, 3) sort to (1, 3), (1, 7), (2, 5).
        std::sort(m_Saveables.begin(), m_Saveables.end(), [](const StateSaveable* a, const StateSaveable* b) {
            return a->GetOrder() != b->GetOrder() ? a->GetOrder() < b->GetOrder() : a->GetId() < b->GetId();
        });
        m_CategoryFourSaveables.clear();
        for (StateSaveable* saveable : m_Saveables)
            if ((saveable->GetSaveMask() & SaveStateFormat::CategoryFourBit) != 0)
                m_CategoryFourSaveables.push_back(saveable);
        m_NeedsSort = false;
    }

    int SaveStateManager::CountSaveables(uint32_t mask)
    {
        SortIfNeeded();
        // A mask with the category-four bit counts the whole sublist whatever its other bits are;
        // any other mask counts the saveables whose masks share a bit with it.
        if ((mask & SaveStateFormat::CategoryFourBit) != 0)
            return static_cast<int>(m_CategoryFourSaveables.size());
        return static_cast<int>(std::count_if(m_Saveables.begin(), m_Saveables.end(),
                                              [mask](const StateSaveable* s) { return (s->GetSaveMask() & mask) != 0; }));
    }

    const std::vector<StateSaveable*>& SaveStateManager::VisitedList(uint32_t mask) const
    {
        // A mask without the category-four bit visits every saveable, even one whose mask shares
        // no bit with it; that saveable gets a frame but no state.
        return (mask & SaveStateFormat::CategoryFourBit) != 0 ? m_CategoryFourSaveables : m_Saveables;
    }

    void SaveStateManager::Dispatch(ListenerMap<uint32_t>& listeners, uint32_t mask)
    {
        listeners.SetDispatchMask(mask);
        listeners.Dispatch(mask);
    }

    void SaveStateManager::Save(SaveStateStore* store, uint32_t mask)
    {
        m_Locked = true;
        SortIfNeeded();
        std::vector<char>& bytes = store->GetBuffer();
        // Replaces the store's earlier bytes; the header is a UInt32 record of the mask, then one
        // of the id hash, which Load reads in that order.
        bytes.clear();
        SaveStateWriter writer(&bytes);
        writer.WriteUInt32(mask);
        writer.WriteUInt32(m_IdsHash);
        Dispatch(m_PreSaveListeners, mask);
        // Barriers count from 0 in each save and in each load, so the nth barrier must follow the
        // nth visited saveable.
        uint32_t counter = 0;
        for (StateSaveable* saveable : VisitedList(mask))
        {
            saveable->SaveFramed(writer, mask);
            writer.WriteBarrier(counter);
        }
        Dispatch(m_PostSaveListeners, mask);
    }

    void SaveStateManager::Load(SaveStateStore* store)
    {
        // Load does not sort; SortIfNeeded, CountSaveables or Save must run after the last
        // registration.
        if (m_NeedsSort)
            ZUtil::Throw<ZUtil::InvalidOperationException>(File, __LINE__, "saveables need sort but trying to load");
        const std::vector<char>& bytes = store->GetBuffer();
        SaveStateReader reader(bytes.data(), bytes.data() + bytes.size());
        uint32_t mask = 0;
        reader.ReadUInt32(mask);
        // Pre-load listeners run with the stored mask before the hash check, so they also run for
        // a load that then fails the check; no saveable is restored in that case.
        Dispatch(m_PreLoadListeners, mask);
        uint32_t idsHash = 0;
        reader.ReadUInt32(idsHash);
        if (idsHash != m_IdsHash)
            ZUtil::Throw<ZUtil::DeserializationException>(
                File, __LINE__,
                "Mismatched hash of IDs of StateSaveables, an object has been created or destroyed between the save and "
                "the load.");

        const std::vector<StateSaveable*>& visited = VisitedList(mask);
        m_Snapshot.clear();
        SaveStateWriter snapshotWriter(&m_Snapshot);
        // The snapshot has the same mask and frames as a save but no barriers, so the undo loop
        // reads it without barrier checks.
        for (StateSaveable* saveable : visited)
            saveable->SaveFramed(snapshotWriter, mask);

        try
        {
            uint32_t counter = 0;
            for (StateSaveable* saveable : visited)
            {
                saveable->RestoreFramed(reader, mask);
                reader.ReadBarrier(counter);
            }
        }
        catch (...)
        {
            // Our own bytes of a moment ago: they read back.
            SaveStateReader undo(m_Snapshot.data(), m_Snapshot.data() + m_Snapshot.size());
            // Saveables the failed load never reached are restored as well and get back the values
            // they already hold.
            for (StateSaveable* saveable : visited)
                saveable->RestoreFramed(undo, mask);
            // Post-load listeners run only after a load that completes.
            throw;
        }
        Dispatch(m_PostLoadListeners, mask);
    }

    void SaveStateManager::AddPreSaveListener(Callback callback, int32_t order, uint32_t categoryMask)
    {
        m_PreSaveListeners.Add(std::move(callback), order, false, categoryMask);
    }

    void SaveStateManager::AddPostSaveListener(Callback callback, int32_t order, uint32_t categoryMask)
    {
        m_PostSaveListeners.Add(std::move(callback), order, false, categoryMask);
    }

    void SaveStateManager::AddPreLoadListener(Callback callback, int32_t order, uint32_t categoryMask)
    {
        m_PreLoadListeners.Add(std::move(callback), order, false, categoryMask);
    }

    void SaveStateManager::AddPostLoadListener(Callback callback, int32_t order, uint32_t categoryMask)
    {
        m_PostLoadListeners.Add(std::move(callback), order, false, categoryMask);
    }
}
