/*
 * Keeps a process-wide, mutex-guarded list of SQLCipher connections that were opened and
 * key-checked ahead of time, so a later opening of the same store can take one rather than derive
 * the key again. ProveAhead does the slow open and check without holding the lock, then appends
 * the connection. TakeProvenAhead removes and returns the first entry whose normalised path, flags
 * and key all equal its arguments, and DiscardProvenAhead destroys whatever is left. Proving a
 * file twice leaves two entries, and the second stays until it is taken or discarded.
 */
#include "SQLite3/ProvenAhead.h"
#include "SQLite3/Keying.h"

#include <sqlcipher/sqlite3.h>

#include <mutex>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace SQLite3
{
    namespace
    {
        // The lookup values sit beside the handle: path is kept normalised and flags as the caller
        // passed them.
        struct Proven
        {
            fs::path path;
            int flags = 0;
            std::string key;
            Handle handle;
        };

        struct ProvenList
        {
            std::mutex mutex;
            std::vector<Proven> connections;
        };

        ProvenList& TheList()
        {
            static ProvenList list;
            return list;
        }

        // One spelling per file, so "data/x.db" and "data//x.db" meet.
        fs::path Normal(const fs::path& path) { return path.lexically_normal(); }
    }

    bool ProveAhead(const fs::path& path, int flags, const std::string& key)
    {
        if (key.empty() || (flags & SQLITE_OPEN_READONLY) != 0)
            return false;
        std::error_code error;
        const bool exists = fs::exists(path, error);
        if (error || (exists && !fs::is_regular_file(path, error)))
            return false;
        // A file of zero bytes counts as new just like a missing one, so it too needs
        // SQLITE_OPEN_CREATE in flags.
        const bool create = !exists || fs::file_size(path, error) == 0;
        if (error || (create && (flags & SQLITE_OPEN_CREATE) == 0))
            return false;
        Handle handle;
        // For an existing, non-empty file the CREATE bit is cleared, so the open fails rather than
        // making a fresh file if the file has vanished in the meantime.
        if (TryOpenHandle(path, create ? flags : flags & ~SQLITE_OPEN_CREATE, key, handle) != SQLITE_OK)
            return false;
        // A new database takes its salt and derives its key at its first
        // write: its header, as the store's own first write would make it.
        if (create && sqlite3_exec(handle.get(), "PRAGMA user_version = 0;", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        std::string problem;
        if (ProveKey(handle.get(), problem) != SQLITE_OK)
            return false;
        ProvenList& list = TheList();
        const std::lock_guard<std::mutex> lock(list.mutex);
        list.connections.push_back(Proven{Normal(path), flags, key, std::move(handle)});
        return true;
    }

    Handle TakeProvenAhead(const fs::path& path, int flags, const std::string& key)
    {
        ProvenList& list = TheList();
        const std::lock_guard<std::mutex> lock(list.mutex);
        if (list.connections.empty())
            return Handle();
        const fs::path normal = Normal(path);
        for (auto it = list.connections.begin(); it != list.connections.end(); ++it)
            if (it->flags == flags && it->key == key && it->path == normal)
            {
                Handle handle = std::move(it->handle);
                list.connections.erase(it);
                return handle;
            }
        return Handle();
    }

    std::size_t DiscardProvenAhead()
    {
        ProvenList& list = TheList();
        const std::lock_guard<std::mutex> lock(list.mutex);
        const std::size_t discarded = list.connections.size();
        list.connections.clear();
        return discarded;
    }
}
