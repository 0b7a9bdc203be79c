#pragma once
#include <string>
#include <vector>

namespace Fenmoor
{
    // The game's main routine: folders, stored settings, options, window,
    // application, the frame loop until the window is closed, and the
    // orderly shut-down. arguments are the words after the program's name.
    // Returns the process status: 0, or 1 (with one line on stderr) when no
    // X display can be reached, a folder cannot be created or another copy
    // of the game runs on the same data folder. Stores that cannot be used
    // are left out with a warning. Other failures throw and end in the crash
    // path.
    int RunMain(const std::vector<std::string>& arguments);
}
