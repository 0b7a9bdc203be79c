#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

struct sqlite3;

namespace SQLite3
{
    class Db;

    // A failing SQLite call: what() is the connection's error message and the
    // code its error code at the time of the failure. Every construction is
    // logged at level 3.
    class SQLite3Exception : public std::runtime_error
    {
    public:
        explicit SQLite3Exception(const std::shared_ptr<Db>& db);
        // The handle may be null (SQLite then reports running out of memory).
        explicit SQLite3Exception(sqlite3* handle);
        // For failures SQLite itself does not describe.
        SQLite3Exception(const std::string& message, int32_t errorCode);

        int32_t GetErrorCode() const { return m_ErrorCode; }
        // The system's error number behind a failure of file access (cannot
        // open, input/output, read-only, disk full), as sqlite3_system_errno
        // gives it; 0 for other failures.
        int32_t GetSystemError() const { return m_SystemError; }
        // The message, followed by the system's description of the error
        // number when there is one: "unable to open database file (Is a
        // directory)".
        std::string Describe() const;

    private:
        int32_t m_ErrorCode;
        int32_t m_SystemError = 0;
    };
}
