#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace Fenmoor::DataBuilder
{
    constexpr uint32_t WindowIconExtent = 64;

    // The game's window icon, WindowIconExtent pixels square, RGBA, rows top
    // down: a round badge of a fen at night (reeds standing in dark water
    // under a pale moon), transparent outside the badge, its rim smoothed.
    std::vector<char> DrawWindowIcon();

    // Writes the icon as mediaDir/"Icon.tex": a texture file of one level of
    // raw RGBA pixels, one byte per channel, which the window sets.
    void BuildWindowIcon(const std::filesystem::path& mediaDir);
}
