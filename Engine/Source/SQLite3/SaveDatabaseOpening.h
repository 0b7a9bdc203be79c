#pragma once
#include "SQLite3/SQLite3Exception.h"

#include <filesystem>
#include <memory>
#include <string>

namespace ZEngine
{
    // What is on disk never ends the game: a store that cannot serve it is
    // left out and the game goes on with what it holds in memory.

    // Called once a store failed and was closed. A failure that says the
    // file is damaged (SQLite3::IsDamagedResult) sets the file and its
    // journals aside as "<name>.corrupt-<UTC time>", never deleted, with one
    // warning naming the new file; any other failure (or one setting it
    // aside) gives one warning naming the file and the reason. Returns
    // whether the file was set aside.
    bool ReportSaveDatabaseFailure(const std::filesystem::path& file, const SQLite3::SQLite3Exception& failure);

    // Opens a store with make(), which constructs it (and may read from it
    // at once). When that fails on a damaged file, the file is set aside and
    // make() runs once more on a new file. When the file cannot be used at
    // all (a folder of that name, no permission, locked by another program,
    // a full disk), the result is null after one warning naming the file
    // and the reason, and nothing on disk is touched.
    template <class Store, class Make>
    std::unique_ptr<Store> OpenSaveDatabase(const std::filesystem::path& file, Make&& make)
    {
        for (int attempt = 0;; ++attempt)
        {
            try
            {
                return make();
            }
            catch (const SQLite3::SQLite3Exception& failure)
            {
                if (!ReportSaveDatabaseFailure(file, failure) || attempt > 0)
                    return nullptr;
            }
        }
    }
}
