#pragma once

namespace Fenmoor::Platform
{
    // Whether buffer swaps of the current OpenGL context's window really wait
    // for the display, after vertical sync was asked for (asked) or not.
    // Drivers may ignore the request (a virtual X server always does), so
    // this is read back from the driver where it can say; a driver that can
    // only set the interval (GLX_SGI_swap_control) is taken at its word.
    bool VerticalSyncObtained(bool asked);
}
