/*
 * Builds the sorted, duplicate-free size list for the graphics options, and reads the desktop size
 * straight from an X connection. BuildVideoModeList does the merging for any sizes it is given.
 * QueryVideoModes feeds it SFML's desktop mode and full-screen modes.
 */
#include "Platform/VideoModes.h"

#include <SFML/Window/VideoMode.hpp>
#include <X11/Xlib.h>

#include <algorithm>

namespace Fenmoor::Platform
{
    VideoModeList BuildVideoModeList(WindowSize desktop, const std::vector<WindowSize>& fullscreenModes)
    {
        VideoModeList list;
        list.desktop = desktop;
        list.sizes = fullscreenModes;
        // The desktop size is offered even when no full-screen mode matches it.
        list.sizes.push_back(desktop);
        const auto less = [](const WindowSize& a, const WindowSize& b) {
            return a.width != b.width ? a.width < b.width : a.height < b.height;
        };
        std::sort(list.sizes.begin(), list.sizes.end(), less);
        // unique relies on the sort having put equal sizes side by side. Modes that differ only in
        // bit depth, such as two 1920 x 1080 entries, become one.
        list.sizes.erase(std::unique(list.sizes.begin(), list.sizes.end()), list.sizes.end());
        return list;
    }

    VideoModeList QueryVideoModes()
    {
        const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
        std::vector<WindowSize> modes;
        for (const sf::VideoMode& mode : sf::VideoMode::getFullscreenModes())
            modes.push_back({mode.width, mode.height});
        return BuildVideoModeList({desktop.width, desktop.height}, modes);
    }
}

namespace Fenmoor::Platform
{
    WindowSize QueryDesktopSize()
    {
        // This opens a connection of its own, closed again before returning; nullptr makes Xlib
        // use the display named by DISPLAY.
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr)
            return {};
        const int screen = DefaultScreen(display);
        // Xlib reports the screen size as int, hence the casts.
        const WindowSize size{static_cast<uint32_t>(DisplayWidth(display, screen)),
                              static_cast<uint32_t>(DisplayHeight(display, screen))};
        XCloseDisplay(display);
        return size;
    }
}
