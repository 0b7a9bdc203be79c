/*
 * Tests AchievementSaveData, which keeps achievement states and leaderboard scores in
 * achievements-data.db inside a given folder. RawFile opens the same file directly to write older
 * layouts before a store opens it, and to read back rows, schema version and columns afterwards.
 * Each RawFile and store is closed before the next one opens the file, since a second store on an
 * open file is refused. The tests expect that opening migrates version 1 to 2 and keeps only the
 * lowest and highest score per name. Achievements move from unknown to pending (state 1) to
 * accepted (state 2).
 */
#include "TestFolders.h"

#include "SQLite3/Db.h"
#include "SQLite3/SQLite3Exception.h"
#include "SQLite3/SaveDatabase.h"
#include "SQLite3/Statement.h"
#include "ZAchievements/AchievementSaveData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using ZAchievement::AchievementNames;
using ZAchievement::AchievementSaveData;
using ZAchievement::ScoreList;

namespace
{
    using Row = std::shared_ptr<SQLite3::Statement>;

    // The store's file opened the way every store is, to set up old files
    // and to look at what the store left behind.
    class RawFile : public ZEngine::SaveDatabase
    {
    public:
        explicit RawFile(const std::filesystem::path& dir)
            : SaveDatabase(dir / "achievements-data.db")
        {
        }

        void Run(const std::string& sql) { GetDb()->Execute(sql); }

        int Version()
        {
            // -999 remains only if no row comes back.
            int version = -999;
            GetDb()->ForEachRow("PRAGMA user_version;", [&](const Row& row) { version = row->GetInt(0); });
            return version;
        }

        std::vector<std::string> Columns(const std::string& table)
        {
            std::vector<std::string> columns;
            // table_info gives one row per column, and field 1 of each row is the column's name.
            GetDb()->ForEachRow("PRAGMA table_info(" + table + ");",
                                [&](const Row& row) { columns.push_back(row->GetString(1)); });
            return columns;
        }

        std::map<std::string, int> Achievements()
        {
            std::map<std::string, int> states;
            GetDb()->ForEachRow("SELECT name, state FROM achievements;",
                                [&](const Row& row) { states[row->GetString(0)] = row->GetInt(1); });
            return states;
        }

        ScoreList Scores()
        {
            ScoreList scores;
            GetDb()->ForEachRow("SELECT name, value FROM scores;",
                                [&](const Row& row) { scores.emplace_back(row->GetString(0), row->GetInt64(1)); });
            // Sorting makes comparisons ignore row order; the pairs sort by name, then by value.
            std::sort(scores.begin(), scores.end());
            return scores;
        }
    };

    AchievementNames Sorted(AchievementNames names)
    {
        std::sort(names.begin(), names.end());
        return names;
    }

    // A file in the current layout with the given version number.
    void WriteCurrentLayout(const std::filesystem::path& dir, int version)
    {
        RawFile file(dir);
        // The current layout has no key on score names, so two rows for "time" are allowed.
        file.Run("CREATE TABLE achievements(name STRING PRIMARY KEY, state INT NOT NULL);");
        file.Run("CREATE TABLE scores(name STRING NOT NULL, value INT NOT NULL);");
        file.Run("INSERT INTO achievements VALUES ('first-crate', 2), ('door', 1);");
        file.Run("INSERT INTO scores VALUES ('time', 70), ('time', 40);");
        // The version is a parameter, so the same layout can be labelled current, newer or
        // negative.
        file.Run("PRAGMA user_version = " + std::to_string(version) + ";");
        file.Commit();
    }

    class AchievementSaveDataTest : public testing::Test
    {
    protected:
        // Each test gets its own temporary folder.
        std::filesystem::path dir = FenmoorTest::MakeTempDir("achievements");
    };

    TEST_F(AchievementSaveDataTest, ANewFileGetsTheCurrentSchemaAndIsEmpty)
    {
        {
            AchievementSaveData store(dir);
            AchievementNames names;
            ScoreList scores;
            store.GetPending(names, scores, true);
            EXPECT_TRUE(names.empty());
            EXPECT_TRUE(scores.empty());
        }
        ASSERT_TRUE(std::filesystem::is_regular_file(dir / "achievements-data.db"));
        RawFile file(dir);
        // A new file starts at version 2, the current layout.
        EXPECT_EQ(2, file.Version());
        EXPECT_EQ((std::vector<std::string>{"name", "state"}), file.Columns("achievements"));
        EXPECT_EQ((std::vector<std::string>{"name", "value"}), file.Columns("scores"));
        EXPECT_TRUE(file.Achievements().empty());
    }

    TEST_F(AchievementSaveDataTest, AFirstVersionFileKeepsItsAchievementsAndDropsItsScores)
    {
        {
            RawFile file(dir);
            file.Run("CREATE TABLE achievements(name STRING PRIMARY KEY, state INT NOT NULL);");
            // Version 1 keyed scores on the name and carried a state column.
            file.Run("CREATE TABLE scores(name STRING PRIMARY KEY, value INT NOT NULL, state INT NOT NULL);");
            file.Run("INSERT INTO achievements VALUES ('first-crate', 2), ('door', 1);");
            file.Run("INSERT INTO scores VALUES ('time', 70, 1);");
            file.Run("PRAGMA user_version = 1;");
            file.Commit();
        }
        {
            AchievementSaveData store(dir);
            store.AddScore("time", 12);
            // The same score added twice must keep two rows after migration.
            store.AddScore("time", 12);
            store.Commit();
        }
        RawFile file(dir);
        EXPECT_EQ(2, file.Version());
        EXPECT_EQ((std::vector<std::string>{"name", "value"}), file.Columns("scores"));
        // Achievements keep their states through the migration, while the old score of 70 is gone.
        EXPECT_EQ((std::map<std::string, int>{{"door", 1}, {"first-crate", 2}}), file.Achievements());
        // Two rows of one name: the new table has no key on the name.
        EXPECT_EQ((ScoreList{{"time", 12}, {"time", 12}}), file.Scores());
    }

    TEST_F(AchievementSaveDataTest, CurrentNewerAndNegativeVersionsAreLeftAlone)
    {
        // Version 2 is current, 3 is newer and -1 is negative, and none of them may be migrated.
        for (int version : {2, 3, -1})
        {
            const auto versionDir = FenmoorTest::MakeTempDir("version");
            WriteCurrentLayout(versionDir, version);
            { AchievementSaveData opened(versionDir); }
            RawFile file(versionDir);
            EXPECT_EQ(version, file.Version());
            EXPECT_EQ((std::map<std::string, int>{{"door", 1}, {"first-crate", 2}}), file.Achievements()) << version;
            // Both scores survive, although with only two values per name, keeping the lowest and
            // highest would keep both anyway.
            EXPECT_EQ((ScoreList{{"time", 40}, {"time", 70}}), file.Scores()) << version;
        }
    }

    TEST_F(AchievementSaveDataTest, OpeningKeepsTheLowestAndHighestScoreOfEachLeaderboard)
    {
        {
            AchievementSaveData store(dir);
            // For "a", 5 and 9 stay and 7 goes; "b"'s two equal 3s become one row; "c" keeps
            // INT64_MIN and INT64_MAX and drops 0.
            for (const auto& score : ScoreList{{"a", 5}, {"a", 9}, {"a", 7}, {"b", 3}, {"b", 3},
                                               {"c", INT64_MIN}, {"c", INT64_MAX}, {"c", 0}})
                store.AddScore(score.first, score.second);
            store.Commit();
        }
        { AchievementSaveData reopened(dir); }
        RawFile file(dir);
        EXPECT_EQ((ScoreList{{"a", 5}, {"a", 9}, {"b", 3}, {"c", INT64_MIN}, {"c", INT64_MAX}}), file.Scores());
    }

    TEST_F(AchievementSaveDataTest, AchievementStatesMoveFromUnknownToPendingToAccepted)
    {
        {
            WriteCurrentLayout(dir, 2);
            RawFile file(dir);
            file.Run("INSERT INTO achievements VALUES ('zero', 0);");
            file.Commit();
        }
        AchievementSaveData store(dir);
        EXPECT_TRUE(store.IsAchievementUnknown("never"));
        // A stored state of 0 counts as unknown, the same as having no row.
        EXPECT_TRUE(store.IsAchievementUnknown("zero"));
        EXPECT_FALSE(store.IsAchievementUnknown("door"));
        EXPECT_FALSE(store.IsAchievementUnknown("first-crate"));

        // Names are data, never SQL.
        const std::string odd = "it's'); DROP TABLE achievements; --";
        store.MarkAchievementPending(odd);
        store.MarkAchievementPending("zero");
        AchievementNames pending;
        // false asks for pending names only; "door" was already pending in the file.
        store.GetAchievementNames(pending, false);
        EXPECT_EQ(Sorted(AchievementNames{"door", odd, "zero"}), Sorted(pending));

        // "door" moves from pending to accepted once; the second call, and "first-crate" which is
        // already accepted, report no change.
        EXPECT_TRUE(store.MarkAchievementReported("door"));
        EXPECT_FALSE(store.MarkAchievementReported("door"));
        EXPECT_FALSE(store.MarkAchievementReported("first-crate"));
        // Reported without ever being pending: accepted at once.
        EXPECT_TRUE(store.MarkAchievementReported("never"));
        // Pending again replaces any state.
        store.MarkAchievementPending("first-crate");

        AchievementNames all;
        store.GetAchievementNames(all, true);
        // "zero" is listed now, because it has just been made pending.
        EXPECT_EQ(Sorted(AchievementNames{"door", "first-crate", "never", odd, "zero"}), Sorted(all));
        pending.clear();
        store.GetAchievementNames(pending, false);
        EXPECT_EQ(Sorted(AchievementNames{"first-crate", odd, "zero"}), Sorted(pending));
    }

    TEST_F(AchievementSaveDataTest, RecordProgressReportsOnlyRealChangesAndCommitsThem)
    {
        WriteCurrentLayout(dir, 2);
        {
            AchievementSaveData store(dir);
            // "first-crate" is already accepted and "door" already pending, so nothing changes and
            // false comes back. A new name such as "exit", or any score, counts as a change.
            EXPECT_FALSE(store.RecordProgress({"first-crate", "door"}, {}));
            EXPECT_FALSE(store.RecordProgress({}, {}));
            EXPECT_TRUE(store.RecordProgress({"first-crate", "exit"}, {}));
            EXPECT_TRUE(store.RecordProgress({}, {{"time", 55}}));
            EXPECT_TRUE(store.RecordProgress({}, {{"time", 90}, {"time", 20}, {"jumps", 4}}));
        }
        // The store closed without a Commit, so everything read here was committed by
        // RecordProgress itself.
        RawFile file(dir);
        // "first-crate" stays accepted although it was recorded again.
        EXPECT_EQ((std::map<std::string, int>{{"door", 1}, {"exit", 1}, {"first-crate", 2}}), file.Achievements());
        // Compacted as it was recorded.
        EXPECT_EQ((ScoreList{{"jumps", 4}, {"time", 20}, {"time", 90}}), file.Scores());
    }

    TEST_F(AchievementSaveDataTest, ConfirmReportedAcceptsAchievementsAndRemovesEveryCopyOfAScore)
    {
        {
            AchievementSaveData store(dir);
            for (int64_t value : {7, 7, 9})
                store.AddScore("time", value);
            store.MarkAchievementPending("door");
            store.Commit();

            // Scores are matched by name and value, and no row has time 8 or the name "other", so
            // nothing changes.
            EXPECT_FALSE(store.ConfirmReported({}, {{"time", 8}, {"other", 7}}));
            EXPECT_TRUE(store.ConfirmReported({"door"}, {}));
            EXPECT_FALSE(store.ConfirmReported({"door"}, {}));
            // Both rows of time 7 are removed, and the 9 is kept.
            EXPECT_TRUE(store.ConfirmReported({}, {{"time", 7}}));
        }
        RawFile file(dir);
        EXPECT_EQ((std::map<std::string, int>{{"door", 2}}), file.Achievements());
        EXPECT_EQ((ScoreList{{"time", 9}}), file.Scores());
    }

    // Changes stay in the open transaction until something commits; the
    // confirmations commit only when they changed something.
    TEST_F(AchievementSaveDataTest, OnlyCommittedChangesSurviveClosing)
    {
        {
            AchievementSaveData store(dir);
            store.AddScore("time", 1);
            store.MarkAchievementPending("door");
            // ConfirmScore finds no time 2, so it changes nothing and commits nothing; closing
            // then drops the score and the pending "door".
            EXPECT_FALSE(store.ConfirmScore("time", 2));
        }
        {
            RawFile file(dir);
            EXPECT_TRUE(file.Achievements().empty());
            EXPECT_TRUE(file.Scores().empty());
        }
        {
            AchievementSaveData store(dir);
            store.AddScore("time", 1);
            store.MarkAchievementPending("door");
            // Confirming "gate" changes it, so it commits, and that commit takes the earlier score
            // and pending "door" with it. The "jumps" score added afterwards is lost.
            EXPECT_TRUE(store.ConfirmAchievement("gate"));
            EXPECT_FALSE(store.ConfirmAchievement("gate"));
            store.AddScore("jumps", 3);
        }
        {
            RawFile file(dir);
            EXPECT_EQ((std::map<std::string, int>{{"door", 1}, {"gate", 2}}), file.Achievements());
            EXPECT_EQ((ScoreList{{"time", 1}}), file.Scores());
        }
        {
            AchievementSaveData store(dir);
            store.MarkAchievementPending("lost");
            // Confirming time 1 removes that score and commits, which also keeps the pending
            // "lost".
            EXPECT_TRUE(store.ConfirmScore("time", 1));
        }
        RawFile file(dir);
        EXPECT_EQ((std::map<std::string, int>{{"door", 1}, {"gate", 2}, {"lost", 1}}), file.Achievements());
        EXPECT_TRUE(file.Scores().empty());
    }

    TEST_F(AchievementSaveDataTest, AFolderThatCannotHoldTheFileFailsToOpen)
    {
        FenmoorTest::WriteFile(dir / "not-a-folder", "x");
        // A path through a regular file, or a folder that does not exist, is not created; the
        // constructor throws.
        EXPECT_THROW(AchievementSaveData(dir / "not-a-folder"), SQLite3::SQLite3Exception);
        EXPECT_THROW(AchievementSaveData(dir / "missing" / "deeper"), SQLite3::SQLite3Exception);
    }

    TEST_F(AchievementSaveDataTest, ASecondStoreOnTheSameFileIsRefusedWhileTheFirstIsOpen)
    {
        AchievementSaveData first(dir);
        // The second store is refused while the first holds the file.
        EXPECT_THROW(AchievementSaveData second(dir), SQLite3::SQLite3Exception);
        // The first store keeps working after the refusal.
        first.MarkAchievementPending("door");
        first.Commit();
    }
}
