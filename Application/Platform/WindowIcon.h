#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ZUtil
{
    class BinaryReader;
}

namespace Fenmoor::Platform
{
    // The picture the desktop shows for the game's window (task bar, window
    // switcher, title bar).
    struct WindowIconImage
    {
        uint32_t width = 0;
        uint32_t height = 0;
        std::vector<uint8_t> rgba;  // width × height pixels, rows top down
    };

    // The largest icon taken: desktops show icons far smaller.
    constexpr uint32_t MaxWindowIconExtent = 256;

    // Reads the icon from a texture file of raw RGBA pixels, one byte per
    // channel; its first level is the icon. nothing, after one warning that
    // names the file and what is wrong, when the file is missing, damaged,
    // of another pixel layout or larger than MaxWindowIconExtent: the game
    // then runs without an icon.
    std::optional<WindowIconImage> LoadWindowIcon(const std::filesystem::path& file);

    // The icon from a texture file at the reader's position; nothing, with
    // what is wrong in refusal ("cannot be read: ...", "has no pixels", ...),
    // when the texture is not one LoadWindowIcon takes. Never throws for bad
    // bytes.
    std::optional<WindowIconImage> ReadWindowIcon(ZUtil::BinaryReader& reader, std::string& refusal);

    // Where the data set keeps the icon: Media/Icon.tex beside the program.
    std::filesystem::path WindowIconFile(const std::filesystem::path& programFolder);
}
