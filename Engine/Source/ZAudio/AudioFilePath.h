#pragma once
#include <string>

namespace ZAudio
{
    // The path to hand to the audio library, or the empty string (which it
    // fails to open) when the path names no regular file: given a folder, the
    // library's reader waits forever for bytes that never come, and a pipe
    // could block it just the same.
    std::string AudioFilePath(const std::wstring& path);
    std::string AudioFilePath(const std::string& utf8Path);

    // Why the file at the path is refused without being opened (it is there
    // but is not a regular file: ZUtil/DataFile.h), naming it; empty when it
    // is not refused.
    std::string RefusedAudioFile(const std::string& utf8Path);
}
