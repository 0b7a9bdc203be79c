/*
 * Wraps the persistent_dictionary table in a SaveDatabase. The constructor reads the schema
 * version from user_version, creates the table when it is 0, prepares every statement once and
 * commits. Writes use INSERT OR REPLACE on the key, so each key has one row holding its value,
 * merge rule and pending flag. ReadOne binds its key and clears the binding on each call;
 * CollectForCloud reads rows with a nonzero rule and then clears the pending flag of every row.
 */
#include "Framework/Settings/PersistentDataStore.h"

#include "SQLite3/Db.h"
#include "SQLite3/Statement.h"

namespace App
{
    namespace
    {
        // The table as the first release created it; the third column's name
        // is spelled this way in every stored file.
        const char* const CreateTable =
            "CREATE TABLE IF NOT EXISTS persistent_dictionary(key\t\t\tTEXT\t\tPRIMARY KEY,value\t\t\tTEXT\t\tNOT "
            "NULL,onColflict\t\tINT\t\t\tNOT NULL,pending\t\tINT\t\t\tNOT NULL);";
    }

    PersistentDataStore::PersistentDataStore(const std::filesystem::path& file) : SaveDatabase(file)
    {
        InitDatabase();
        Commit();
    }

    PersistentDataStore::~PersistentDataStore() = default;

    void PersistentDataStore::InitDatabase()
    {
        // The table must exist before the statements below are prepared, since SQLite refuses to
        // prepare a statement over a missing table.
        UpgradeSchema(ReadSchemaVersion());
        const auto db = GetDb();
        m_SelectAll = db->Prepare("SELECT key, value FROM persistent_dictionary;");
        m_Write = db->Prepare(
            "INSERT OR REPLACE INTO persistent_dictionary (key, value, onColflict, pending) VALUES (?, ?, ?, ?);");
        m_SelectPending =
            db->Prepare("SELECT key, value FROM persistent_dictionary WHERE onColflict <> 0 AND pending = 1;");
        m_SelectManaged = db->Prepare("SELECT key, value FROM persistent_dictionary WHERE onColflict <> 0;");
        m_ClearPending = db->Prepare("UPDATE persistent_dictionary SET pending = 0;");
        m_SelectOne = db->Prepare("SELECT value, onColflict FROM persistent_dictionary WHERE key = ?;");
    }

    int PersistentDataStore::ReadSchemaVersion()
    {
        int version = 0;
        GetDb()->Prepare("PRAGMA user_version;")->ForEachRow([&](const std::shared_ptr<SQLite3::Statement>& row) {
            version = row->GetInt(0);
        });
        return version;
    }

    void PersistentDataStore::UpgradeSchema(int version)
    {
        // Only version 0 is handled: a file at version 1, or at any other number, is left as it
        // is.
        if (version != 0)
            return;
        const auto db = GetDb();
        db->Execute(CreateTable);
        db->Execute("PRAGMA user_version = 1;");
    }

    void PersistentDataStore::Write(const std::string& key, const std::string& value, int rule, bool pending)
    {
        // INSERT OR REPLACE on the primary key replaces an existing key's value, rule and pending
        // flag together.
        m_Write->ExecuteWith(key, value, rule, pending);
    }

    void PersistentDataStore::ReadAll(const std::function<void(const std::string&, const std::string&)>& row)
    {
        m_SelectAll->ForEachRow(
            [&](const std::shared_ptr<SQLite3::Statement>& s) { row(s->GetString(0), s->GetString(1)); });
    }

    bool PersistentDataStore::ReadOne(const std::string& key, std::string& value, int& rule)
    {
        bool found = false;
        // SQLite parameters count from 1; the binding is cleared after the rows are read, so the
        // statement holds no key between calls.
        m_SelectOne->Bind(1, key);
        // key is the primary key, so at most one row arrives and found reports whether it did.
        m_SelectOne->ForEachRow([&](const std::shared_ptr<SQLite3::Statement>& s) {
            value = s->GetString(0);
            rule = s->GetInt(1);
            found = true;
        });
        m_SelectOne->ClearBindings();
        return found;
    }

    void PersistentDataStore::CollectForCloud(KeyValueList& out, bool all)
    {
        (all ? m_SelectManaged : m_SelectPending)->ForEachRow([&](const std::shared_ptr<SQLite3::Statement>& s) {
            out.emplace_back(s->GetString(0), s->GetString(1));
        });
        // Runs after the select, and clears the flag of every row, including rule-0 rows and rows
        // that were not collected.
        m_ClearPending->Execute();
    }

    // Not prepared ahead like the other statements.
    void PersistentDataStore::DeleteAll() { GetDb()->Execute("DELETE FROM persistent_dictionary;"); }
}
