#include "Platform/DisplayCheck.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace Fenmoor::Platform
{
    bool CanReachDisplay(std::string& problem)
    {
        const char* name = std::getenv("DISPLAY");
        if (name == nullptr || *name == '\0')
        {
            problem = "No X display: the DISPLAY environment variable is not set.";
            return false;
        }
        Display* display = XOpenDisplay(name);
        if (display == nullptr)
        {
            problem = "Cannot connect to the X display \"" + std::string(name) + "\".";
            return false;
        }
        XCloseDisplay(display);
        return true;
    }
}
