#pragma once
#include "SQLite3/Handle.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace SQLite3
{
    // Proving a keyed file costs a key derivation: tens of milliseconds. A
    // program that knows which stores it will open can prove them while it
    // waits for something else (start-up waits for the graphics driver), and
    // the store's own opening (Db) then takes that connection instead of
    // proving the file a second time.

    // Proves the file at path with key as a writable connection opened with
    // flags would, and keeps the connection only when every page reads back
    // under key. A missing or empty file, where flags allow creating it, is
    // started as a new database under key (its header only), as the store's
    // first write would start it, so that its key is derived now too; a
    // store that is then never opened leaves that empty database, which it
    // treats as new when it opens. Anything else (no database under key,
    // damage, a lock, a folder that cannot be written) keeps nothing and
    // logs nothing: the store's own opening meets it later and handles it
    // as it always does. Returns whether a connection was kept. Thread-safe.
    bool ProveAhead(const std::filesystem::path& path, int flags, const std::string& key);

    // The connection proven ahead for path with the same flags and key,
    // handed out once; null when there is none. Thread-safe.
    Handle TakeProvenAhead(const std::filesystem::path& path, int flags, const std::string& key);

    // Closes the connections proven ahead and never taken (a store the
    // program did not open after all); returns how many there were.
    std::size_t DiscardProvenAhead();
}
