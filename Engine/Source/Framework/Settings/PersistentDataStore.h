#pragma once
#include "SQLite3/SaveDatabase.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace App
{
    using KeyValueList = std::vector<std::pair<std::string, std::string>>;

    // The table behind the persistent dictionary: "persistent-data.db" in the
    // user-data folder, one row per key with its value as text, its merge
    // rule and whether it still waits to be pushed to cloud storage.
    // Statements are prepared once and kept; SQL failures throw
    // SQLite3::SQLite3Exception.
    class PersistentDataStore : public ZEngine::SaveDatabase
    {
    public:
        static constexpr const char* FileName = "persistent-data.db";
        static constexpr int SchemaVersion = 1;

        // Opens (or creates) the file, brings it to the current schema and
        // commits, so that a new table is on disk before anything else.
        explicit PersistentDataStore(const std::filesystem::path& file);
        ~PersistentDataStore() override;

        void Write(const std::string& key, const std::string& value, int rule, bool pending);
        // Every row, in the table's order.
        void ReadAll(const std::function<void(const std::string& key, const std::string& value)>& row);
        // False when the key has no row.
        bool ReadOne(const std::string& key, std::string& value, int& rule);
        // The rows with a merge rule other than 0: all of them, or only the
        // pending ones; then clears the pending flag of every row.
        void CollectForCloud(KeyValueList& out, bool all);
        void DeleteAll();

    private:
        void InitDatabase();
        int ReadSchemaVersion();
        void UpgradeSchema(int version);

        // In the order they are prepared; released before the base rolls
        // back whatever was not committed.
        std::shared_ptr<SQLite3::Statement> m_SelectAll;
        std::shared_ptr<SQLite3::Statement> m_Write;
        std::shared_ptr<SQLite3::Statement> m_SelectPending;
        std::shared_ptr<SQLite3::Statement> m_SelectManaged;
        std::shared_ptr<SQLite3::Statement> m_ClearPending;
        std::shared_ptr<SQLite3::Statement> m_SelectOne;
    };
}
