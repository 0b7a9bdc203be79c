/*
 * Builds each store's key as a shared text followed by the file name; the environment is read on
 * every call, so it overrides the compiled text.
 */
#include "SQLite3/SaveDatabaseKey.h"
#include "ZUtil/PathHelpers.h"

#include <cstdlib>

#ifndef FENMOOR_SAVE_KEY_TEXT
#define FENMOOR_SAVE_KEY_TEXT "ySbXLIA6W1VeqzRBD0sJBG2tyFipeX9pXHYN6CY39j00zawr5v0Puaekpcaicc1"
#endif

namespace ZEngine
{
    std::string GetSaveKeyText()
    {
        const char* fromEnvironment = std::getenv("FENMOOR_SAVE_KEY_TEXT");
        if (fromEnvironment && *fromEnvironment)
            return fromEnvironment;
        return FENMOOR_SAVE_KEY_TEXT;
    }

    std::string MakeSaveKey(const std::filesystem::path& path)
    {
        return GetSaveKeyText() + ZUtil::FileNameToUtf8(path);
    }
}
