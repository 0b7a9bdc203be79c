/*
 * Records achievement states and score entries in a SaveDatabase file. An achievement's state is 0
 * when it has no row, 1 when pending and 2 once reported; a score is a (name, value) row, and one
 * name may hold many. RecordProgress marks unknown names pending and adds scores, while the
 * Confirm methods mark names reported and delete scores. Each public change commits only when
 * something changed. Construction upgrades the schema, prepares the statements, compacts the
 * scores and commits.
 */
#include "ZAchievements/AchievementSaveData.h"

#include "SQLite3/Db.h"
#include "SQLite3/Statement.h"

namespace ZAchievement
{
    namespace
    {
        using StatementPtr = std::shared_ptr<SQLite3::Statement>;

        // Bindings are cleared first so no value from an earlier use remains.
        void Run(const StatementPtr& statement, const std::string& name)
        {
            statement->ClearBindings();
            statement->Bind(1, name);
            statement->Execute();
        }

        void Run(const StatementPtr& statement, const std::string& name, int64_t value)
        {
            statement->ClearBindings();
            statement->Bind(1, name);
            statement->Bind(2, value);
            statement->Execute();
        }

        // The integer in column 0 of the last row; fallback when there is no row.
        int64_t ReadInteger(const StatementPtr& statement, int64_t fallback)
        {
            int64_t value = fallback;
            statement->ForEachRow([&](const StatementPtr& row) { value = row->GetInt64(0); });
            return value;
        }

        void AppendNames(const StatementPtr& statement, AchievementNames& names)
        {
            statement->ClearBindings();
            statement->ForEachRow([&](const StatementPtr& row) { names.push_back(row->GetString(0)); });
        }
    }

    // Compacting and committing here make the schema upgrade and the trimmed scores durable at
    // once, and open the next transaction.
    AchievementSaveData::AchievementSaveData(const std::filesystem::path& dataDirectory)
        : SaveDatabase(dataDirectory / FileName)
    {
        InitDatabase();
        CompactScores();
        Commit();
    }

    AchievementSaveData::~AchievementSaveData() = default;

    void AchievementSaveData::InitDatabase()
    {
        // The upgrade runs before preparing, since a statement naming a missing table fails to
        // prepare.
        UpgradeSchema(ReadSchemaVersion());

        const auto db = GetDb();
        m_SelectState = db->Prepare("SELECT state FROM achievements WHERE name = ?;");
        m_MarkPending = db->Prepare("INSERT OR REPLACE INTO achievements (name, state) VALUES (?, 1);");
        m_MarkReported = db->Prepare("INSERT OR REPLACE INTO achievements (name, state) VALUES (?, 2);");
        m_SelectAllNames = db->Prepare("SELECT name FROM achievements WHERE state = 1 OR state = 2;");
        m_SelectPendingNames = db->Prepare("SELECT name FROM achievements WHERE state = 1;");
        m_InsertScore = db->Prepare("INSERT INTO scores (name, value) VALUES (?, ?);");
        m_CountScore = db->Prepare("SELECT COUNT(*) FROM scores WHERE name = ? AND value = ?;");
        m_DeleteScore = db->Prepare("DELETE FROM scores WHERE name = ? AND value = ?;");
        m_SelectScores = db->Prepare("SELECT name, value FROM scores;");
        m_SelectScoreRanges = db->Prepare("SELECT name, MIN(value), MAX(value) FROM scores GROUP BY name;");
        m_DeleteScores = db->Prepare("DELETE FROM scores;");
    }

    int AchievementSaveData::ReadSchemaVersion()
    {
        return static_cast<int>(ReadInteger(GetDb()->Prepare("PRAGMA user_version;"), 0));
    }

    void AchievementSaveData::UpgradeSchema(int version)
    {
        const auto db = GetDb();
        // Trace: version 0 creates both tables, sets 1 and falls through, so its scores table is
        // at once dropped and recreated and the file ends at 2. Version 1 only replaces scores,
        // and 2 or higher changes nothing.
        switch (version)
        {
        case 0:
            db->Execute("CREATE TABLE IF NOT EXISTS achievements(name\t\tSTRING\tPRIMARY KEY,state\t\tINT\t\tNOT NULL);");
            db->Execute("CREATE TABLE IF NOT EXISTS scores(name\t\tSTRING\tPRIMARY KEY,value\t\tINT\t\tNOT NULL,"
                        "state\t\tINT\t\tNOT NULL);");
            db->Execute("PRAGMA user_version = 1;");
            [[fallthrough]];
        case 1:
            // Scores of the first schema are not carried over.
            db->Execute("DROP TABLE IF EXISTS scores");
            // No primary key, so one name can hold many values.
            db->Execute("CREATE TABLE IF NOT EXISTS scores(name\t\tSTRING\tNOT NULL,value\t\tINT\t\tNOT NULL);");
            db->Execute("PRAGMA user_version = 2;");
            break;
        default:
            break;
        }
    }

    // A missing row reads as the fallback 0, the unknown state.
    int AchievementSaveData::ReadState(const std::string& name)
    {
        m_SelectState->ClearBindings();
        m_SelectState->Bind(1, name);
        return static_cast<int>(ReadInteger(m_SelectState, 0));
    }

    bool AchievementSaveData::IsAchievementUnknown(const std::string& name)
    {
        return ReadState(name) == 0;
    }

    void AchievementSaveData::MarkAchievementPending(const std::string& name)
    {
        Run(m_MarkPending, name);
    }

    // A name already at 2 writes nothing and returns false; any other name, even one never seen,
    // is written as 2.
    bool AchievementSaveData::MarkAchievementReported(const std::string& name)
    {
        if (ReadState(name) == 2)
            return false;
        Run(m_MarkReported, name);
        return true;
    }

    void AchievementSaveData::AddScore(const std::string& name, int64_t value)
    {
        Run(m_InsertScore, name, value);
    }

    // Counting first lets the result say whether anything was removed; the delete then removes
    // every matching row, so two rows ("x", 5) both go.
    bool AchievementSaveData::RemoveScore(const std::string& name, int64_t value)
    {
        m_CountScore->ClearBindings();
        m_CountScore->Bind(1, name);
        m_CountScore->Bind(2, value);
        if (ReadInteger(m_CountScore, 0) == 0)
            return false;
        Run(m_DeleteScore, name, value);
        return true;
    }

    void AchievementSaveData::GetAchievementNames(AchievementNames& names, bool includeAccepted)
    {
        // Names are appended; the list is not cleared first.
        AppendNames(includeAccepted ? m_SelectAllNames : m_SelectPendingNames, names);
    }

    void AchievementSaveData::GetScores(ScoreList& scores)
    {
        m_SelectScores->ForEachRow(
            [&](const StatementPtr& row) { scores.emplace_back(row->GetString(0), row->GetInt64(1)); });
    }

    void AchievementSaveData::GetPending(AchievementNames& names, ScoreList& scores, bool includeAccepted)
    {
        GetAchievementNames(names, includeAccepted);
        GetScores(scores);
    }

    // Example: scores 3, 7 and 5 for one name keep (name, 3) and (name, 7), while two rows of 4
    // keep one (name, 4). The ranges are gathered in full before the table is emptied and
    // refilled, all inside the open transaction.
    void AchievementSaveData::CompactScores()
    {
        ScoreList kept;
        m_SelectScoreRanges->ForEachRow([&](const StatementPtr& row) {
            const std::string name = row->GetString(0);
            const int64_t lowest = row->GetInt64(1);
            const int64_t highest = row->GetInt64(2);
            kept.emplace_back(name, lowest);
            if (highest != lowest)
                kept.emplace_back(name, highest);
        });
        m_DeleteScores->Execute();
        for (const auto& score : kept)
            AddScore(score.first, score.second);
    }

    bool AchievementSaveData::RecordProgress(const AchievementNames& names, const ScoreList& scores)
    {
        bool changed = false;
        // Only unknown names are marked, so a reported achievement never returns to pending; any
        // score counts as a change.
        for (const std::string& name : names)
        {
            if (IsAchievementUnknown(name))
            {
                MarkAchievementPending(name);
                changed = true;
            }
        }
        for (const auto& score : scores)
        {
            AddScore(score.first, score.second);
            changed = true;
        }
        if (changed)
        {
            CompactScores();
            Commit();
        }
        return changed;
    }

    bool AchievementSaveData::ConfirmReported(const AchievementNames& names, const ScoreList& scores)
    {
        bool changed = false;
        // |= rather than || so every name and score is handled even after the first change.
        for (const std::string& name : names)
            changed |= MarkAchievementReported(name);
        for (const auto& score : scores)
            changed |= RemoveScore(score.first, score.second);
        if (changed)
            Commit();
        return changed;
    }

    // Single-item forms of ConfirmReported, committing only on a change.
    bool AchievementSaveData::ConfirmAchievement(const std::string& name)
    {
        const bool changed = MarkAchievementReported(name);
        if (changed)
            Commit();
        return changed;
    }

    bool AchievementSaveData::ConfirmScore(const std::string& name, int64_t value)
    {
        const bool changed = RemoveScore(name, value);
        if (changed)
            Commit();
        return changed;
    }
}
