#include "SQLite3/SQLite3Exception.h"
#include "SQLite3/Db.h"
#include "ZLog/Log.h"

#include <sqlcipher/sqlite3.h>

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
    }

    SQLite3Exception::SQLite3Exception(const std::shared_ptr<Db>& db)
        : SQLite3Exception(db ? db->GetHandle() : nullptr)
    {
    }

    SQLite3Exception::SQLite3Exception(sqlite3* handle)
        : std::runtime_error(Logged(MessageOf(handle))), m_ErrorCode(sqlite3_errcode(handle))
    {
    }

    SQLite3Exception::SQLite3Exception(const std::string& message, int32_t errorCode)
        : std::runtime_error(Logged(message)), m_ErrorCode(errorCode)
    {
    }
}
