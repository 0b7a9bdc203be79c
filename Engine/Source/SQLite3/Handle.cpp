#include "SQLite3/Handle.h"
#include "SQLite3/SQLite3Exception.h"
#include "ZUtil/DataFile.h"

#include <sqlcipher/sqlite3.h>

namespace SQLite3
{
    void HandleCloser::operator()(sqlite3* handle) const
    {
        sqlite3_close(handle);
    }

    namespace
    {
        // SQLite opens a store, and the journals it keeps beside it, by their
        // names, and uses whatever it finds there: a FIFO in their place is
        // written into (or, opened read-only, waited on for ever), a link to
        // a device swallows or invents pages. The store is used only when
        // each of its files is a regular file or is not there; otherwise the
        // reason names the file, and nothing of the store is touched.
        std::string RefusedStoreFile(const std::filesystem::path& path)
        {
            if (path.empty() || path == ":memory:")
                return {};
            for (const char* suffix : StoreFileSuffixes)
            {
                const std::filesystem::path file = path.native() + suffix;
                if (const std::string refused = ZUtil::CheckFileKind(file); !refused.empty())
                    return ZUtil::DescribeRefusedDataFile(file, refused);
            }
            return {};
        }

        // Opens the connection; SQLITE_OK or the failing result code, with
        // the connection (if any) left in handle for its error message, or
        // the reason in refused when a file of the store is not a regular
        // file.
        int Open(const std::filesystem::path& path, int flags, const std::string& key, Handle& handle,
                 std::string& refused)
        {
            handle.reset();
            refused = RefusedStoreFile(path);
            if (!refused.empty())
                return SQLITE_CANTOPEN;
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
        std::string refused;
        const int result = Open(path, flags, key, handle, refused);
        if (!refused.empty())
            throw SQLite3Exception(refused, result);
        if (result != SQLITE_OK)
            throw SQLite3Exception(handle.get());
        return handle;
    }

    int TryOpenHandle(const std::filesystem::path& path, int flags, const std::string& key, Handle& handle)
    {
        std::string refused;
        const int result = Open(path, flags, key, handle, refused);
        if (result != SQLITE_OK)
            handle.reset();
        return result;
    }
}
