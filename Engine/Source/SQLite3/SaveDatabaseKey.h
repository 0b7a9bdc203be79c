#pragma once
#include <filesystem>
#include <string>

namespace ZEngine
{
    // The text every store's key begins with: the environment variable
    // FENMOOR_SAVE_KEY_TEXT when set and not empty, else the build's setting
    // (CMake cache variable FENMOOR_SAVE_KEY_TEXT), else the built-in default.
    // Every build that is to read the same files must use the same text.
    std::string GetSaveKeyText();

    // The key of the store at path: the key text followed directly by the
    // file's name in UTF-8, so each store has its own key and a store copied
    // to another name no longer opens.
    std::string MakeSaveKey(const std::filesystem::path& path);
}
