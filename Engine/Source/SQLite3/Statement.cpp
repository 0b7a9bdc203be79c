/*
 * Wraps one sqlite3_stmt from prepare in the constructor to finalize in the destructor. Every
 * non-OK result from a bind, clear or reset becomes a SQLite3Exception built from the held
 * connection. Step, Execute and ForEachRow reset the statement on their way out, whether they
 * finish or throw, so one prepared statement can be bound and run again on each call.
 */
#include "SQLite3/Statement.h"
#include "SQLite3/SQLite3Exception.h"
#include "ZUtil/Angle.h"

#include <sqlcipher/sqlite3.h>

namespace SQLite3
{
    Statement::Statement(std::shared_ptr<Db> db, const std::string& sql) : m_Db(std::move(db))
    {
        // The byte count includes the terminating zero, which saves SQLite a copy.
        const int result =
            sqlite3_prepare_v2(m_Db->GetHandle(), sql.c_str(), int(sql.size() + 1), &m_Statement, nullptr);
        if (result != SQLITE_OK)
            throw SQLite3Exception(m_Db);
        // SQL that is empty or holds only whitespace or comments prepares with SQLITE_OK but
        // yields a null statement.
        if (!m_Statement)
            throw SQLite3Exception("The SQL text holds no statement", SQLITE_MISUSE);
    }

    Statement::~Statement()
    {
        sqlite3_finalize(m_Statement);
    }

    void Statement::Check(int result) const
    {
        if (result != SQLITE_OK)
            throw SQLite3Exception(m_Db);
    }

    void Statement::Bind(int index, const std::string& value)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so value may die after the call; the
        // explicit length keeps embedded zero bytes.
        Check(sqlite3_bind_text(m_Statement, index, value.data(), int(value.size()), SQLITE_TRANSIENT));
    }

    void Statement::Bind(int index, int value)
    {
        Check(sqlite3_bind_int(m_Statement, index, value));
    }

    void Statement::Bind(int index, unsigned int value)
    {
        Check(sqlite3_bind_int64(m_Statement, index, sqlite3_int64(value)));
    }

    void Statement::Bind(int index, long value)
    {
        Check(sqlite3_bind_int64(m_Statement, index, sqlite3_int64(value)));
    }

    void Statement::Bind(int index, long long value)
    {
        Check(sqlite3_bind_int64(m_Statement, index, sqlite3_int64(value)));
    }

    void Statement::Bind(int index, float value)
    {
        Check(sqlite3_bind_double(m_Statement, index, double(value)));
    }

    void Statement::Bind(int index, double value)
    {
        Check(sqlite3_bind_double(m_Statement, index, value));
    }

    void Statement::Bind(int index, const ZUtil::Angle& value)
    {
        Bind(index, value.GetRadians());
    }

    void Statement::ClearBindings()
    {
        // Sets every parameter back to NULL.
        Check(sqlite3_clear_bindings(m_Statement));
    }

    int Statement::Step()
    {
        const int result = sqlite3_step(m_Statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
        {
            // The exception is built first so it records the step's message and code before the
            // reset.
            SQLite3Exception failure(m_Db);
            // Otherwise every later Bind would fail as binding a busy statement.
            sqlite3_reset(m_Statement);
            throw failure;
        }
        return result;
    }

    void Statement::Reset()
    {
        Check(sqlite3_reset(m_Statement));
    }

    void Statement::Execute()
    {
        while (Step() != SQLITE_DONE)
        {
        }
        Reset();
    }

    void Statement::ForEachRow(const RowCallback& callback)
    {
        // shared_from_this needs the statement to be owned by a shared_ptr; self is what the
        // callback receives.
        const std::shared_ptr<Statement> self = shared_from_this();
        while (Step() == SQLITE_ROW)
        {
            // A null callback still steps through every row.
            if (!callback)
                continue;
            try
            {
                callback(self);
            }
            catch (...)
            {
                // Left mid-way, the statement would go on from this row next time.
                sqlite3_reset(m_Statement);
                throw;
            }
        }
        Reset();
    }

    int Statement::GetColumnCount() const
    {
        return sqlite3_column_count(m_Statement);
    }

    std::string Statement::GetColumnName(int column) const
    {
        const char* name = sqlite3_column_name(m_Statement, column);
        // A null name comes back as an empty text.
        return name ? name : "";
    }

    int Statement::GetInt(int column) const
    {
        return sqlite3_column_int(m_Statement, column);
    }

    int64_t Statement::GetInt64(int column) const
    {
        return sqlite3_column_int64(m_Statement, column);
    }

    float Statement::GetFloat(int column) const
    {
        // SQLite reads the column as a double, which is then narrowed to float.
        return float(sqlite3_column_double(m_Statement, column));
    }

    std::string Statement::GetString(int column) const
    {
        const unsigned char* text = sqlite3_column_text(m_Statement, column);
        // A NULL column gives a null pointer; the byte count is read after the text so it matches
        // that text's length.
        if (!text)
            return std::string();
        return std::string(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(m_Statement, column)));
    }
}
