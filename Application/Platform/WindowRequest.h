#pragma once
#include "Platform/WindowSettings.h"

#include <cstdint>

namespace Fenmoor::Platform
{
    // What the window is opened with, worked out from the settings.
    struct WindowRequest
    {
        WindowSize size;
        bool fullscreen = true;
        bool border = true;
        uint32_t antialiasing = 0;  // samples asked for
        bool vsync = true;
        WindowSize desktop;  // the desktop the window is placed on
    };

    struct WindowPosition
    {
        int32_t x = 0;
        int32_t y = 0;

        bool operator==(const WindowPosition& other) const { return x == other.x && y == other.y; }
    };

    // Where a window of size goes: centred on the desktop. Neither X nor a
    // window manager places a new window there reliably (SFML's own guess
    // puts it 128 pixels low), so every window that is not full screen is
    // moved there after it is opened. A window as large as the desktop
    // starts at its corner.
    WindowPosition CentredPosition(WindowSize size, WindowSize desktop);

    // A size of 0 x 0 stands for the desktop size. Sizes X cannot give a
    // window are never asked for: a size with one side 0 (X refuses it and
    // the program would end) becomes the desktop size, and a window is never
    // asked to be larger than the desktop (the buffers of a huge window can
    // exhaust memory, and no desktop shows it). Full screen keeps the size:
    // the display switches to that mode, or to one it has. Any non-zero
    // anti-aliasing level asks for 2 samples.
    WindowRequest MakeWindowRequest(const WindowSettings& settings, WindowSize desktop);
}
