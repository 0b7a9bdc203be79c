/*
 * Turns a game path into one the audio library may open, or into the empty string with an optional
 * reason.
 */
#include "ZAudio/AudioFilePath.h"

#include "ZUtil/DataFile.h"
#include "ZUtil/PathHelpers.h"

#include <filesystem>
#include <system_error>

namespace ZAudio
{
    std::string AudioFilePath(const std::wstring& path, std::string* refused)
    {
        return AudioFilePath(ZUtil::ToShortPathUtf8(path), refused);
    }

    std::string AudioFilePath(const std::string& utf8Path, std::string* refused)
    {
        // Cleared first so that a reason from an earlier call never survives an accepted path.
        if (refused)
            refused->clear();
        if (utf8Path.empty())
            return std::string();
        const std::filesystem::path path = std::filesystem::u8path(utf8Path);
        // Checked without waiting on the file; a file that is not there is
        // the library's to report.
        if (const std::string why = ZUtil::CheckDataFile(path); !why.empty())
        {
            if (refused)
                *refused = ZUtil::DescribeRefusedDataFile(path, why);
            return std::string();
        }
        std::error_code error;
        // The error_code overload does not throw: a missing file or an unreadable status gives
        // false and an empty path, with refused left empty.
        if (!std::filesystem::is_regular_file(path, error))
            return std::string();
        return utf8Path;
    }
}
