#include "Platform/DisplayKeepAwake.h"

#include <X11/Xlib.h>
#if FENMOOR_HAVE_XSS
#include <X11/extensions/scrnsaver.h>
#endif

namespace Fenmoor::Platform
{
    DisplayKeepAwake::~DisplayKeepAwake()
    {
        // Closing the connection also ends the suspension, but say so first.
        KeepAwake(false);
        if (m_Display)
            XCloseDisplay(m_Display);
    }

    void DisplayKeepAwake::KeepAwake(bool awake)
    {
        if (awake == m_Suspended || !IsAvailable())
            return;
#if FENMOOR_HAVE_XSS
        XScreenSaverSuspend(m_Display, awake ? True : False);
        XFlush(m_Display);
        m_Suspended = awake;
#endif
    }

    bool DisplayKeepAwake::IsAvailable()
    {
        if (!m_Connected)
            Connect();
        return m_Available;
    }

    void DisplayKeepAwake::Connect()
    {
        m_Connected = true;
#if FENMOOR_HAVE_XSS
        // A connection of our own: a suspension lasts as long as the
        // connection that asked for it, independent of the window's.
        m_Display = XOpenDisplay(nullptr);
        if (!m_Display)
            return;
        int eventBase = 0;
        int errorBase = 0;
        int major = 0;
        int minor = 0;
        // Suspension arrived with version 1.1 of the extension.
        m_Available = XScreenSaverQueryExtension(m_Display, &eventBase, &errorBase) &&
                      XScreenSaverQueryVersion(m_Display, &major, &minor) &&
                      (major > 1 || (major == 1 && minor >= 1));
        if (!m_Available)
        {
            XCloseDisplay(m_Display);
            m_Display = nullptr;
        }
#endif
    }
}
