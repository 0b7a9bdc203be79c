/*
 * Reads the process environment, returning an empty string for an unset variable.
 */
#include "Platform/Environment.h"

#include <cstdlib>

namespace Fenmoor::Platform
{
    std::string SystemEnvironment(const char* name)
    {
        const char* value = std::getenv(name);
        return value ? value : "";
    }
}
