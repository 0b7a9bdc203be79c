/*
 * Loads the game window's icon from a texture file. LoadWindowIcon checks the file, opens a reader
 * and passes it to ReadWindowIcon. That function parses the texture and accepts only uncompressed
 * one-byte RGBA data, 1 to 256 pixels per side, with at least one level. On this path each refusal
 * comes back as text and is logged once by Refuse with the file's path, so the caller sees only an
 * empty optional.
 */
#include "Platform/WindowIcon.h"
#include "ZLog/Log.h"
#include "ZRenderer/OpenGLES2/TextureFile.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/ShownText.h"

#include <exception>
#include <memory>
#include <string>
#include <system_error>

namespace Fenmoor::Platform
{
    namespace
    {
        namespace Format = ZRenderer::OpenGLES2::TextureFileFormat;

        // It always returns nothing, so each failing branch can log and return in one statement.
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
        // The error_code overload does not throw; a path that cannot be examined counts as
        // missing.
        if (!std::filesystem::is_regular_file(file, error))
            return Refuse(file, "is missing");
        std::unique_ptr<ZUtil::BinaryReader> reader;
        try
        {
            // Opening may throw; its message goes through ShowMessageInLine before it enters the
            // warning.
            reader = ZUtil::BinaryReader::OpenFile(file.wstring());
        }
        catch (const std::exception& e)
        {
            return Refuse(file, "cannot be read: " + ZUtil::ShowMessageInLine(e.what()));
        }
        std::string refusal;
        // refusal is filled only when nothing comes back.
        std::optional<WindowIconImage> icon = ReadWindowIcon(*reader, refusal);
        if (!icon)
            return Refuse(file, refusal);
        return icon;
    }

    std::optional<WindowIconImage> ReadWindowIcon(ZUtil::BinaryReader& reader, std::string& refusal)
    {
        ZRenderer::OpenGLES2::TextureFile texture;
        try
        {
            texture = ZRenderer::OpenGLES2::TextureFile::Read(reader);
        }
        catch (const std::exception& e)
        {
            refusal = "cannot be read: " + ZUtil::ShowMessageInLine(e.what());
            return std::nullopt;
        }
        const Format::Header& header = texture.header;
        // Only data that is already one-byte RGBA can be copied through unchanged below.
        if (header.compressed != 0 || header.glFormat != Format::GL::RGBA ||
            header.pixelType != Format::GL::UnsignedByte)
        {
            refusal = "does not hold raw RGBA pixels of one byte per channel";
            return std::nullopt;
        }
        // The limit bounds the copy: at most 256 x 256 x 4 = 262144 bytes.
        if (header.width == 0 || header.height == 0 || header.width > MaxWindowIconExtent ||
            header.height > MaxWindowIconExtent)
        {
            refusal = "is " + std::to_string(header.width) + "x" + std::to_string(header.height) +
                      " pixels; an icon is 1 to " + std::to_string(MaxWindowIconExtent) + " pixels wide and high";
            return std::nullopt;
        }
        // A texture file may hold no level at all: then it has no picture.
        if (texture.levels.empty())
        {
            refusal = "has no pixels (its level count is 0)";
            return std::nullopt;
        }
        // The reader accepts a level longer than its pixels need, and checks
        // a raw level's length against its size; the icon takes exactly its
        // pixels.
        WindowIconImage icon;
        icon.width = header.width;
        icon.height = header.height;
        const std::vector<char>& level = texture.levels.front();
        // The width is widened to size_t before multiplying. For example, a 48 x 48 icon takes 48
        // * 48 * 4 = 9216 bytes of the first level.
        const std::size_t bytes = std::size_t(icon.width) * icon.height * 4;
        icon.rgba.assign(level.begin(), level.begin() + static_cast<std::ptrdiff_t>(bytes));
        return icon;
    }
}
