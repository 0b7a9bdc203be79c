#include "SQLite3/Handle.h"
#include "SQLite3/SQLite3Exception.h"

#include <sqlcipher/sqlite3.h>

namespace SQLite3
{
    void HandleCloser::operator()(sqlite3* handle) const
    {
        sqlite3_close(handle);
    }

    Handle OpenHandle(const std::filesystem::path& path, int flags, const std::string& key)
    {
        sqlite3* raw = nullptr;
        const int result = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
        Handle handle(raw);
        if (result != SQLITE_OK || !handle)
            throw SQLite3Exception(handle.get());
        if (!key.empty())
            sqlite3_key(handle.get(), key.data(), int(key.size()));
        sqlite3_busy_timeout(handle.get(), BusyTimeoutMilliseconds);
        return handle;
    }
}
