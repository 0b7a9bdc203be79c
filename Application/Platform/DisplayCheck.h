#pragma once
#include <string>

namespace Fenmoor::Platform
{
    // Whether the X display DISPLAY names can be reached. SFML ends the
    // process when it cannot connect, so the game asks first; on false,
    // problem says what is wrong in a sentence for the user.
    bool CanReachDisplay(std::string& problem);
}
