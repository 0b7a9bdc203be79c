/*
 * Implements the keyed-open steps. A key is proven by reading the user version and quick-checking
 * pages. A plain database is encrypted through an exported copy that is renamed over it, and a
 * damaged store is renamed aside together with its journals. Damage results (NOTADB, CORRUPT) lead
 * to false or a null handle with a log line, other failures throw SQLite3Exception, and each
 * rename is followed by a folder fsync.
 */
#include "SQLite3/Keying.h"
#include "SQLite3/Handle.h"
#include "SQLite3/SQLite3Exception.h"
#include "ZLog/Log.h"

#include <sqlcipher/sqlite3.h>

#include <ctime>
#include <fcntl.h>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace SQLite3
{
    namespace
    {
        struct StatementFinaliser
        {
            void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
        };
        using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinaliser>;

        // Reads PRAGMA user_version; SQLITE_OK or the failing result code.
        int ReadUserVersion(sqlite3* handle, int& version)
        {
            sqlite3_stmt* raw = nullptr;
            int result = sqlite3_prepare_v2(handle, "PRAGMA user_version;", -1, &raw, nullptr);
            // The statement is owned at once, so it is finalised on every return, including after
            // a failed prepare.
            StatementHandle statement(raw);
            if (result != SQLITE_OK)
                return result;
            result = sqlite3_step(statement.get());
            // A step that yields no row returns its own code, possibly SQLITE_DONE; callers treat
            // anything but SQLITE_OK as failure.
            if (result != SQLITE_ROW)
                return result;
            version = sqlite3_column_int(statement.get(), 0);
            return SQLITE_OK;
        }

        // Reads every page in use (PRAGMA quick_check), so a file damaged
        // past its first page is found now rather than by some later read.
        // SQLITE_OK, SQLITE_CORRUPT with problem set to the check's first
        // finding, or the failing result code.
        int CheckPages(sqlite3* handle, std::string& problem)
        {
            sqlite3_stmt* raw = nullptr;
            // quick_check(1) stops at the first problem, so a single finding row is read.
            int result = sqlite3_prepare_v2(handle, "PRAGMA quick_check(1);", -1, &raw, nullptr);
            StatementHandle statement(raw);
            if (result != SQLITE_OK)
                return result;
            result = sqlite3_step(statement.get());
            if (result != SQLITE_ROW)
                return result;
            const unsigned char* text = sqlite3_column_text(statement.get(), 0);
            std::string finding = text ? reinterpret_cast<const char*>(text) : "";
            if (finding == "ok")
                return SQLITE_OK;
            // A finding can span several lines; newlines become spaces so the problem fits one log
            // line.
            for (char& c : finding)
                if (c == '\n')
                    c = ' ';
            problem = "database disk image is malformed: " + finding;
            return SQLITE_CORRUPT;
        }

        void Run(sqlite3* handle, const char* sql)
        {
            if (sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
                throw SQLite3Exception(handle);
        }

        // Runs one statement whose parameters are all texts.
        void RunWithTexts(sqlite3* handle, const char* sql, std::initializer_list<const std::string*> texts)
        {
            sqlite3_stmt* raw = nullptr;
            if (sqlite3_prepare_v2(handle, sql, -1, &raw, nullptr) != SQLITE_OK)
                throw SQLite3Exception(handle);
            StatementHandle statement(raw);
            int index = 1;
            for (const std::string* text : texts)
                if (sqlite3_bind_text(statement.get(), index++, text->data(), int(text->size()), SQLITE_TRANSIENT) !=
                    SQLITE_OK)
                    throw SQLite3Exception(handle);
            if (sqlite3_step(statement.get()) != SQLITE_DONE)
                throw SQLite3Exception(handle);
        }

        void RemoveDatabaseFiles(const fs::path& path)
        {
            std::error_code ignored;
            for (const char* suffix : StoreFileSuffixes)
                fs::remove(path.native() + suffix, ignored);
        }

        // Makes a rename in the folder durable.
        void SyncFolder(const fs::path& folder)
        {
            // An empty parent path means the current folder. A folder that cannot be opened is
            // simply not synced, and no error is reported.
            const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd >= 0)
            {
                ::fsync(fd);
                ::close(fd);
            }
        }

        std::string UtcStamp()
        {
            const std::time_t now = std::time(nullptr);
            std::tm parts{};
            gmtime_r(&now, &parts);
            char text[32];
            // The stamp has a fixed width, from year to second in UTC with a trailing Z, well
            // within the 32-byte buffer.
            std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
            return text;
        }
    }

    bool IsDamagedResult(int result)
    {
        // Extended codes keep the primary code in the low byte, so the extended forms of
        // SQLITE_CORRUPT and SQLITE_NOTADB also count.
        const int primary = result & 0xff;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    }

    int ProveKey(sqlite3* handle, std::string& problem)
    {
        int version = 0;
        const int result = ReadUserVersion(handle, version);
        // The page check runs only after the user version reads; a failure there returns its code
        // and leaves problem untouched.
        return result == SQLITE_OK ? CheckPages(handle, problem) : result;
    }

    Handle OpenProven(const fs::path& path, int flags, const std::string& key)
    {
        Handle handle = OpenHandle(path, flags, key);
        std::string problem;
        const int result = ProveKey(handle.get(), problem);
        if (result == SQLITE_OK)
            return handle;
        // Only damage results become a null handle; anything else, such as a busy database, throws
        // with the connection's message.
        if (!IsDamagedResult(result))
            throw SQLite3Exception(handle.get());
        // A failed user version read leaves problem empty, so SQLite's own message is logged
        // instead.
        if (problem.empty())
            problem = sqlite3_errmsg(handle.get());
        ZLog::Log::GetInstance()->Write(2, "", "TryKey " + path.string() + " failed " + problem);
        return Handle();
    }

    bool TryKey(const fs::path& path, int flags, const std::string& key)
    {
        return OpenProven(path, flags, key) != nullptr;
    }

    bool TryReKey(const fs::path& path, int flags, const std::string& key)
    {
        // The copy is written beside the original so that the final rename stays within one
        // folder.
        const fs::path encrypted = path.native() + ".rekey";
        {
            // The plain connection lives only in this block, so it is closed before the rename
            // replaces its file.
            const Handle plain = OpenHandle(path, flags, std::string());
            int version = 0;
            const int result = ReadUserVersion(plain.get(), version);
            // A file that does not read without a key, after already failing the keyed proof, is
            // no database under either key. Returning false lets the constructor move it aside.
            if (IsDamagedResult(result))
            {
                ZLog::Log::GetInstance()->Write(3, "", "TryReKey " + path.string() + " failed to re-key " +
                                                           sqlite3_errmsg(plain.get()));
                return false;
            }
            if (result != SQLITE_OK)
                throw SQLite3Exception(plain.get());

            // Leftovers from an earlier attempt are removed so the export starts into an empty
            // file.
            RemoveDatabaseFiles(encrypted);
            try
            {
                const std::string target = encrypted.native();
                // The path and key are bound parameters, which keeps the key out of the SQL text.
                RunWithTexts(plain.get(), "ATTACH DATABASE ? AS rekeyed KEY ?;", {&target, &key});
                Run(plain.get(), "SELECT sqlcipher_export('rekeyed');");
                // The export starts the copy at user_version 0.
                Run(plain.get(), ("PRAGMA rekeyed.user_version = " + std::to_string(version) + ";").c_str());
                Run(plain.get(), "DETACH DATABASE rekeyed;");

                // The copy is reopened with the key and its user_version is compared. A copy the
                // key cannot read, or one that lost the version, therefore never replaces the
                // original.
                const Handle proof = OpenHandle(encrypted, SQLITE_OPEN_READWRITE, key);
                int copied = 0;
                if (ReadUserVersion(proof.get(), copied) != SQLITE_OK)
                    throw SQLite3Exception(proof.get());
                if (copied != version)
                    throw SQLite3Exception("The encrypted copy of " + path.string() + " lost its user_version",
                                           SQLITE_CORRUPT);
            }
            catch (const SQLite3Exception& failure)
            {
                // Every failure removes the partial copy first; only damage results turn into
                // false, and all others rethrow.
                RemoveDatabaseFiles(encrypted);
                // A plain file whose first page reads but whose later pages
                // are damaged cannot be copied: it is no usable database.
                if (!IsDamagedResult(failure.GetErrorCode()))
                    throw;
                ZLog::Log::GetInstance()->Write(3, "", "TryReKey " + path.string() + " failed to re-key " +
                                                           failure.what());
                return false;
            }
            catch (...)
            {
                RemoveDatabaseFiles(encrypted);
                throw;
            }
        }

        std::error_code error;
        // If the rename fails, the original stays in place and the copy is removed before
        // throwing.
        fs::rename(encrypted, path, error);
        if (error)
        {
            RemoveDatabaseFiles(encrypted);
            throw SQLite3Exception("Cannot replace " + path.string() + " by its encrypted copy: " + error.message(),
                                   SQLITE_IOERR);
        }
        SyncFolder(path.parent_path());
        return true;
    }

    fs::path MoveAside(const fs::path& path)
    {
        const std::string stamp = UtcStamp();
        std::string suffix = ".corrupt-" + stamp;
        // When a name for this second is taken, a counter is appended (-1, -2, and so on) until
        // the store's name is free.
        for (int attempt = 1; fs::exists(path.native() + suffix); ++attempt)
            suffix = ".corrupt-" + stamp + "-" + std::to_string(attempt);

        // The store and each journal that exists get the same suffix so they stay together. A
        // failed rename throws, leaving any files already renamed where they were moved.
        for (const char* part : StoreFileSuffixes)
        {
            const fs::path from = path.native() + part;
            std::error_code error;
            if (!fs::exists(from, error))
                continue;
            fs::rename(from, path.native() + part + suffix, error);
            if (error)
                throw SQLite3Exception("Cannot move " + from.string() + " aside: " + error.message(), SQLITE_IOERR);
        }
        SyncFolder(path.parent_path());
        const fs::path movedTo = path.native() + suffix;
        ZLog::Log::GetInstance()->Write(2, "", path.string() + " is damaged or no database under its key; moved it aside to " +
                                                   movedTo.string());
        return movedTo;
    }
}
