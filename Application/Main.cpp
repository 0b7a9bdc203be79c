// Fenmoor's entry point.
#include "PcMain.h"
#include "Platform/CrashHandlers.h"
#include "Platform/PlatformFolders.h"
#include "Platform/PlatformIdentity.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace Fenmoor::Platform;
    // First of all, so every later failure leaves a crash report; an
    // exception that leaves the main routine ends there too (terminate).
    InstallCrashHandlers(GetTempFolder(), ProgramName);
    return Fenmoor::RunMain(std::vector<std::string>(argv + 1, argv + argc));
}
