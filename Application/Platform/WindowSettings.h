#pragma once
#include <cstdint>
#include <optional>

namespace Fenmoor::Platform
{
    struct WindowSize
    {
        uint32_t width = 0;
        uint32_t height = 0;

        bool operator==(const WindowSize& other) const { return width == other.width && height == other.height; }
        bool operator!=(const WindowSize& other) const { return !(*this == other); }
    };

    // The six window settings kept between runs. A width and height of 0
    // stand for the desktop size, so the window follows the desktop.
    struct WindowSettings
    {
        uint32_t width = 0;
        uint32_t height = 0;
        bool fullscreen = true;
        bool border = true;    // a window (not full screen) has a frame
        uint32_t aaLevel = 2;  // any non-zero level asks for 2 samples
        bool vsync = true;

        bool operator==(const WindowSettings& other) const;
        bool operator!=(const WindowSettings& other) const { return !(*this == other); }
    };

    // The size as settings hold it: the desktop size becomes 0 × 0.
    WindowSize ToStoredSize(WindowSize size, WindowSize desktop);

    // The settings to keep after a window was (re)built from requested: the
    // size and anti-aliasing the window really obtained rather than those
    // asked for (a window manager may refuse a size, a driver multisampling).
    // An anti-aliasing request that was met keeps its level.
    WindowSettings ObtainedWindowSettings(const WindowSettings& requested, WindowSize obtainedSize,
                                          uint32_t obtainedAntialiasing, WindowSize desktop);

    // The settings after the window was resized to size; nothing (keep and
    // store nothing) when either side is 0, as while the window is minimised.
    std::optional<WindowSettings> ResizedWindowSettings(const WindowSettings& current, WindowSize size,
                                                        WindowSize desktop);
}
