/*
 * Tests how OpenSaveDatabase treats a store file that cannot simply be opened. A damaged store is
 * renamed aside with a ".corrupt-" suffix and left byte for byte as it was. A fresh, empty store
 * takes its place, and one warning names the copy. A store that cannot be used at all yields
 * nullptr with exactly one warning and an unchanged folder, which Snapshot compares before and
 * after. That happens when the file or one of SQLite's companion files is not a regular file, or
 * when permissions forbid writing.
 */
#include "SQLite3/Db.h"
#include "SQLite3/SaveDatabase.h"
#include "SQLite3/SaveDatabaseOpening.h"
#include "SQLite3/Statement.h"
#include "DamagedFiles.h"
#include "LogCapture.h"
#include "TestFolders.h"
#include "WatchedFifo.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <sys/stat.h>

namespace fs = std::filesystem;
using FenmoorTest::LogCapture;

namespace
{
    // A store with a table of rows large enough to fill several pages.
    class Store : public ZEngine::SaveDatabase
    {
    public:
        explicit Store(const fs::path& path) : SaveDatabase(path)
        {
            // The table is created on every opening, so a fresh store that replaces a damaged one
            // has an empty kv table rather than none.
            GetDb()->Execute("CREATE TABLE IF NOT EXISTS kv (k TEXT PRIMARY KEY, v TEXT);");
        }

        void Fill()
        {
            for (int i = 0; i < 8; ++i)
                GetDb()->Prepare("INSERT OR REPLACE INTO kv VALUES (?, ?);")
                    ->ExecuteWith(std::to_string(i), std::string(300, char('a' + i)));
            Commit();
        }

        int Count()
        {
            // The -1 remains only if the query yields no row.
            int count = -1;
            GetDb()->ForEachRow("SELECT count(*) FROM kv;", [&](const auto& row) { count = row->GetInt(0); });
            return count;
        }
    };

    std::unique_ptr<Store> Open(const fs::path& path)
    {
        // OpenSaveDatabase gets a factory that builds the Store. As the tests below expect, it
        // returns a fresh store after setting a damaged file aside, and nullptr when the file
        // cannot be used.
        return ZEngine::OpenSaveDatabase<Store>(path, [&] { return std::make_unique<Store>(path); });
    }

    // Every entry below dir (names, kinds, modes and file contents), to show
    // that nothing on disk changed.
    std::map<std::string, std::string> Snapshot(const fs::path& dir)
    {
        std::map<std::string, std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
        {
            struct stat info{};
            // lstat describes a symbolic link itself rather than its target, so the link to
            // /dev/zero is recorded by its mode and never followed.
            lstat(entry.path().c_str(), &info);
            std::string description = std::to_string(info.st_mode);
            // Only regular files are read, because reading a FIFO could block and reading a device
            // might never end.
            if (S_ISREG(info.st_mode))
                description += ":" + FenmoorTest::ReadFile(entry.path());
            entries[entry.path().string()] = description;
        }
        return entries;
    }

    // The tests count the matches to require exactly one warning of a kind.
    std::vector<std::string> WarningsNaming(const LogCapture& log, const std::string& text)
    {
        std::vector<std::string> found;
        for (const auto& entry : log.entries)
            if (entry.level == ZLog::LOG_WARNING && entry.message.find(text) != std::string::npos)
                found.push_back(entry.message);
        return found;
    }
}

TEST(SaveDatabaseOpening, DamagedStoreIsSetAsideAndStartsAnew)
{
    using FenmoorTest::Damage;
    // Each kind of damage gets its own folder, and SCOPED_TRACE names the kind in any failure.
    for (Damage damage : {Damage::TruncatedToHalf, Damage::Page2Changed, Damage::TruncatedAndChanged})
    {
        SCOPED_TRACE(int(damage));
        const auto dir = FenmoorTest::MakeTempDir("opening");
        const fs::path path = dir / "persistent-data.db";
        Store(path).Fill();
        FenmoorTest::DamageFile(path, damage);
        // The damaged bytes are kept so that the copy set aside can be compared with them.
        const std::string damaged = FenmoorTest::ReadFile(path);

        LogCapture log;
        std::unique_ptr<Store> store = Open(path);
        ASSERT_NE(nullptr, store);
        EXPECT_EQ(0, store->Count()) << "a new store";
        store->Fill();
        // Closing the store releases its lock before the folder is listed and the file is opened
        // again.
        store.reset();

        std::vector<fs::path> asides;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path() != path)
                asides.push_back(entry.path());
        // There must be exactly one other entry, the copy set aside, and no journal or second
        // copy.
        ASSERT_EQ(1u, asides.size());
        // rfind with position 0 matches only at the start, so this checks that the name begins
        // with the prefix.
        EXPECT_EQ(0u, asides[0].filename().string().rfind("persistent-data.db.corrupt-", 0));
        EXPECT_EQ(damaged, FenmoorTest::ReadFile(asides[0]));
        EXPECT_EQ(1u, WarningsNaming(log, asides[0].string()).size());
        // The new store reopens with the eight rows written after the damage, so it is a working
        // store and not the old file.
        EXPECT_EQ(8, Store(path).Count());
    }
}

TEST(SaveDatabaseOpening, StoreThatCannotBeUsedIsLeftOutWithOneWarningAndNothingTouched)
{
    // Each case sets up the folder or file, then lists text fragments that must all appear in the
    // single warning.
    struct Case
    {
        const char* name;
        std::function<void(const fs::path& dir, const fs::path& file)> prepare;
        std::vector<const char*> reasons;
    };
    // Holds the FIFO a case creates, so the loop can ask afterwards whether a reader waited on it,
    // and reset it before the next case.
    std::optional<FenmoorTest::WatchedFifo> fifo;
    const Case cases[] = {
        {"a folder of that name", [](const fs::path&, const fs::path& file) { fs::create_directory(file); },
         {"persistent-data.db is not a regular file (a folder)"}},
        // Opened read-only, as SQLite does when it may not write, a FIFO
        // waits for a writer for ever.
        {"a FIFO it may only read",
         [&](const fs::path&, const fs::path& file) {
             fifo.emplace(file);
             fs::permissions(file, fs::perms::owner_read);
         },
         {"persistent-data.db is not a regular file (a FIFO)"}},
        // The files SQLite keeps beside a store: a write would go into the
        // FIFO, or into the device.
        {"its journal a FIFO",
         [&](const fs::path&, const fs::path& file) {
             Store(file).Fill();
             // The store itself is valid, and only its journal name is taken by a FIFO.
             fifo.emplace(file.native() + "-journal");
         },
         {"persistent-data.db-journal is not a regular file (a FIFO)"}},
        {"its write-ahead log a link to a device",
         [](const fs::path&, const fs::path& file) {
             Store(file).Fill();
             fs::create_symlink("/dev/zero", file.native() + "-wal");
         },
         {"persistent-data.db-wal is not a regular file (a character device)"}},
        {"its shared memory a folder",
         [](const fs::path&, const fs::path& file) {
             Store(file).Fill();
             fs::create_directory(file.native() + "-shm");
         },
         {"persistent-data.db-shm is not a regular file (a folder)"}},
        {"a read-only file",
         [](const fs::path&, const fs::path& file) {
             Store(file).Fill();
             fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
         },
         {"attempt to write a readonly database"}},
        {"a data folder without write permission",
         [](const fs::path& dir, const fs::path&) {
             // Read and search permission only, so no file can be created in this folder.
             fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
         },
         {"unable to open database file (cannot create files in ", ": Permission denied)"}},
        {"a damaged store in a read-only data folder",
         [](const fs::path& dir, const fs::path& file) {
             Store(file).Fill();
             FenmoorTest::DamageFile(file, FenmoorTest::Damage::TruncatedAndChanged);
             // Setting the damaged file aside needs write permission on the folder, so here it
             // must be left out rather than replaced with a new store.
             fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
         },
         {"Permission denied"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets its data folder inside its own temporary folder, so the snapshot of the
        // parent also covers the data folder's own entry and mode.
        const auto dir = FenmoorTest::MakeTempDir("unusable") / "data";
        fs::create_directory(dir);
        const fs::path file = dir / "persistent-data.db";
        c.prepare(dir, file);
        const auto before = Snapshot(dir.parent_path());

        LogCapture log;
        {
            // Root ignores file permissions unless told not to.
            FenmoorTest::WithoutPermissionOverrides asAUser;
            // nullptr means the store is left out.
            EXPECT_EQ(nullptr, Open(file));
        }
        // (A damaged file also has its failed key check logged.)
        const std::vector<std::string> warnings = WarningsNaming(log, "Cannot use the store " + file.string() + ": ");
        // This requires one warning about this store; the next line requires that no other "Cannot
        // use" warning was logged.
        ASSERT_EQ(1u, warnings.size());
        EXPECT_EQ(1u, WarningsNaming(log, "Cannot use").size());
        for (const char* reason : c.reasons)
            EXPECT_NE(std::string::npos, warnings[0].find(reason)) << warnings[0];
        // Nothing was created, renamed, rewritten or given a new mode.
        EXPECT_EQ(before, Snapshot(dir.parent_path()));
        // Full owner permissions are restored so the folder can be written to and removed after
        // the case.
        fs::permissions(dir, fs::perms::owner_all);
        if (fifo)
            EXPECT_FALSE(fifo->ReaderWaited());
        fifo.reset();
    }
}
