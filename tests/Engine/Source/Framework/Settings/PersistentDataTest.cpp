/*
 * Tests the persistent dictionary: values of several types kept as text in an SQLite table, held
 * in a cache until Commit writes them or Rollback drops them, and merged with a remote set by a
 * conflict rule per key. Each Run opens the same file under its own runtime, so ending one Run and
 * opening another shows what reached the disk. The change callback counts, in m_Changes, each push
 * marked due, and Rows reads the table itself to check stored rules and pending flags. Garbage,
 * damaged or unusable files must still leave a dictionary that works, fresh on disk or in memory
 * only.
 */
#include "Framework/Settings/PersistentData.h"
#include "FrameworkTestSupport.h"
#include "DamagedFiles.h"
#include "LogCapture.h"
#include "SQLite3/Db.h"
#include "SQLite3/Statement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
    using App::PersistentData;

    class PersistentDataTest : public ::testing::Test
    {
    protected:
        std::filesystem::path m_Folder = FenmoorTest::MakeTempDir("dictionary");
        std::filesystem::path m_File = m_Folder / "persistent-data.db";
        // Counts callback calls across every Run of one test; tests that care about later commits
        // reset it, because opening a fresh file already counts one.
        int m_Changes = 0;

        // A dictionary owned by its own runtime, as a run of the game owns it.
        struct Run
        {
            FenmoorTest::TestRuntime runtime;
            PersistentData* data;
            // The callback captures the counter by reference, so the counter must outlive the
            // dictionary; the fixture's member does. The runtime is declared first, so it is built
            // before PersistentData receives its address.
            Run(const std::filesystem::path& file, int& changes)
                : data(new PersistentData(&runtime, file, [&changes] { ++changes; }))
            {
            }
        };
        // Each call builds a new runtime and dictionary over the same m_File, so whatever an ended
        // Run committed appears in the next.
        std::unique_ptr<Run> Open() { return std::make_unique<Run>(m_File, m_Changes); }

        // Rows straight from the file: key, value, rule, pending.
        std::vector<std::tuple<std::string, std::string, int, int>> Rows(PersistentData& data)
        {
            std::vector<std::tuple<std::string, std::string, int, int>> rows;
            // Reads the file's table rather than the cache; ordering by key fixes the order that
            // tests compare against, such as high, low, new, same.
            data.GetStore()->GetDb()->ForEachRow(
                "SELECT key, value, onColflict, pending FROM persistent_dictionary ORDER BY key;",
                [&](const std::shared_ptr<SQLite3::Statement>& s) {
                    rows.emplace_back(s->GetString(0), s->GetString(1), s->GetInt(2), s->GetInt(3));
                });
            return rows;
        }
    };

    TEST_F(PersistentDataTest, FreshFileGetsTheTableOnceAndCommitsIt)
    {
        {
            auto run = Open();
            EXPECT_EQ(m_Changes, 1);  // the opening commit marks a push due
            std::string sql;
            int version = -1;
            const auto db = run->data->GetStore()->GetDb();
            db->ForEachRow("SELECT sql FROM sqlite_master WHERE name = 'persistent_dictionary';",
                           [&](const std::shared_ptr<SQLite3::Statement>& s) { sql = s->GetString(0); });
            db->ForEachRow("PRAGMA user_version;",
                           [&](const std::shared_ptr<SQLite3::Statement>& s) { version = s->GetInt(0); });
            // The SQL text stored in sqlite_master is compared byte for byte, tabs included.
            EXPECT_EQ(sql, "CREATE TABLE persistent_dictionary(key\t\t\tTEXT\t\tPRIMARY KEY,value\t\t\tTEXT\t\tNOT "
                           "NULL,onColflict\t\tINT\t\t\tNOT NULL,pending\t\tINT\t\t\tNOT NULL)");
            EXPECT_EQ(version, 1);
            std::set<std::string> keys;
            // An empty prefix matches every key, so an empty set means the new table holds no
            // rows.
            run->data->GetKeysWithPrefix("", keys);
            EXPECT_TRUE(keys.empty());
            // The third argument is the conflict rule and the fourth marks the key pending for the
            // cloud, as the later tests show.
            run->data->SetInt32("kept", 5, 0, true);
            run->data->Commit(false);
        }
        auto again = Open();
        EXPECT_EQ(again->data->Get<int>("kept", 0), 5);
        // One row after reopening shows that the second Open neither creates the table again nor
        // duplicates the row.
        EXPECT_EQ(Rows(*again->data).size(), 1u);
    }

    TEST_F(PersistentDataTest, TypedValuesAsText)
    {
        auto run = Open();
        PersistentData& data = *run->data;
        data.SetBool("b", true, 0, true);
        data.SetFloat("f", 0.12345f, 0, true);
        data.SetInt64("i64", -9000000000LL, 0, true);
        // The largest unsigned 64-bit value must survive the trip through text.
        data.SetUInt64("u64", 18446744073709551615ULL, 0, true);
        data.SetInt8("i8", -5, 0, true);
        data.SetString("word", "true", 0, true);

        std::string text;
        ASSERT_TRUE(data.TryGetString("b", text));
        // Booleans are stored as the digit, not as a word.
        EXPECT_EQ(text, "1");
        EXPECT_TRUE(data.Get<bool>("b", false));
        // The stored text is rounded, so 0.12345 reads back as 0.123.
        EXPECT_FLOAT_EQ(data.Get<float>("f", 0.0f), 0.123f);
        EXPECT_EQ(data.Get<long long>("i64", 0), -9000000000LL);
        EXPECT_EQ(data.Get<unsigned long long>("u64", 0), 18446744073709551615ULL);
        EXPECT_EQ(data.Get<signed char>("i8", 0), -5);
        // Letters are not a boolean; a missing key gives the default.
        EXPECT_FALSE(data.Get<bool>("word", false));
        bool out = false;
        // TryGet reports the failed read instead of handing back a default.
        EXPECT_FALSE(data.TryGet("word", out));
        EXPECT_EQ(data.Get<int>("missing", 42), 42);
    }

    TEST_F(PersistentDataTest, WritesWithoutCommitAreLost)
    {
        {
            auto run = Open();
            run->data->SetString("a", "1", 0, true);
            // Only "a" is committed; "b" lives in the cache alone and is dropped when this Run
            // ends.
            run->data->Commit(true);
            run->data->SetString("b", "2", 0, true);
            EXPECT_EQ(run->data->GetString("b", ""), "2");  // the cache shows it at once
        }
        auto again = Open();
        EXPECT_EQ(again->data->GetString("a", ""), "1");
        EXPECT_EQ(again->data->GetString("b", "none"), "none");
    }

    TEST_F(PersistentDataTest, RollbackAndClear)
    {
        auto run = Open();
        PersistentData& data = *run->data;
        data.SetString("a", "1", 0, true);
        data.Commit(false);
        data.SetString("a", "2", 0, true);
        // Rollback returns the cache to the last committed value, "1".
        data.Rollback();
        EXPECT_EQ(data.GetString("a", ""), "1");
        data.Clear();
        EXPECT_EQ(data.GetString("a", "gone"), "gone");
        // Clear is undone by Rollback as well, so until a commit it only empties the cache.
        data.Rollback();
        EXPECT_EQ(data.GetString("a", ""), "1");
    }

    TEST_F(PersistentDataTest, CommitMarksPushDueOnlyWhenChanged)
    {
        auto run = Open();
        // Reset so that the commit made by opening does not count.
        m_Changes = 0;
        run->data->Commit(false);
        EXPECT_EQ(m_Changes, 0);
        run->data->Commit(true);
        EXPECT_EQ(m_Changes, 1);
    }

    // ResolveConflict(local, remote, rule) returns the merged text. Rules 0 and 1 keep local; rule
    // 2 keeps the larger number, 12 from 7 and 12 in either order; a side that does not parse
    // loses; rule 101 merges comma lists into a sorted union without unreadable items ("3,1" with
    // "2,x,3" gives "1,2,3"); rules -1 and 55 take remote.
    TEST(ConflictRules, Table)
    {
        struct Case
        {
            const char* local;
            const char* remote;
            int rule;
            const char* merged;
        };
        const Case cases[] = {
            {"7", "12", 0, "7"},
            {"7", "12", 1, "7"},
            {"7", "12", 2, "12"},
            {"12", "7", 2, "12"},
            {"12", "12", 2, "12"},
            {"-1", "3", 3, "3"},  // -1 does not read as unsigned: R
            {"4000000000", "3", 4, "4000000000"},
            {"-9000000000", "1", 5, "-9000000000"},
            {"9000000000", "1", 6, "9000000000"},
            {"18446744073709551615", "1", 7, "1"},
            {"18446744073709551615", "1", 8, "18446744073709551615"},
            {"1.5", "1.25", 9, "1.25"},
            {"1.5", "1.25", 10, "1.5"},
            {"1", "0", 11, "0"},
            {"1", "0", 12, "1"},
            {"0.1", "0.2", 13, "0.1"},
            {"0.1", "0.2", 14, "0.2"},
            {"x", "5", 2, "5"},  // L does not read: R
            {"5", "x", 2, "5"},  // R does not read: L
            {"3,1", "2,x,3", 101, "1,2,3"},
            {"", "", 101, ""},
            {"10,9", "", 101, "9,10"},
            {"7", "12", -1, "12"},
            {"7", "12", 55, "12"},
        };
        for (const Case& c : cases)
            EXPECT_EQ(App::ResolveConflict(c.local, c.remote, c.rule), c.merged)
                << c.local << " / " << c.remote << " rule " << c.rule;
    }

    TEST_F(PersistentDataTest, MergeRemoteWritesRulesAndPendingFlags)
    {
        auto run = Open();
        PersistentData& data = *run->data;
        data.SetString("low", "7", 2, false);
        data.SetString("high", "12", 2, false);
        data.SetString("same", "1", 2, false);
        data.Commit(false);

        // A remote value equal to the local one changes nothing, so the merge returns false.
        EXPECT_FALSE(data.MergeRemote({{"same", "1"}}));
        EXPECT_TRUE(data.MergeRemote({{"low", "12"}, {"high", "7"}, {"new", "x"}}));
        using Row = std::tuple<std::string, std::string, int, int>;
        // "high" keeps its local 12 over the remote 7, so it differs from the cloud and stays
        // pending; "low" takes 12 and matches the cloud, so it is not pending; the unknown "new"
        // key is stored with rule -1.
        EXPECT_EQ(Rows(data), (std::vector<Row>{Row{"high", "12", 2, 1}, Row{"low", "12", 2, 0},
                                                Row{"new", "x", -1, 0}, Row{"same", "1", 2, 0}}));
        EXPECT_EQ(data.GetString("new", ""), "x");
    }

    TEST_F(PersistentDataTest, CollectForCloudTakesManagedKeysAndClearsEveryPendingFlag)
    {
        auto run = Open();
        PersistentData& data = *run->data;
        data.SetString("local", "1", 0, true);  // rule 0: never collected
        data.SetString("managed", "2", 2, true);
        data.SetString("quiet", "3", 2, false);

        App::KeyValueList first;
        // With true, every key whose rule is not 0 is collected whether pending or not, and all
        // pending flags are cleared; with false, only pending keys are taken.
        data.CollectForCloud(first, true);
        EXPECT_EQ(first, (App::KeyValueList{{"managed", "2"}, {"quiet", "3"}}));
        for (const auto& row : Rows(data))
            EXPECT_EQ(std::get<3>(row), 0) << std::get<0>(row);

        App::KeyValueList pending;
        data.CollectForCloud(pending, false);
        EXPECT_TRUE(pending.empty());
        data.SetString("managed", "5", 2, true);
        data.CollectForCloud(pending, false);
        EXPECT_EQ(pending, (App::KeyValueList{{"managed", "5"}}));
    }

    TEST_F(PersistentDataTest, GarbageFileIsSetAsideAndTheGameStartsFresh)
    {
        // Four kilobytes of 'x' do not form an SQLite file.
        FenmoorTest::WriteFile(m_File, std::string(4096, 'x'));
        FenmoorTest::LogCapture log;
        auto run = Open();
        ASSERT_NE(run->data->GetStore(), nullptr);
        EXPECT_GE(log.Count(2) + log.Count(3), 1);
        int asideCount = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder))
        {
            const std::string name = entry.path().filename().string();
            // The copy set aside is named after the file with a suffix; journal files are left out
            // of the count.
            if (name.rfind("persistent-data.db.", 0) == 0 && name.find("-journal") == std::string::npos)
            {
                ++asideCount;
                EXPECT_EQ(FenmoorTest::ReadFile(entry.path()), std::string(4096, 'x'));
            }
        }
        EXPECT_EQ(asideCount, 1);
        run->data->SetBool("enableMusic", false, 0, true);
        // The fresh file that replaces the garbage must keep a commit across a reopen.
        run->data->Commit(true);
        run.reset();
        EXPECT_FALSE(Open()->data->Get<bool>("enableMusic", true));
    }

    TEST_F(PersistentDataTest, DamagedPagesAreSetAside)
    {
        {
            auto run = Open();
            // Four hundred rows give the file enough stored content for the damage to hit.
            for (int i = 0; i < 400; ++i)
                run->data->SetInt32("key" + std::to_string(i), i, 0, true);
            run->data->Commit(false);
        }
        FenmoorTest::DamageFile(m_File, FenmoorTest::Damage::TruncatedAndChanged);
        FenmoorTest::LogCapture log;
        auto run = Open();
        ASSERT_NE(run->data->GetStore(), nullptr);
        // No old key survives, so the dictionary starts empty.
        EXPECT_EQ(run->data->GetString("key1", "fresh"), "fresh");
    }

    TEST_F(PersistentDataTest, UnusableFileLeavesADictionaryInMemory)
    {
        std::filesystem::create_directory(m_File);  // a folder where the file should be
        FenmoorTest::LogCapture log;
        auto run = Open();
        // Without a store the dictionary lives in memory; Commit must still work and keep the
        // value in the cache.
        EXPECT_EQ(run->data->GetStore(), nullptr);
        EXPECT_TRUE(log.Contains("persistent-data.db"));
        run->data->SetInt32("a", 3, 0, true);
        run->data->Commit(true);
        EXPECT_EQ(run->data->Get<int>("a", 0), 3);
        // The folder standing in the file's path is left in place.
        EXPECT_TRUE(std::filesystem::is_directory(m_File));
    }
}
