#pragma once
#include "SQLite3/SaveDatabase.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ZAchievement
{
    using AchievementNames = std::vector<std::string>;
    // Leaderboard name and a score waiting to be submitted.
    using ScoreList = std::vector<std::pair<std::string, int64_t>>;

    // The local store in which achievements and scores wait until a service
    // has accepted them: "achievements-data.db" in the data folder.
    //
    // An achievement's state is 1 once achieved and 2 once a service accepted
    // it; no row (or 0) means not achieved. Scores are pending submissions,
    // several per leaderboard; opening the store keeps only the lowest and the
    // highest of each. SQL failures throw SQLite3::SQLite3Exception.
    class AchievementSaveData : public ZEngine::SaveDatabase
    {
    public:
        static constexpr const char* FileName = "achievements-data.db";
        static constexpr int SchemaVersion = 2;

        // Opens (or creates) the store, brings it to the current schema,
        // compacts the scores and commits.
        explicit AchievementSaveData(const std::filesystem::path& dataDirectory);
        ~AchievementSaveData() override;

        bool IsAchievementUnknown(const std::string& name);
        void MarkAchievementPending(const std::string& name);
        // False when the achievement was accepted already.
        bool MarkAchievementReported(const std::string& name);
        void AddScore(const std::string& name, int64_t value);
        // Removes every pending row of that name and value; false when there
        // was none.
        bool RemoveScore(const std::string& name, int64_t value);

        // Appends the pending names, and the accepted ones too when asked.
        void GetAchievementNames(AchievementNames& names, bool includeAccepted);
        void GetScores(ScoreList& scores);
        void GetPending(AchievementNames& names, ScoreList& scores, bool includeAccepted);

        // Newly achieved progress: unknown achievements become pending and
        // every score is added; commits and says whether anything changed.
        bool RecordProgress(const AchievementNames& names, const ScoreList& scores);
        // What a service accepted: achievements become accepted and the
        // scores leave the pending list; commits when anything changed.
        bool ConfirmReported(const AchievementNames& names, const ScoreList& scores);
        bool ConfirmAchievement(const std::string& name);
        bool ConfirmScore(const std::string& name, int64_t value);

        // The schema steps from the given stored version to the current one.
        void UpgradeSchema(int version);
        // Per leaderboard, keeps its lowest and highest pending score, once each.
        void CompactScores();

    private:
        void InitDatabase();
        int ReadSchemaVersion();
        // The state column of the achievement's row; 0 when there is none.
        int ReadState(const std::string& name);

        // In the order they are prepared; released in reverse, before the
        // base rolls back whatever was not committed.
        std::shared_ptr<SQLite3::Statement> m_SelectState;
        std::shared_ptr<SQLite3::Statement> m_MarkPending;
        std::shared_ptr<SQLite3::Statement> m_MarkReported;
        std::shared_ptr<SQLite3::Statement> m_SelectAllNames;
        std::shared_ptr<SQLite3::Statement> m_SelectPendingNames;
        std::shared_ptr<SQLite3::Statement> m_InsertScore;
        std::shared_ptr<SQLite3::Statement> m_CountScore;
        std::shared_ptr<SQLite3::Statement> m_DeleteScore;
        std::shared_ptr<SQLite3::Statement> m_SelectScores;
        std::shared_ptr<SQLite3::Statement> m_SelectScoreRanges;
        std::shared_ptr<SQLite3::Statement> m_DeleteScores;
    };
}
