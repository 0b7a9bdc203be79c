#include "ZUtil/FileStreamBuf.h"
#include <filesystem>
#include <ios>

namespace ZUtil
{
    namespace
    {
        // File names on this platform are UTF-8 bytes; wchar_t holds code points.
        std::string NativePath(const std::wstring& path)
        {
            std::string out;
            out.reserve(path.size());
            for (wchar_t wc : path)
            {
                const uint32_t c = static_cast<uint32_t>(wc);
                if (c < 0x80)
                    out += static_cast<char>(c);
                else if (c < 0x800)
                {
                    out += static_cast<char>(0xC0 | (c >> 6));
                    out += static_cast<char>(0x80 | (c & 0x3F));
                }
                else if (c < 0x10000)
                {
                    out += static_cast<char>(0xE0 | (c >> 12));
                    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (c & 0x3F));
                }
                else
                {
                    out += static_cast<char>(0xF0 | ((c >> 18) & 0x07));
                    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
                    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (c & 0x3F));
                }
            }
            return out;
        }
    }

    std::unique_ptr<std::filebuf> OpenFileBuffer(const std::wstring& path, std::ios_base::openmode mode)
    {
        auto file = std::make_unique<std::filebuf>();
        if (file->open(std::filesystem::u8path(NativePath(path)), mode | std::ios_base::binary) == nullptr)
            return nullptr;
        return file;
    }

    void ThrowFailedOpening(const std::wstring& path)
    {
        throw std::ios_base::failure("failed opening file: " + NativePath(path));
    }
}
