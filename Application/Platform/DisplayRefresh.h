#pragma once

namespace Fenmoor::Platform
{
    // The refresh rate the game assumes when the display does not report one.
    constexpr double DefaultRefreshRate = 60.0;

    // The refresh rate, in Hz, of the screen's primary output (or of the first
    // one that shows a picture), as the display reports it; DefaultRefreshRate
    // when it reports none (a virtual X server) or cannot be reached. Asks
    // for the current configuration only: the display is not made to probe
    // its outputs.
    double QueryRefreshRate();
}
