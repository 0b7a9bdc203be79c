/*
 * Owns an X display connection and opens one from DISPLAY, turning each failure into a sentence
 * for the user.
 */
#include "Platform/DisplayCheck.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace Fenmoor::Platform
{
    DisplayConnection& DisplayConnection::operator=(DisplayConnection&& other) noexcept
    {
        // Without this guard, self-assignment would close the connection it is about to keep.
        if (this != &other)
        {
            Close();
            m_Display = other.m_Display;
            other.m_Display = nullptr;
        }
        return *this;
    }

    void DisplayConnection::Close()
    {
        if (m_Display != nullptr)
            XCloseDisplay(m_Display);
        m_Display = nullptr;
    }

    DisplayConnection ConnectToDisplay(std::string& problem)
    {
        const char* name = std::getenv("DISPLAY");
        if (name == nullptr || *name == '\0')
        {
            problem = "No X display: the DISPLAY environment variable is not set.";
            return {};
        }
        // Null when the server cannot be reached or refuses the connection.
        Display* display = XOpenDisplay(name);
        if (display == nullptr)
        {
            problem = "Cannot connect to the X display \"" + std::string(name) + "\".";
            return {};
        }
        return DisplayConnection(display);
    }

    // The temporary connection closes at the end of this expression, so only its success is kept.
    bool CanReachDisplay(std::string& problem) { return static_cast<bool>(ConnectToDisplay(problem)); }
}
