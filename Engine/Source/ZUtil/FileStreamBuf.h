#pragma once
#include <fstream>
#include <memory>
#include <string>

namespace ZUtil
{
    // Opens a file buffer by the file's wide-character path (binary mode is
    // added to mode). Returns null when the file cannot be opened. A file
    // opened for reading only is opened as a data file (DataFile.h): one that
    // is there but is not a regular file throws InvalidDataException naming
    // it and why, and nothing waits on it.
    std::unique_ptr<std::filebuf> OpenFileBuffer(const std::wstring& path, std::ios_base::openmode mode);

    // The stream library's failure for a file that cannot be opened:
    // "failed opening file" and the path.
    [[noreturn]] void ThrowFailedOpening(const std::wstring& path);
}
