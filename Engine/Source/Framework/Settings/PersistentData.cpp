/*
 * Keeps a text key/value dictionary in m_Cache, backed by a PersistentDataStore when one could be
 * opened, so reads come only from memory. Every typed setter funnels into SetString, which writes
 * the store first and then the cache. Commit, Rollback, Clear and ReloadCache keep the cache
 * matching the store's open transaction, and m_OnChanged fires after construction and after each
 * commit that reports a change. MergeRemote folds cloud values in key by key through
 * ResolveConflict and leaves the commit to the caller.
 */
#include "Framework/Settings/PersistentData.h"

#include "Framework/Runtime/ProjectRuntime.h"
#include "SQLite3/SaveDatabaseOpening.h"
#include "ZUtil/ToString.h"

namespace App
{
    namespace
    {
        // The store, with its rows read once: a file damaged beyond its first
        // pages fails here, where it can still be set aside.
        std::unique_ptr<PersistentDataStore> OpenStore(const std::filesystem::path& file,
                                                       std::unordered_map<std::string, std::string>& cache)
        {
            return ZEngine::OpenSaveDatabase<PersistentDataStore>(file, [&] {
                // Cleared first so that, if the factory is run more than once, no rows from an
                // earlier attempt stay in the cache.
                cache.clear();
                auto store = std::make_unique<PersistentDataStore>(file);
                // Later rows overwrite earlier ones through operator[], so each key ends with one
                // value.
                store->ReadAll([&](const std::string& key, const std::string& value) { cache[key] = value; });
                return store;
            });
        }
    }

    // The lambda keeps the raw project pointer and calls it on every commit that reports a change,
    // so the project must outlive this dictionary.
    PersistentData::PersistentData(ProjectRuntime* project)
        : PersistentData(project, std::filesystem::path(project->GetUserDataPath(PersistentDataStore::FileName)),
                         [project] { project->MarkCloudSyncPending(); })
    {
    }

    // m_Store is built from OpenStore(file, m_Cache), which fills m_Cache; this works only because
    // m_Cache is declared before m_Store and is therefore constructed first.
    PersistentData::PersistentData(Runtime* owner, const std::filesystem::path& file, std::function<void()> onChanged)
        : MemObject(owner), m_OnChanged(std::move(onChanged)), m_Store(OpenStore(file, m_Cache))
    {
        // The store committed its schema on opening.
        if (m_OnChanged)
            m_OnChanged();
    }

    PersistentData::~PersistentData() = default;

    void PersistentData::SetString(const std::string& key, const std::string& value, int rule, bool pending)
    {
        // The store is written before the cache, so when Write throws the cache is left as it was
        // and still matches the store.
        if (m_Store)
            m_Store->Write(key, value, rule, pending);
        m_Cache[key] = value;
    }

    void PersistentData::SetString(const std::string& key, const char* value, int rule, bool pending)
    {
        SetString(key, std::string(value), rule, pending);
    }

    template <class T>
    void PersistentData::SetNumber(const std::string& key, T value, int rule, bool pending)
    {
        // All numbers become text here; the value stored and compared later is this text, not the
        // number.
        std::string text;
        ZUtil::ToString(value, text);
        SetString(key, text, rule, pending);
    }

    void PersistentData::SetInt8(const std::string& key, int8_t value, int rule, bool pending)
    {
        // Each cast picks the ZUtil::ToString overload for the matching built-in type.
        SetNumber(key, static_cast<signed char>(value), rule, pending);
    }
    void PersistentData::SetUInt8(const std::string& key, uint8_t value, int rule, bool pending)
    {
        SetNumber(key, static_cast<unsigned char>(value), rule, pending);
    }
    void PersistentData::SetInt16(const std::string& key, int16_t value, int rule, bool pending)
    {
        SetNumber(key, static_cast<short>(value), rule, pending);
    }
    void PersistentData::SetUInt16(const std::string& key, uint16_t value, int rule, bool pending)
    {
        SetNumber(key, static_cast<unsigned short>(value), rule, pending);
    }
    void PersistentData::SetInt32(const std::string& key, int32_t value, int rule, bool pending)
    {
        SetNumber(key, static_cast<int>(value), rule, pending);
    }
    void PersistentData::SetUInt32(const std::string& key, uint32_t value, int rule, bool pending)
    {
        SetNumber(key, static_cast<unsigned int>(value), rule, pending);
    }
    void PersistentData::SetLong(const std::string& key, int32_t value, int rule, bool pending)
    {
        // Forwards unchanged, so a long and an Int32 under the same key are stored alike.
        SetInt32(key, value, rule, pending);
    }
    void PersistentData::SetULong(const std::string& key, uint32_t value, int rule, bool pending)
    {
        SetUInt32(key, value, rule, pending);
    }
    void PersistentData::SetInt64(const std::string& key, int64_t value, int rule, bool pending)
    {
        SetNumber(key, static_cast<long long>(value), rule, pending);
    }
    void PersistentData::SetUInt64(const std::string& key, uint64_t value, int rule, bool pending)
    {
        SetNumber(key, static_cast<unsigned long long>(value), rule, pending);
    }
    void PersistentData::SetFloat(const std::string& key, float value, int rule, bool pending)
    {
        SetNumber(key, value, rule, pending);
    }
    void PersistentData::SetDouble(const std::string& key, double value, int rule, bool pending)
    {
        SetNumber(key, value, rule, pending);
    }
    void PersistentData::SetBool(const std::string& key, bool value, int rule, bool pending)
    {
        SetString(key, value ? "1" : "0", rule, pending);
    }

    // Because reads use the cache, writes not yet committed are already visible here.
    bool PersistentData::TryGetString(const std::string& key, std::string& out) const
    {
        const auto found = m_Cache.find(key);
        if (found == m_Cache.end())
            return false;
        out = found->second;
        return true;
    }

    void PersistentData::GetKeysWithPrefix(const std::string& prefix, std::set<std::string>& out) const
    {
        // compare over prefix.size() characters fails for keys shorter than the prefix, and an
        // empty prefix matches every key; out is added to, not cleared.
        for (const auto& entry : m_Cache)
            if (entry.first.compare(0, prefix.size(), prefix) == 0)
                out.insert(entry.first);
    }

    void PersistentData::Commit(bool changed)
    {
        // In memory only there is nothing to commit, but a reported change still reaches
        // m_OnChanged.
        if (m_Store)
            m_Store->Commit();
        if (changed && m_OnChanged)
            m_OnChanged();
    }

    void PersistentData::Rollback()
    {
        // With no store there is nothing to return to, so the cache keeps every write.
        if (!m_Store)
            return;
        m_Store->Rollback();
        // The cache still holds the rolled-back writes until it is read again from the store.
        ReloadCache();
    }

    void PersistentData::Clear()
    {
        if (!m_Store)
        {
            m_Cache.clear();
            return;
        }
        // The deletion stays in the open transaction; reloading makes the cache match it.
        m_Store->DeleteAll();
        ReloadCache();
    }

    void PersistentData::ReloadCache()
    {
        // In memory only, the cache is all there is.
        if (!m_Store)
            return;
        // Cleared before reading so that keys gone from the store also leave the cache.
        m_Cache.clear();
        m_Store->ReadAll([this](const std::string& key, const std::string& value) { m_Cache[key] = value; });
    }

    bool PersistentData::MergeRemote(const KeyValueList& pairs)
    {
        bool changed = false;
        for (const auto& [key, remote] : pairs)
        {
            std::string local;
            // A key with no local row, and every key in memory-only mode, keeps rule -1, so
            // ResolveConflict returns the remote text and the row is written with rule -1.
            int rule = OnConflictKeepRemote;
            if (m_Store)
            {
                if (!m_Store->ReadOne(key, local, rule))
                    rule = OnConflictKeepRemote;
            }
            else
            {
                TryGetString(key, local);
            }
            // Equal texts need no write; for a key with no local row, an empty remote value equals
            // the empty local one and the key is not created.
            if (local == remote)
                continue;
            const std::string merged = ResolveConflict(local, remote, rule);
            // pending is true only when the local text won: with rule OnConflictMaxInt, local "7"
            // and remote "5" give "7", pending true; local "3" and remote "5" give "5", pending
            // false, since the cloud already holds it.
            SetString(key, merged, rule, merged != remote);
            changed = true;
        }
        return changed;
    }

    void PersistentData::CollectForCloud(KeyValueList& out, bool all)
    {
        // In memory only, out is left unchanged.
        if (m_Store)
            m_Store->CollectForCloud(out, all);
    }
}
