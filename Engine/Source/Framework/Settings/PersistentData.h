#pragma once
#include "Framework/Runtime/MemObject.h"
#include "Framework/Settings/ConflictRules.h"
#include "Framework/Settings/PersistentDataStore.h"
#include "ZUtil/QueryableMixin.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace App
{
    class ProjectRuntime;

    // The game's durable key/value dictionary (sound and music switches,
    // locale, input bindings): every value is text, kept in
    // "persistent-data.db" and mirrored in memory, so reads never touch the
    // file. Writes stay in the open transaction until Commit; what is not
    // committed is lost when the dictionary goes.
    //
    // A file that is damaged is set aside (never deleted) and a new one
    // started; when no file can be used at all, the dictionary still works
    // for this run, in memory only. Either way a warning says so.
    class PersistentData : public MemObject, public ZUtil::QueryableMixin<PersistentData, const std::string&>
    {
    public:
        // In the project's user-data folder; commits that change something
        // tell the project a cloud push is due.
        explicit PersistentData(ProjectRuntime* project);
        // The same over any file, with onChanged in place of the project.
        PersistentData(Runtime* owner, const std::filesystem::path& file, std::function<void()> onChanged);
        ~PersistentData() override;

        void SetString(const std::string& key, const std::string& value, int rule, bool pending);
        void SetString(const std::string& key, const char* value, int rule, bool pending);
        void SetInt8(const std::string& key, int8_t value, int rule, bool pending);
        void SetUInt8(const std::string& key, uint8_t value, int rule, bool pending);
        void SetInt16(const std::string& key, int16_t value, int rule, bool pending);
        void SetUInt16(const std::string& key, uint16_t value, int rule, bool pending);
        void SetInt32(const std::string& key, int32_t value, int rule, bool pending);
        void SetUInt32(const std::string& key, uint32_t value, int rule, bool pending);
        // The data's long is 32 bits wide.
        void SetLong(const std::string& key, int32_t value, int rule, bool pending);
        void SetULong(const std::string& key, uint32_t value, int rule, bool pending);
        void SetInt64(const std::string& key, int64_t value, int rule, bool pending);
        void SetUInt64(const std::string& key, uint64_t value, int rule, bool pending);
        // At most three digits after the decimal point are kept.
        void SetFloat(const std::string& key, float value, int rule, bool pending);
        void SetDouble(const std::string& key, double value, int rule, bool pending);
        // "1" or "0".
        void SetBool(const std::string& key, bool value, int rule, bool pending);

        // From memory: true with the text when the key exists.
        bool TryGetString(const std::string& key, std::string& out) const;
        // Adds every key that begins with prefix.
        void GetKeysWithPrefix(const std::string& prefix, std::set<std::string>& out) const;

        // Makes the writes durable; changed says a cloud push is due.
        void Commit(bool changed);
        // Drops the writes since the last commit and reloads.
        void Rollback();
        // Removes every key (not committed).
        void Clear();
        void ReloadCache();

        // Merges values that came back from cloud storage, key by key, with
        // each local key's rule; true when something was written. The caller
        // commits.
        bool MergeRemote(const KeyValueList& pairs);
        // The keys managed for the cloud (rule other than 0): all of them or
        // only those waiting; every row's pending flag is cleared.
        void CollectForCloud(KeyValueList& out, bool all);

        // Null when the dictionary runs in memory only.
        PersistentDataStore* GetStore() const { return m_Store.get(); }

    private:
        template <class T>
        void SetNumber(const std::string& key, T value, int rule, bool pending);

        std::function<void()> m_OnChanged;
        std::unordered_map<std::string, std::string> m_Cache;
        std::unique_ptr<PersistentDataStore> m_Store;
    };
}
