#pragma once
#include "Platform/WindowSettings.h"

#include <vector>

namespace Fenmoor::Platform
{
    // The sizes the graphics options offer: the desktop size and every
    // full-screen mode size, without repeats, ascending by width and then by
    // height (bit depths are not kept).
    struct VideoModeList
    {
        WindowSize desktop;
        std::vector<WindowSize> sizes;
    };

    VideoModeList BuildVideoModeList(WindowSize desktop, const std::vector<WindowSize>& fullscreenModes);

    // The list for the display the window is on, as SFML reports it. SFML
    // opens a connection for each of its two questions, and the X server
    // polls its outputs to answer them, so callers ask only when they show
    // the modes. Needs a reachable display.
    VideoModeList QueryVideoModes();

    // The desktop size alone: the size of the default screen, which the
    // connection reports without polling anything. Zero without a display.
    WindowSize QueryDesktopSize();
}
