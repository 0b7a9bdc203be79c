#pragma once
#include "SQLite3/Db.h"

#include <cstdint>
#include <memory>
#include <string>

struct sqlite3_stmt;

namespace ZUtil
{
    class Angle;
}

namespace SQLite3
{
    // A prepared statement, always held by std::shared_ptr. It keeps its
    // connection alive and finalises itself before releasing it. Parameter
    // indexes start at 1, column indexes at 0. Every failing call throws
    // SQLite3Exception.
    class Statement : public std::enable_shared_from_this<Statement>
    {
    public:
        Statement(std::shared_ptr<Db> db, const std::string& sql);
        ~Statement();

        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        void Bind(int index, const std::string& value);
        void Bind(int index, int value);
        void Bind(int index, unsigned int value);  // stored without sign: 4294967295 stays positive
        void Bind(int index, long value);          // 64-bit here, so int64_t values bind directly
        void Bind(int index, long long value);
        void Bind(int index, float value);
        void Bind(int index, double value);
        void Bind(int index, const ZUtil::Angle& value);  // its radians
        void ClearBindings();

        // SQLITE_ROW (100) or SQLITE_DONE (101); a failing step resets the
        // statement before throwing, so it can be bound and run again.
        int Step();
        void Reset();
        // Steps to the end, ignoring rows, then resets.
        void Execute();
        // Calls callback (when set) for each row, then resets; the statement
        // is reset too when the callback throws.
        void ForEachRow(const RowCallback& callback);

        // Binds the arguments to parameters 1, 2, ... (a bool as 0 or 1),
        // executes, then clears the bindings.
        template <class... Args>
        void ExecuteWith(const Args&... args)
        {
            int index = 1;
            (BindArgument(index++, args), ...);
            Execute();
            ClearBindings();
        }

        sqlite3_stmt* GetHandle() const { return m_Statement; }
        int GetColumnCount() const;
        std::string GetColumnName(int column) const;
        int GetInt(int column) const;
        int64_t GetInt64(int column) const;
        float GetFloat(int column) const;
        // A NULL column reads as an empty text.
        std::string GetString(int column) const;

    private:
        void Check(int result) const;
        void BindArgument(int index, bool value) { Bind(index, value ? 1 : 0); }
        template <class T>
        void BindArgument(int index, const T& value)
        {
            Bind(index, value);
        }

        std::shared_ptr<Db> m_Db;
        sqlite3_stmt* m_Statement = nullptr;
    };
}
