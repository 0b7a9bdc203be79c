#pragma once
#include "SQLite3/Handle.h"

#include <filesystem>
#include <string>

namespace SQLite3
{
    // The steps through which a keyed connection comes to open its file.
    // Keys travel only through sqlite3_key or bound parameters: never in SQL
    // text, never in a log line.

    // True for a result code that says the file's contents are no database
    // under the key or are damaged (SQLITE_NOTADB, SQLITE_CORRUPT and their
    // extended codes), as opposed to a file that cannot be reached.
    bool IsDamagedResult(int result);

    // True when key opens the file and every page in use reads back (a
    // missing or empty file accepts any key). False, with a warning, when
    // SQLite finds no database there under key, or a damaged one.
    // Any other failure (locked, unreadable) throws SQLite3Exception: it says
    // nothing about the file's contents.
    bool TryKey(const std::filesystem::path& path, int flags, const std::string& key);
    // The proof itself, on a connection opened with the key, without a line
    // in the log: reads the user version and every page in use. SQLITE_OK,
    // or the failing result code (problem then names what the page check
    // found, where it found something).
    int ProveKey(sqlite3* handle, std::string& problem);
    // TryKey that keeps the proven connection open (a key derivation costs
    // tens of milliseconds); null where TryKey gives false.
    Handle OpenProven(const std::filesystem::path& path, int flags, const std::string& key);

    // Encrypts a database stored without a key: exports it into a keyed copy
    // beside it (user_version carried over), proves the copy with key and
    // renames it over the original. False, with an error line, when the file
    // is not a plain database either, or a damaged one; other failures throw
    // and leave the original as it was.
    bool TryReKey(const std::filesystem::path& path, int flags, const std::string& key);

    // Renames a file that is no database under any known key, or a damaged
    // one, and its journal files, to "<name>.corrupt-<UTC time>", so a new database can start in its
    // place without destroying what was there. Returns the new name.
    std::filesystem::path MoveAside(const std::filesystem::path& path);
}
