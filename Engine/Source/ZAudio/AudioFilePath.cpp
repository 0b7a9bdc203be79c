#include "ZAudio/AudioFilePath.h"

#include "ZUtil/DataFile.h"
#include "ZUtil/PathHelpers.h"

#include <filesystem>
#include <system_error>

namespace ZAudio
{
    std::string AudioFilePath(const std::wstring& path)
    {
        return AudioFilePath(ZUtil::ToShortPathUtf8(path));
    }

    std::string AudioFilePath(const std::string& utf8Path)
    {
        std::error_code error;
        if (utf8Path.empty() || !std::filesystem::is_regular_file(std::filesystem::path(utf8Path), error))
            return std::string();
        return utf8Path;
    }

    std::string RefusedAudioFile(const std::string& utf8Path)
    {
        const std::filesystem::path path = std::filesystem::u8path(utf8Path);
        const std::string refused = ZUtil::CheckDataFile(path);
        return refused.empty() ? refused : ZUtil::DescribeRefusedDataFile(path, refused);
    }
}
