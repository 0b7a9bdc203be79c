#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace Fenmoor::Platform
{
    // The folder that a user-dirs.dirs text assigns to key (for example
    // "XDG_DOCUMENTS_DIR"). The file's lines read KEY="$HOME/relative" or
    // KEY="/absolute", with backslash escapes inside the quotes; other lines,
    // comments and values in any other form are ignored. The last assignment
    // of the key wins. Nothing when the key has no usable value.
    std::optional<std::filesystem::path> ParseXdgUserDir(const std::string& text, const std::string& key,
                                                         const std::filesystem::path& home);

    // The same, read from a file; nothing when it cannot be read.
    std::optional<std::filesystem::path> ReadXdgUserDir(const std::filesystem::path& file, const std::string& key,
                                                        const std::filesystem::path& home);
}
