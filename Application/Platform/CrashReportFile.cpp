/*
 * Creates a report file, trying numbered names until one is free.
 */
#include "Platform/CrashReportFile.h"

#include <cerrno>
#include <fcntl.h>
#include <limits.h>

namespace Fenmoor::Platform
{
    int CreateCrashReportFile(const char* prefix, const LocalTimeParts& time)
    {
        constexpr int MaxAttempts = 100;
        char path[PATH_MAX];
        for (int attempt = 0; attempt < MaxAttempts; ++attempt)
        {
            if (!FormatCrashReportPath(path, sizeof path, prefix, time, attempt))
                return -1;
            const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd >= 0)
                return fd;
            // Any error other than a taken name, such as a missing folder, ends the search; after
            // 100 taken names it gives up.
            if (errno != EEXIST)
                return -1;
        }
        return -1;
    }
}
