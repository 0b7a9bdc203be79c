/*
 * Turns stored window settings into what a window is opened with, and centres a windowed window on
 * the desktop.
 */
#include "Platform/WindowRequest.h"

#include <algorithm>

namespace Fenmoor::Platform
{
    WindowRequest MakeWindowRequest(const WindowSettings& settings, WindowSize desktop)
    {
        WindowRequest request;
        request.fullscreen = settings.fullscreen;
        request.border = settings.border;
        request.antialiasing = settings.aaLevel != 0 ? 2 : 0;
        request.vsync = settings.vsync;
        request.desktop = desktop;
        request.size = {settings.width, settings.height};
        // Each side is clamped alone: 2560 x 1600 windowed on a 1920 x 1080 desktop becomes 1920 x
        // 1080.
        if (request.size.width == 0 || request.size.height == 0)
            request.size = desktop;
        else if (!settings.fullscreen)
            request.size = {std::min(request.size.width, desktop.width), std::min(request.size.height, desktop.height)};
        return request;
    }

    WindowPosition CentredPosition(WindowSize size, WindowSize desktop)
    {
        const auto centre = [](uint32_t extent, uint32_t space) {
            // Tested first because the unsigned subtraction would wrap; 1280 wide on 1920 gives
            // (1920 - 1280) / 2 = 320.
            return extent >= space ? 0 : static_cast<int32_t>((space - extent) / 2);
        };
        return {centre(size.width, desktop.width), centre(size.height, desktop.height)};
    }
}
