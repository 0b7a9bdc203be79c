#include "Platform/WindowIcon.h"
#include "ZLog/Log.h"
#include "ZRenderer/OpenGLES2/TextureFile.h"
#include "ZUtil/BinaryReader.h"

#include <exception>
#include <string>
#include <system_error>

namespace Fenmoor::Platform
{
    namespace
    {
        namespace Format = ZRenderer::OpenGLES2::TextureFileFormat;

        std::optional<WindowIconImage> Refuse(const std::filesystem::path& file, const std::string& reason)
        {
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "Window",
                                            "No window icon: " + file.string() + " " + reason + ".");
            return std::nullopt;
        }
    }

    std::filesystem::path WindowIconFile(const std::filesystem::path& programFolder)
    {
        return programFolder / "Media" / "Icon.tex";
    }

    std::optional<WindowIconImage> LoadWindowIcon(const std::filesystem::path& file)
    {
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error))
            return Refuse(file, "is missing");
        ZRenderer::OpenGLES2::TextureFile texture;
        try
        {
            auto reader = ZUtil::BinaryReader::OpenFile(file.wstring());
            texture = ZRenderer::OpenGLES2::TextureFile::Read(*reader);
        }
        catch (const std::exception& e)
        {
            return Refuse(file, std::string("cannot be read: ") + e.what());
        }
        const Format::Header& header = texture.header;
        if (header.compressed != 0 || header.glFormat != Format::GL::RGBA ||
            header.pixelType != Format::GL::UnsignedByte)
            return Refuse(file, "does not hold raw RGBA pixels of one byte per channel");
        if (header.width == 0 || header.height == 0 || header.width > MaxWindowIconExtent ||
            header.height > MaxWindowIconExtent)
            return Refuse(file, "is " + std::to_string(header.width) + "x" + std::to_string(header.height) +
                                    " pixels; an icon is 1 to " + std::to_string(MaxWindowIconExtent) +
                                    " pixels wide and high");
        // The reader accepts a level longer than its pixels need; the icon
        // takes exactly its pixels.
        WindowIconImage icon;
        icon.width = header.width;
        icon.height = header.height;
        const std::vector<char>& level = texture.levels.front();
        const std::size_t bytes = std::size_t(icon.width) * icon.height * 4;
        icon.rgba.assign(level.begin(), level.begin() + static_cast<std::ptrdiff_t>(bytes));
        return icon;
    }
}
