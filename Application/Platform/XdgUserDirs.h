#pragma once
#include <cstddef>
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

    // The most a user-dirs.dirs file is read to: its few lines take a few
    // hundred bytes.
    inline constexpr std::size_t MaxUserDirsBytes = 64 * 1024;

    // The same, read from a file; nothing when there is none. A file that
    // is not a regular one, is longer than MaxUserDirsBytes or cannot be
    // read is left unread, with one warning naming it and why.
    std::optional<std::filesystem::path> ReadXdgUserDir(const std::filesystem::path& file, const std::string& key,
                                                        const std::filesystem::path& home);
}
