#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

struct sqlite3;

namespace SQLite3
{
    class Statement;
    using RowCallback = std::function<void(const std::shared_ptr<Statement>&)>;

    // One SQLite connection, always held by std::shared_ptr (statements keep
    // their connection alive, so it closes after its last statement).
    class Db : public std::enable_shared_from_this<Db>
    {
    public:
        // Opens path with the sqlite3_open_v2 flags. A non-empty key on a
        // writable connection is proven first: a database stored without a
        // key is encrypted with it, and a file that is not a database under
        // either, or is damaged, is moved aside and a new database started
        // (see Keying.h).
        // An empty key opens without encryption.
        Db(const std::filesystem::path& path, const std::string& key, int flags);
        ~Db();

        Db(const Db&) = delete;
        Db& operator=(const Db&) = delete;

        void Execute(const std::string& sql);
        std::shared_ptr<Statement> Prepare(const std::string& sql);
        void ForEachRow(const std::string& sql, const RowCallback& callback);
        // Copies this whole database into the one at path, opened with key.
        void BackupTo(const std::filesystem::path& path, const std::string& key);

        sqlite3* GetHandle() const { return m_Handle; }
        int64_t GetLastInsertRowId() const;

    private:
        sqlite3* m_Handle = nullptr;
    };
}
