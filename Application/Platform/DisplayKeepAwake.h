#pragma once

struct _XDisplay;

namespace Fenmoor::Platform
{
    // Keeps the display from blanking while the game has the focus, through
    // the X screen saver extension's suspension. Where there is no X display,
    // no extension or no library for it, requests are silently ignored.
    // Main thread only.
    class DisplayKeepAwake
    {
    public:
        DisplayKeepAwake() = default;
        // Lets the display sleep again.
        ~DisplayKeepAwake();

        DisplayKeepAwake(const DisplayKeepAwake&) = delete;
        DisplayKeepAwake& operator=(const DisplayKeepAwake&) = delete;

        // On: the screen saver and display power saving are held off. Off:
        // they work as usual. The first request connects to the display.
        void KeepAwake(bool awake);

        // Whether requests have any effect here.
        bool IsAvailable();
        bool IsKeepingAwake() const { return m_Suspended; }

    private:
        void Connect();

        _XDisplay* m_Display = nullptr;
        bool m_Connected = false;
        bool m_Available = false;
        bool m_Suspended = false;
    };
}
