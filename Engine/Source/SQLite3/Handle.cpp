#include "SQLite3/Handle.h"
#include "SQLite3/SQLite3Exception.h"

#include <sqlcipher/sqlite3.h>

namespace SQLite3
{
    void HandleCloser::operator()(sqlite3* handle) const
    {
        sqlite3_close(handle);
    }

    namespace
    {
        // Opens the connection; SQLITE_OK or the failing result code, with
        // the connection (if any) left in handle for its error message.
        int Open(const std::filesystem::path& path, int flags, const std::string& key, Handle& handle)
        {
            sqlite3* raw = nullptr;
            int result = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
            handle.reset(raw);
            if (result == SQLITE_OK && !handle)
                result = SQLITE_NOMEM;
            if (result != SQLITE_OK)
                return result;
            if (!key.empty())
                sqlite3_key(handle.get(), key.data(), int(key.size()));
            sqlite3_busy_timeout(handle.get(), BusyTimeoutMilliseconds);
            return SQLITE_OK;
        }
    }

    Handle OpenHandle(const std::filesystem::path& path, int flags, const std::string& key)
    {
        Handle handle;
        if (Open(path, flags, key, handle) != SQLITE_OK)
            throw SQLite3Exception(handle.get());
        return handle;
    }

    int TryOpenHandle(const std::filesystem::path& path, int flags, const std::string& key, Handle& handle)
    {
        const int result = Open(path, flags, key, handle);
        if (result != SQLITE_OK)
            handle.reset();
        return result;
    }
}
