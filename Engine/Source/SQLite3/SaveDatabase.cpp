/*
 * Keeps a write transaction open on a keyed Db at all times: the constructor begins one, Commit
 * and Rollback each end the current one and begin the next, and the destructor rolls back whatever
 * is uncommitted.
 */
#include "SQLite3/SaveDatabase.h"
#include "SQLite3/Db.h"
#include "SQLite3/ProvenAhead.h"
#include "SQLite3/SQLite3Exception.h"
#include "SQLite3/SaveDatabaseKey.h"
#include "SQLite3/Statement.h"

#include <sqlcipher/sqlite3.h>

namespace ZEngine
{
    namespace
    {
        constexpr int StoreFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    }

    // Members initialise in declaration order, so m_Db exists before the three statements are
    // prepared on it.
    SaveDatabase::SaveDatabase(const std::filesystem::path& path)
        : m_Db(std::make_shared<SQLite3::Db>(path, MakeSaveKey(path), StoreFlags)),
          m_Begin(m_Db->Prepare("BEGIN IMMEDIATE TRANSACTION;")),
          m_Commit(m_Db->Prepare("COMMIT TRANSACTION;")),
          m_Rollback(m_Db->Prepare("ROLLBACK TRANSACTION;"))
    {
        // IMMEDIATE takes the write lock now, so a second writer fails here.
        m_Begin->Execute();
    }

    SaveDatabase::~SaveDatabase()
    {
        try
        {
            m_Rollback->Execute();
        }
        catch (const SQLite3::SQLite3Exception&)
        {
            // Already logged; closing the connection discards the transaction anyway.
        }
    }

    void SaveDatabase::Commit()
    {
        m_Commit->Execute();
        m_Begin->Execute();
    }

    void SaveDatabase::Rollback()
    {
        m_Rollback->Execute();
        m_Begin->Execute();
    }

    void ProveSaveDatabaseAhead(const std::filesystem::path& path)
    {
        SQLite3::ProveAhead(path, StoreFlags, MakeSaveKey(path));
    }
}
