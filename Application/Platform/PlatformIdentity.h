#pragma once
#include <string>

namespace Fenmoor::Platform
{
    // The program's name: the window title, the data and documents folder
    // names, and the start of crash report names.
    inline constexpr const char* ProgramName = "Fenmoor";

    // "Linux".
    const char* GetPlatformName();

    // The platform tags the application is initialised with: ",tablet,touch"
    // in tablet mode, else ",desktop,keyboard"; then ",norate,noads".
    std::string BuildPlatformTags(bool tablet);
}
