#pragma once
#include <string>

namespace ZAudio
{
    // The path to hand to the audio library, or the empty string (which it
    // fails to open) when the path names no regular file: given a folder, the
    // library's reader waits forever for bytes that never come, and a pipe
    // could block it just the same. When the file is there but is not a
    // regular file, refused (when given) receives why, naming the file
    // (ZUtil/DataFile.h), for the caller to report; it is left empty
    // otherwise.
    std::string AudioFilePath(const std::wstring& path, std::string* refused = nullptr);
    std::string AudioFilePath(const std::string& utf8Path, std::string* refused = nullptr);
}
