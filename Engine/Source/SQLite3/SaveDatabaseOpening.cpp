#include "SQLite3/SaveDatabaseOpening.h"
#include "SQLite3/Keying.h"
#include "ZLog/Log.h"

#include <sqlcipher/sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ZEngine
{
    namespace
    {
        // SQLite's reason, with the system's where it has one. A file SQLite
        // could not create (the store, or its journal) leaves the error
        // number of its last attempt, to open it read-only ("No such file"),
        // so the folder is asked directly.
        std::string ReasonFor(const fs::path& file, const SQLite3::SQLite3Exception& failure)
        {
            std::error_code error;
            const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
            if ((failure.GetErrorCode() & 0xff) == SQLITE_CANTOPEN && fs::is_directory(folder, error) &&
                ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
                return std::string(failure.what()) + " (cannot create files in " + folder.string() + ": " +
                       std::strerror(errno) + ")";
            return failure.Describe();
        }

        void WarnGoingOnWithout(const fs::path& file, const SQLite3::SQLite3Exception& failure)
        {
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                            "Cannot use the store " + file.string() + ": " + ReasonFor(file, failure) +
                                                ". Going on without it; its changes last until the game ends.");
        }
    }

    bool ReportSaveDatabaseFailure(const fs::path& file, const SQLite3::SQLite3Exception& failure)
    {
        std::error_code ignored;
        // Only a plain file is damaged data; a folder or a device of that
        // name is left where it is.
        if (SQLite3::IsDamagedResult(failure.GetErrorCode()) && fs::is_regular_file(file, ignored))
        {
            try
            {
                // Its warning names where the file went.
                SQLite3::MoveAside(file);
                return true;
            }
            catch (const SQLite3::SQLite3Exception& notMoved)
            {
                WarnGoingOnWithout(file, notMoved);
                return false;
            }
        }
        WarnGoingOnWithout(file, failure);
        return false;
    }
}
