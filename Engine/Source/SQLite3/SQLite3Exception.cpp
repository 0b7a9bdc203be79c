/*
 * Builds exceptions from a connection's current error state or from a given message and code.
 * Every constructor passes its message through Logged in the base initialiser, so each exception
 * is written to the log as it is built.
 */
#include "SQLite3/SQLite3Exception.h"
#include "SQLite3/Db.h"
#include "ZLog/Log.h"

#include <sqlcipher/sqlite3.h>

#include <cstring>

namespace SQLite3
{
    namespace
    {
        const std::string& Logged(const std::string& message)
        {
            ZLog::Log::GetInstance()->Write(3, "", "SQLite3Exception:" + message);
            return message;
        }

        std::string MessageOf(sqlite3* handle) { return sqlite3_errmsg(handle); }

        // SQLite keeps the error number of the last failing file call; it
        // belongs to this failure only when the failure is one of file access.
        int32_t SystemErrorOf(sqlite3* handle)
        {
            if (!handle)
                return 0;
            // Masking keeps the primary code: an extended SQLITE_IOERR_READ (266) & 0xff gives 10,
            // which is SQLITE_IOERR.
            switch (sqlite3_errcode(handle) & 0xff)
            {
            case SQLITE_CANTOPEN:
            case SQLITE_IOERR:
            case SQLITE_READONLY:
            case SQLITE_FULL:
                return sqlite3_system_errno(handle);
            default:
                return 0;
            }
        }
    }

    // A null db becomes a null handle.
    SQLite3Exception::SQLite3Exception(const std::shared_ptr<Db>& db)
        : SQLite3Exception(db ? db->GetHandle() : nullptr)
    {
    }

    SQLite3Exception::SQLite3Exception(sqlite3* handle)
        : std::runtime_error(Logged(MessageOf(handle))),
          m_ErrorCode(sqlite3_errcode(handle)),
          m_SystemError(SystemErrorOf(handle))
    {
    }

    // m_SystemError keeps its default 0 here, so Describe returns what() alone.
    SQLite3Exception::SQLite3Exception(const std::string& message, int32_t errorCode)
        : std::runtime_error(Logged(message)), m_ErrorCode(errorCode)
    {
    }

    std::string SQLite3Exception::Describe() const
    {
        if (m_SystemError == 0)
            return what();
        return std::string(what()) + " (" + std::strerror(m_SystemError) + ")";
    }
}
