#pragma once
#include <filesystem>
#include <memory>

namespace SQLite3
{
    class Db;
    class Statement;
}

namespace ZEngine
{
    // The base of every store kept on disk: an encrypted SQLite database whose
    // key comes from its file name (SaveDatabaseKey.h), always inside a write
    // transaction. Changes become durable at Commit; whatever is not committed
    // is rolled back when the store is destroyed. Stores never issue their own
    // BEGIN, COMMIT or ROLLBACK.
    class SaveDatabase
    {
    public:
        // Opens or creates the file (read-write) and begins the first
        // transaction; throws SQLite3::SQLite3Exception when either fails, for
        // instance while another connection holds the file's write lock.
        explicit SaveDatabase(const std::filesystem::path& path);
        virtual ~SaveDatabase();

        SaveDatabase(const SaveDatabase&) = delete;
        SaveDatabase& operator=(const SaveDatabase&) = delete;

        std::shared_ptr<SQLite3::Db> GetDb() const { return m_Db; }

        // Makes everything since the last commit durable and begins the next
        // transaction.
        void Commit();
        // Discards everything since the last commit and begins the next
        // transaction.
        void Rollback();

    private:
        std::shared_ptr<SQLite3::Db> m_Db;
        std::shared_ptr<SQLite3::Statement> m_Begin;
        std::shared_ptr<SQLite3::Statement> m_Commit;
        std::shared_ptr<SQLite3::Statement> m_Rollback;
    };

    // Proves the store at path with its key now (see SQLite3/ProvenAhead.h),
    // so that its opening later takes the proven connection and skips the
    // key derivation. Quiet and harmless when the file is missing or unusable:
    // the opening then does what it always did.
    void ProveSaveDatabaseAhead(const std::filesystem::path& path);
}
