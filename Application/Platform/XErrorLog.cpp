/*
 * Replaces Xlib's error handler with one that logs and counts X errors and flags when one names
 * the watched window. The game sets the watched id with WatchWindow and polls TakeWindowLost,
 * which clears the flag as it reads it.
 */
#include "Platform/XErrorLog.h"
#include "ZLog/Log.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <string>

namespace Fenmoor::Platform
{
    namespace
    {
        // Main thread only, like every X call of the game.
        unsigned long g_Watched = 0;
        bool g_Lost = false;
        uint32_t g_Count = 0;

        int HandleXError(Display* display, XErrorEvent* error)
        {
            ++g_Count;
            // Checked before the logging cap, so a lost window is still noticed after logging has
            // stopped.
            if (g_Watched != 0 && error->resourceid == g_Watched)
                g_Lost = true;
            if (g_Count > MaxLoggedXErrors)
                return 0;
            char text[256] = {};
            XGetErrorText(display, error->error_code, text, sizeof text);
            char where[96];
            std::snprintf(where, sizeof where, " (request %u.%u, resource 0x%lx)", unsigned(error->request_code),
                          unsigned(error->minor_code), error->resourceid);
            std::string line = std::string("X error: ") + text + where;
            // With MaxLoggedXErrors at 20, the 20th error carries the note; from the 21st on, only
            // the count and the watch go on.
            if (g_Count == MaxLoggedXErrors)
                line += "; further X errors are not logged";
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "X", line + ".");
            return 0;
        }
    }

    void InstallXErrorHandler() { XSetErrorHandler(HandleXError); }

    void WatchWindow(unsigned long window)
    {
        g_Watched = window;
        g_Lost = false;
    }

    bool TakeWindowLost()
    {
        const bool lost = g_Lost;
        g_Lost = false;
        return lost;
    }

    uint32_t XErrorCount() { return g_Count; }
}
