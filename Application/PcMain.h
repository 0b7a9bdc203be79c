#pragma once
#include <string>
#include <vector>

namespace Fenmoor
{
    // The game's main routine: folders, stored settings, options, window,
    // application, the frame loop until the window is closed, and the
    // orderly shut-down. arguments are the words after the program's name.
    // Returns the process status: 0, or 1 when no X display can be reached.
    // Other failures throw and end in the crash path.
    int RunMain(const std::vector<std::string>& arguments);
}
