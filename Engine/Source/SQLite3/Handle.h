#pragma once
#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;

namespace SQLite3
{
    struct HandleCloser
    {
        void operator()(sqlite3* handle) const;
    };
    // The endings of a store's files: the store itself and the journals
    // SQLite keeps beside it under its name.
    inline constexpr const char* StoreFileSuffixes[] = {"", "-journal", "-wal", "-shm"};

    // A connection handle that closes itself.
    using Handle = std::unique_ptr<sqlite3, HandleCloser>;

    // Opens path with the sqlite3_open_v2 flags, applies key when it is not
    // empty (SQLite proves it only at the first read) and sets the busy
    // timeout. Throws SQLite3Exception when the file cannot be opened, or
    // (SQLITE_CANTOPEN, naming the file) when the store or one of the
    // journals SQLite keeps beside it ("-journal", "-wal", "-shm") is there
    // but is not a regular file.
    Handle OpenHandle(const std::filesystem::path& path, int flags, const std::string& key);
    // OpenHandle without an exception (and so without a line in the log):
    // SQLITE_OK with handle set, or the failing result code.
    int TryOpenHandle(const std::filesystem::path& path, int flags, const std::string& key, Handle& handle);

    // How long a connection waits for another connection's lock before a
    // statement fails with SQLITE_BUSY.
    constexpr int BusyTimeoutMilliseconds = 1000;
}
