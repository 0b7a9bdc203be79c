#pragma once
#include <cstdio>

namespace ZLog
{
    // The terminal side of the console output, kept apart so that it is the
    // only place that knows about terminals and escape sequences.
    namespace ConsoleColour
    {
        // True when the C stream's descriptor is an interactive terminal.
        bool IsTerminal(std::FILE* stream);

        // The escape sequence that gives a log level its colour: grey, bright
        // white, yellow and red for levels 0 to 3; the reset sequence otherwise.
        const char* ForLevel(int level);

        // Back to the terminal's own attributes.
        const char* Reset();
    }
}
