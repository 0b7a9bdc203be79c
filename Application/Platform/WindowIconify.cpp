#include "Platform/WindowIconify.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace Fenmoor::Platform
{
    void IconifyWindow(sf::WindowHandle window)
    {
        // SFML keeps its connection to itself; a short one of our own will
        // do for one request.
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr)
            return;
        XIconifyWindow(display, window, DefaultScreen(display));
        XFlush(display);
        XCloseDisplay(display);
    }
}
