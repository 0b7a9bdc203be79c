/*
 * Opens file buffers from wide paths converted to UTF-8: a read-only open goes through
 * OpenDataFile and wraps the checked descriptor in a stdio_filebuf, while any open that writes or
 * appends uses std::filebuf's own open by path.
 */
#include "ZUtil/FileStreamBuf.h"
#include "ZUtil/DataFile.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Utf8.h"
#include <ext/stdio_filebuf.h>
#include <filesystem>
#include <ios>
#include <unistd.h>

namespace ZUtil
{
    namespace
    {
        // File names on this platform are UTF-8 bytes; converting through the
        // C library's locale would refuse anything beyond ASCII.
        std::filesystem::path NativePath(const std::wstring& path)
        {
            return std::filesystem::u8path(ToUtf8(path));
        }
    }

    std::unique_ptr<std::filebuf> OpenFileBuffer(const std::wstring& path, std::ios_base::openmode mode)
    {
        // Neither out nor app set means reading only; only then does the data-file rule apply.
        if ((mode & (std::ios_base::out | std::ios_base::app)) == 0)
        {
            const std::filesystem::path native = NativePath(path);
            std::string refused;
            const int fd = OpenDataFile(native, refused);
            // A non-empty reason means the file exists but is not a regular one, which throws; an
            // empty reason with fd below zero means it could not be opened at all, which returns
            // null.
            if (!refused.empty())
                throw InvalidDataException(DescribeRefusedDataFile(native, refused));
            if (fd < 0)
                return nullptr;
            // The buffer takes the descriptor over and closes it.
            auto file = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, mode | std::ios_base::binary);
            if (!file->is_open())
            {
                ::close(fd);
                return nullptr;
            }
            return file;
        }
        auto file = std::make_unique<std::filebuf>();
        // Writing opens by path with no kind check.
        if (file->open(NativePath(path), mode | std::ios_base::binary) == nullptr)
            return nullptr;
        return file;
    }

    void ThrowFailedOpening(const std::wstring& path)
    {
        throw std::ios_base::failure("failed opening file: " + ToUtf8(path));
    }
}
