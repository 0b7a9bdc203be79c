/*
 * Checks that a SaveDatabase survives its writer being killed at a random moment, between commits
 * or inside one. The test builds a store of RowCount rows at generation 0. For each round it forks
 * a child that rewrites every row with a new generation and commits, over and over. The parent
 * waits over a pipe for the child's first durable commit, sleeps a random few milliseconds and
 * sends SIGKILL. Reopening must then find an intact file whose rows all hold one generation, no
 * older than that first commit and no older than the previous round's.
 */
#include "SQLite3/Db.h"
#include "SQLite3/SaveDatabase.h"
#include "SQLite3/Statement.h"
#include "TestFolders.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <csignal>
#include <random>
#include <set>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
    // Each commit rewrites all of these rows at once.
    constexpr int RowCount = 120;

    // Each round opens the store twice, and every opening derives its key
    // (PBKDF2), which is many times slower under the sanitizers.
#if defined(__SANITIZE_ADDRESS__)
    constexpr int Rounds = 6;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    // GCC marks an AddressSanitizer build with __SANITIZE_ADDRESS__ and Clang through
    // __has_feature, so both compilers get the smaller round count.
    constexpr int Rounds = 6;
#else
    constexpr int Rounds = 16;
#endif
#else
    constexpr int Rounds = 16;
#endif

    // Every row of one generation carries the same value and a payload made
    // from it, so a half-applied commit shows as rows that disagree.
    std::string Payload(long long generation)
    {
        // For example, generation 1000002 gives 300 copies of 'q' (1000002 % 26 is 16) followed by
        // "1000002", and generation 0 gives 300 'a's followed by "0".
        return std::string(300, char('a' + generation % 26)) + std::to_string(generation);
    }

    void WriteGeneration(ZEngine::SaveDatabase& store, long long generation)
    {
        // There is no WHERE clause, so one statement rewrites every row and a single commit moves
        // the whole table to the new generation.
        auto update = store.GetDb()->Prepare("UPDATE kv SET v = ?, payload = ?;");
        update->ExecuteWith(generation, Payload(generation));
    }

    // The child: commits generation after generation until it is killed.
    // Tells the parent through the pipe once its first commit is durable.
    [[noreturn]] void WriteUntilKilled(const fs::path& path, long long firstGeneration, int readyPipe)
    {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Failures end the child through _exit with its own code, so an exception never unwinds
        // into the test framework inside the forked copy.
        try
        {
            ZEngine::SaveDatabase store(path);
            // A round writes at most 100000 generations, and rounds start a million apart, so one
            // round's values never reach the next round's.
            for (long long generation = firstGeneration; generation < firstGeneration + 100000; ++generation)
            {
                WriteGeneration(store, generation);
                store.Commit();
                // The byte goes out only after the first Commit has returned, which is why the
                // parent may demand that no value below firstGeneration survives.
                if (generation == firstGeneration)
                {
                    const char ready = 1;
                    if (::write(readyPipe, &ready, 1) != 1)
                        ::_exit(3);
                }
            }
        }
        catch (...)
        {
            ::_exit(2);
        }
        ::_exit(0);
    }
}

TEST(SaveDatabaseCrash, WriterKilledDuringCommitsLeavesTheOldOrTheNewValue)
{
    const auto dir = FenmoorTest::MakeTempDir("crash");
    const fs::path path = dir / "persistent-data.db";
    {
        // The store is set up in the parent and closed at the end of this block, before any fork,
        // so each child can open the file itself.
        ZEngine::SaveDatabase store(path);
        store.GetDb()->Execute("CREATE TABLE kv (id INTEGER PRIMARY KEY, v INTEGER, payload TEXT);");
        auto insert = store.GetDb()->Prepare("INSERT INTO kv (id) VALUES (?);");
        for (int id = 0; id < RowCount; ++id)
            insert->ExecuteWith(id);
        WriteGeneration(store, 0);
        store.Commit();
    }

    // A fixed seed gives the same sequence of delays on every run with a given standard library.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    long long lastSeen = 0;
    int killedWithJournal = 0;
    for (int round = 1; round <= Rounds; ++round)
    {
        // Round 3, for instance, writes generations 3000000 up to at most 3099999.
        const long long firstGeneration = round * 1000000LL;
        int ready[2];
        ASSERT_EQ(0, ::pipe(ready));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // This branch never returns, because WriteUntilKilled ends in _exit.
        if (child == 0)
        {
            ::close(ready[0]);
            WriteUntilKilled(path, firstGeneration, ready[1]);
        }
        ::close(ready[1]);
        char signal = 0;
        // The parent has closed its own write end, so if the child dies before writing, read sees
        // end of file and returns 0 instead of blocking.
        const bool childReady = ::read(ready[0], &signal, 1) == 1;
        ::close(ready[0]);
        ::usleep(delayMicroseconds(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(childReady) << "round " << round << ": the writer failed before its first commit";
        // Only a death by signal passes: exit codes 2 and 3, or a normal end after all
        // generations, fail here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer ended before it was killed";
        // A journal left behind means the child died inside a transaction, so the next opening has
        // to roll it back.
        if (fs::exists(path.native() + "-journal"))
            ++killedWithJournal;

        // The next start: the store opens, is intact and holds one whole generation.
        ZEngine::SaveDatabase store(path);
        auto check = store.GetDb()->Prepare("PRAGMA integrity_check;");
        ASSERT_EQ(SQLITE_ROW, check->Step());
        ASSERT_EQ("ok", check->GetString(0)) << "round " << round;

        std::set<long long> generations;
        int rows = 0;
        store.GetDb()->ForEachRow("SELECT v, payload FROM kv;", [&](const std::shared_ptr<SQLite3::Statement>& s) {
            ++rows;
            generations.insert(s->GetInt64(0));
            EXPECT_EQ(Payload(s->GetInt64(0)), s->GetString(1));
        });
        ASSERT_EQ(RowCount, rows);
        ASSERT_EQ(1u, generations.size()) << "round " << round << ": rows from different commits";
        const long long generation = *generations.begin();
        // The first generation was durable before the kill, so any lower value means recovery lost
        // a commit.
        EXPECT_GE(generation, firstGeneration) << "round " << round << ": a durable commit was lost";
        EXPECT_LT(generation, firstGeneration + 100000);
        EXPECT_GE(generation, lastSeen);
        lastSeen = generation;
    }

    // An opening that finds a damaged store sets it aside under a name containing "corrupt", so
    // any such file means a round's recovery failed.
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(std::string::npos, entry.path().filename().string().find("corrupt")) << entry.path();
    // Most kills land with a transaction's journal on disk, so recovery really ran.
    EXPECT_GT(killedWithJournal, 0);
    // RecordProperty adds the count to the test framework's report, such as its XML output.
    RecordProperty("KilledWithJournal", killedWithJournal);
}
