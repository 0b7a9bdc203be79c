#pragma once
#include <filesystem>
#include <string>

namespace ZUtil
{
    // Paths hold UTF-8 in their native (narrow) form; build them from wide
    // text through ToUtf8, never from a std::wstring directly (that would
    // depend on the process locale).

    // The last component of the path (its file name with extension) in UTF-8.
    std::string FileNameToUtf8(const std::filesystem::path& path);

    // The form of a path that libraries with narrow-character file functions
    // can open: the path in UTF-8 when the file exists, else the empty string.
    std::string ToShortPathUtf8(const std::wstring& path);
    std::string ToShortPathUtf8(const std::filesystem::path& path);
}
