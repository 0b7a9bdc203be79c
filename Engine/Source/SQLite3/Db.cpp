#include "SQLite3/Db.h"
#include "SQLite3/Keying.h"
#include "SQLite3/SQLite3Exception.h"
#include "SQLite3/Statement.h"

#include <sqlcipher/sqlite3.h>

namespace SQLite3
{
    Db::Db(const std::filesystem::path& path, const std::string& key, int flags)
    {
        if (!key.empty() && !(flags & SQLITE_OPEN_READONLY))
        {
            if (!TryKey(path, flags, key) && !TryReKey(path, flags, key))
                MoveAside(path);
        }

        const int result = sqlite3_open_v2(path.c_str(), &m_Handle, flags, nullptr);
        if (result != SQLITE_OK || !m_Handle)
        {
            SQLite3Exception failure(m_Handle);
            sqlite3_close(m_Handle);
            m_Handle = nullptr;
            throw failure;
        }
        if (!key.empty())
            sqlite3_key(m_Handle, key.data(), int(key.size()));
        sqlite3_busy_timeout(m_Handle, BusyTimeoutMilliseconds);
    }

    Db::~Db()
    {
        sqlite3_close(m_Handle);
    }

    void Db::Execute(const std::string& sql)
    {
        if (sqlite3_exec(m_Handle, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw SQLite3Exception(m_Handle);
    }

    std::shared_ptr<Statement> Db::Prepare(const std::string& sql)
    {
        return std::make_shared<Statement>(shared_from_this(), sql);
    }

    void Db::ForEachRow(const std::string& sql, const RowCallback& callback)
    {
        Prepare(sql)->ForEachRow(callback);
    }

    void Db::BackupTo(const std::filesystem::path& path, const std::string& key)
    {
        const auto destination = std::make_shared<Db>(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        sqlite3_backup* backup = sqlite3_backup_init(destination->GetHandle(), "main", m_Handle, "main");
        if (!backup)
            throw SQLite3Exception(destination);

        for (;;)
        {
            const int result = sqlite3_backup_step(backup, -1);
            if (result == SQLITE_OK || result == SQLITE_BUSY || result == SQLITE_LOCKED)
                continue;
            const int finished = sqlite3_backup_finish(backup);
            if (result != SQLITE_DONE || finished != SQLITE_OK)
                throw SQLite3Exception(destination);
            return;
        }
    }

    int64_t Db::GetLastInsertRowId() const
    {
        return sqlite3_last_insert_rowid(m_Handle);
    }
}
