#pragma once
#include "Platform/WindowSettings.h"
#include "SQLite3/SaveDatabase.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace SQLite3
{
    class Statement;
}

namespace Fenmoor::Platform
{
    inline constexpr const char* PlatformDataFileName = "platform-data.db";

    // The window settings kept between runs: one row (id 1) of table gfx in
    // "platform-data.db" in the data folder. Like every store it always holds
    // an open transaction; saves become durable at Commit. Database failures
    // throw SQLite3::SQLite3Exception.
    class PlatformSaveData : public ZEngine::SaveDatabase
    {
    public:
        // Opens or creates the file, brings its schema to the current version
        // and commits that.
        explicit PlatformSaveData(const std::filesystem::path& dataFolder);
        ~PlatformSaveData() override;

        // Overwrites settings with the stored row and returns true; leaves
        // them as they are and returns false when no row is stored yet.
        bool LoadWindowSettings(WindowSettings& settings);
        // Writes the row; the caller commits.
        void SaveWindowSettings(const WindowSettings& settings);

        // The schema version (SQLite's user_version): 0 for a new file, 3 now.
        int32_t GetUserVersion();
        // Brings the schema from version to the current one; a newer
        // version, written by a later program, is left alone.
        void Migrate(int32_t version);

    private:
        void PrepareStatements();

        std::shared_ptr<SQLite3::Statement> m_Load;
        std::shared_ptr<SQLite3::Statement> m_Save;
    };
}
