#pragma once
#include "Platform/CrashReportName.h"

namespace Fenmoor::Platform
{
    // Creates a new report file prefix + time stamp + ".dmp" with mode 0600
    // and returns its descriptor, or -1. The file is created exclusively and
    // never through a symbolic link: when the name is taken (by a file, a
    // link, or another crash in the same millisecond) "-1", "-2", ... is tried
    // before ".dmp", so an existing file is never overwritten. Signal-safe.
    int CreateCrashReportFile(const char* prefix, const LocalTimeParts& time);
}
