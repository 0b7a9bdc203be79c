#pragma once
#include <cstdint>

namespace Fenmoor::Platform
{
    // Xlib's default error handler ends the process on any X error, as when
    // another program destroys the game's window and the next buffer swap
    // names a window that is gone. The game's handler logs the error instead
    // (the first MaxLoggedXErrors of them; later ones are only counted) and
    // notes when an error names the watched window. Installed once per
    // process, before the first window; SFML's temporary handlers hand back
    // to it.
    void InstallXErrorHandler();

    constexpr uint32_t MaxLoggedXErrors = 20;

    // The window whose loss is watched for (an X window id); 0 watches none.
    void WatchWindow(unsigned long window);

    // True once after an X error named the watched window: it no longer
    // exists.
    bool TakeWindowLost();

    // Errors handled since the process started.
    uint32_t XErrorCount();
}
