#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace Fenmoor::Platform
{
    // A local date and time broken into the fields of a crash report's name.
    struct LocalTimeParts
    {
        int32_t year = 0;
        int32_t month = 0;  // 1 to 12
        int32_t day = 0;    // 1 to 31
        int32_t hour = 0;
        int32_t minute = 0;
        int32_t second = 0;
        int32_t millisecond = 0;
    };

    // The local time of a clock reading, given the local offset from UTC.
    // Pure integer arithmetic, so a signal handler may call it (the C
    // library's local-time functions take locks and may allocate).
    LocalTimeParts ToLocalTimeParts(int64_t utcSeconds, int64_t nanoseconds, int64_t utcOffsetSeconds);

    // The time stamp of a report's name: year-month-day_hour-minute-second-
    // millisecond, every field zero-padded to two digits and the milliseconds
    // to three, e.g. 2021-03-14_09-05-03-007.
    std::string FormatDumpTimestamp(const LocalTimeParts& time);

    // Writes prefix + time stamp + ".dmp" into out (zero-terminated); a
    // non-zero attempt adds "-" and its number before ".dmp", for when the
    // first name is taken. False when it does not fit. Signal-safe.
    bool FormatCrashReportPath(char* out, std::size_t capacity, const char* prefix,
                               const LocalTimeParts& time, int attempt);
}
