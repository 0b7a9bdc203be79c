/*
 * Keeps the window settings in one SQLite row. The constructor opens the file through the base
 * class, reads user_version, migrates step by step, prepares the load and save statements for row
 * 1, and commits the schema changes. LoadWindowSettings and SaveWindowSettings reuse those two
 * prepared statements on every call.
 */
#include "Platform/PlatformSaveData.h"
#include "SQLite3/Db.h"
#include "SQLite3/Statement.h"

namespace Fenmoor::Platform
{
    PlatformSaveData::PlatformSaveData(const std::filesystem::path& dataFolder)
        : SaveDatabase(dataFolder / PlatformDataFileName)
    {
        // Migration must come before the statements are prepared, because they name aaLevel and
        // vSync. Those columns exist only from version 3, so preparing against an older table
        // would fail.
        Migrate(GetUserVersion());
        PrepareStatements();
        Commit();
    }

    PlatformSaveData::~PlatformSaveData()
    {
        // Statements go before the connection the base class closes.
        m_Load.reset();
        m_Save.reset();
    }

    int32_t PlatformSaveData::GetUserVersion()
    {
        int32_t version = 0;
        GetDb()->ForEachRow("PRAGMA user_version;", [&version](const std::shared_ptr<SQLite3::Statement>& row) {
            version = row->GetInt(0);
        });
        return version;
    }

    void PlatformSaveData::Migrate(int32_t version)
    {
        const std::shared_ptr<SQLite3::Db> db = GetDb();
        // Each case falls through to the next. A file at version 1 gets aaLevel, then vSync, and
        // ends at 3. Every step records its version right after its change, so the number matches
        // the columns it added.
        switch (version)
        {
        case 0:
            // IF NOT EXISTS lets version 0 pass when a gfx table is already present.
            db->Execute("CREATE TABLE IF NOT EXISTS gfx(id\t\t\tINTEGER PRIMARY KEY,width\t\tINTEGER,height\t\tINTEGER,"
                        "fullscreen\tINTEGER,border\t\tINTEGER);");
            db->Execute("PRAGMA user_version = 1;");
            [[fallthrough]];
        case 1:
            db->Execute("ALTER TABLE gfx ADD COLUMN aaLevel\tINTEGER\t\tDEFAULT 0;");
            db->Execute("PRAGMA user_version = 2;");
            [[fallthrough]];
        case 2:
            // Rows written by older versions read back with vertical sync on (default 1) and
            // anti-aliasing 0.
            db->Execute("ALTER TABLE gfx ADD COLUMN vSync\tINTEGER\t\tDEFAULT 1;");
            db->Execute("PRAGMA user_version = 3;");
            break;
        // Any version other than 0 to 2 leaves the schema as it is.
        default:
            break;
        }
    }

    void PlatformSaveData::PrepareStatements()
    {
        // Only row 1 is ever read, so at most one row fills the settings.
        m_Load = GetDb()->Prepare("SELECT width, height, fullscreen, border, aaLevel, vSync FROM gfx WHERE id = 1;");
        // REPLACE on primary key 1 overwrites the same row, so the table never holds more than
        // one.
        m_Save = GetDb()->Prepare("INSERT OR REPLACE INTO gfx (id, width, height, fullscreen, border, aaLevel, vSync) "
                                  "VALUES (1, ?, ?, ?, ?, ?, ?);");
    }

    bool PlatformSaveData::LoadWindowSettings(WindowSettings& settings)
    {
        bool found = false;
        // The callback runs only for a returned row; with no row, settings stay untouched and
        // found stays false.
        m_Load->ForEachRow([&](const std::shared_ptr<SQLite3::Statement>& row) {
            settings.width = uint32_t(row->GetInt(0));
            settings.height = uint32_t(row->GetInt(1));
            settings.fullscreen = row->GetInt(2) != 0;
            settings.border = row->GetInt(3) != 0;
            settings.aaLevel = uint32_t(row->GetInt(4));
            settings.vsync = row->GetInt(5) != 0;
            found = true;
        });
        return found;
    }

    void PlatformSaveData::SaveWindowSettings(const WindowSettings& settings)
    {
        // The values bind to the six placeholders in the order of the column list.
        m_Save->ExecuteWith(static_cast<unsigned int>(settings.width), static_cast<unsigned int>(settings.height),
                            settings.fullscreen, settings.border, static_cast<unsigned int>(settings.aaLevel),
                            settings.vsync);
    }
}
