/*
 * Wraps one SQLite connection. The constructor picks how a keyed, writable database is opened:
 * TakeProvenAhead, then OpenProven, then a re-key of a plain file, and failing all of these the
 * file is moved aside. Otherwise it falls back to a plain open. The other members run SQL, prepare
 * statements tied to this shared connection and copy the database.
 */
#include "SQLite3/Db.h"
#include "SQLite3/Keying.h"
#include "SQLite3/ProvenAhead.h"
#include "SQLite3/SQLite3Exception.h"
#include "SQLite3/Statement.h"

#include <sqlcipher/sqlite3.h>

namespace SQLite3
{
    Db::Db(const std::filesystem::path& path, const std::string& key, int flags)
    {
        Handle handle;
        // Read-only connections and empty keys go straight to the plain OpenHandle below.
        if (!key.empty() && !(flags & SQLITE_OPEN_READONLY))
        {
            handle = TakeProvenAhead(path, flags, key);
            if (!handle)
                handle = OpenProven(path, flags, key);
            // After a successful re-key handle is still empty, so the open below uses the newly
            // encrypted file. After MoveAside the same open starts a new database.
            if (!handle && !TryReKey(path, flags, key))
                MoveAside(path);
        }
        if (!handle)
            handle = OpenHandle(path, flags, key);
        // release hands ownership to m_Handle, which the destructor closes.
        m_Handle = handle.release();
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
        // shared_from_this requires this Db to be owned by a shared_ptr already.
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
            // Busy and locked steps are retried at once, with no pause between tries.
            if (result == SQLITE_OK || result == SQLITE_BUSY || result == SQLITE_LOCKED)
                continue;
            // Every exit from the loop passes through finish, so the backup object is released
            // before any throw.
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
