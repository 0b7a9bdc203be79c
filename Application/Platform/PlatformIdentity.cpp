/*
 * Answers the fixed platform name and builds the tag string, with every tag led by a comma.
 */
#include "Platform/PlatformIdentity.h"

namespace Fenmoor::Platform
{
    const char* GetPlatformName()
    {
        return "Linux";
    }

    std::string BuildPlatformTags(bool tablet)
    {
        std::string tags = tablet ? ",tablet,touch" : ",desktop,keyboard";
        tags += ",norate,noads";
        return tags;
    }
}
