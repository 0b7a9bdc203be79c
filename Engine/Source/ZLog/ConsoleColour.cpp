/*
 * Holds the terminal test and the escape sequences for log levels. ForLevel and Reset return
 * string literals, so their pointers stay valid for the whole run.
 */
#include "ZLog/ConsoleColour.h"
#include <unistd.h>

namespace ZLog
{
    namespace ConsoleColour
    {
        bool IsTerminal(std::FILE* stream)
        {
            return stream != nullptr && isatty(fileno(stream)) == 1;
        }

        const char* ForLevel(int level)
        {
            switch (level)
            {
            case 0: return "\x1b[90m";
            case 1: return "\x1b[97m";
            case 2: return "\x1b[93m";
            case 3: return "\x1b[91m";
            default: return Reset();
            }
        }

        const char* Reset()
        {
            return "\x1b[0m";
        }
    }
}
