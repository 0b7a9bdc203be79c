#pragma once
#include <functional>
#include <string>

namespace Fenmoor::Platform
{
    // Reads an environment variable; an unset variable reads as empty, and the
    // platform layer treats empty as unset throughout (as the XDG and locale
    // conventions do). Functions take one so callers can supply their own.
    using Environment = std::function<std::string(const char* name)>;

    // The process environment.
    std::string SystemEnvironment(const char* name);
}
