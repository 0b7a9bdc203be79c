#pragma once
#include <SFML/Window/WindowHandle.hpp>

namespace Fenmoor::Platform
{
    // Asks the window manager to minimise the window (so a page opened for
    // the player is not hidden behind a full-screen game). Without a window
    // manager nothing happens.
    void IconifyWindow(sf::WindowHandle window);
}
