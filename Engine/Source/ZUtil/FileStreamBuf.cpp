#include "ZUtil/FileStreamBuf.h"
#include "ZUtil/Utf8.h"
#include <filesystem>
#include <ios>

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
        auto file = std::make_unique<std::filebuf>();
        if (file->open(NativePath(path), mode | std::ios_base::binary) == nullptr)
            return nullptr;
        return file;
    }

    void ThrowFailedOpening(const std::wstring& path)
    {
        throw std::ios_base::failure("failed opening file: " + ToUtf8(path));
    }
}
