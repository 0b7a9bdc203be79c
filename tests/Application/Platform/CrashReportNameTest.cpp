/*
 * Checks how a crash dump gets its name and its file. Clock readings become local date and time
 * parts, and those parts become a zero-padded stamp. The stamp becomes a path of prefix, stamp, an
 * optional counter and .dmp. Creating the file steps the counter past any name that is already
 * taken. The stamp cases reach before the epoch and cross leap-year and day boundaries, and the
 * file tests use fresh temporary folders.
 */
#include "Platform/CrashReportFile.h"
#include "Platform/CrashReportName.h"
#include "TestFolders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Fenmoor::Platform;

namespace
{
    struct StampCase
    {
        int year, month, day, hour, minute, second, millisecond;
        int64_t utcOffsetSeconds;
        const char* stamp;
    };

    // Turns a case's local wall-clock reading into UTC seconds: timegm reads the fields as if they
    // were UTC, and the offset is then taken off, so 2021-03-14 14:05:09 at +3600 gives the
    // seconds of 13:05:09 UTC.
    int64_t LocalToUtcSeconds(const StampCase& c)
    {
        tm fields{};
        fields.tm_year = c.year - 1900;
        fields.tm_mon = c.month - 1;
        fields.tm_mday = c.day;
        fields.tm_hour = c.hour;
        fields.tm_min = c.minute;
        fields.tm_sec = c.second;
        return int64_t(timegm(&fields)) - c.utcOffsetSeconds;
    }
}

TEST(CrashReportName, LocalTimeStampsFromClockReadings)
{
    const StampCase cases[] = {
        {2021, 3, 14, 9, 5, 3, 7, 0, "2021-03-14_09-05-03-007"},
        {2021, 3, 14, 14, 5, 9, 7, 3600, "2021-03-14_14-05-09-007"},
        {2024, 2, 29, 23, 59, 59, 999, -5 * 3600, "2024-02-29_23-59-59-999"},  // leap day, west of UTC
        {2000, 1, 1, 0, 0, 0, 0, 13 * 3600 + 45 * 60, "2000-01-01_00-00-00-000"},  // UTC date is the day before
        {1969, 12, 31, 23, 59, 59, 500, 0, "1969-12-31_23-59-59-500"},          // before the epoch
        {2100, 3, 1, 12, 30, 0, 10, 0, "2100-03-01_12-30-00-010"},              // 2100 is no leap year
        {2040, 7, 4, 1, 2, 3, 40, -9 * 3600 - 30 * 60, "2040-07-04_01-02-03-040"},
    };
    for (const StampCase& c : cases)
    {
        SCOPED_TRACE(c.stamp);
        // The sub-second value is in nanoseconds with 123456 more than the whole milliseconds, so
        // the expected millisecond holds only if that remainder is dropped rather than rounded up;
        // 999 ms stays 999 and does not carry into the next second.
        const LocalTimeParts time = ToLocalTimeParts(LocalToUtcSeconds(c), int64_t(c.millisecond) * 1000000 + 123456,
                                                     c.utcOffsetSeconds);
        EXPECT_EQ(c.year, time.year);
        EXPECT_EQ(c.month, time.month);
        EXPECT_EQ(c.day, time.day);
        EXPECT_EQ(c.hour, time.hour);
        EXPECT_EQ(c.minute, time.minute);
        EXPECT_EQ(c.second, time.second);
        EXPECT_EQ(c.millisecond, time.millisecond);
        EXPECT_EQ(c.stamp, FormatDumpTimestamp(time));
    }
}

TEST(CrashReportName, PathIsPrefixStampAndDmp)
{
    const LocalTimeParts time{2021, 3, 14, 9, 5, 3, 7};
    char path[128];
    // A counter of 0 leaves the counter out of the name, while 12 adds it after the stamp as -12.
    ASSERT_TRUE(FormatCrashReportPath(path, sizeof path, "/tmp/x/Fenmoor_MiniDump_", time, 0));
    EXPECT_STREQ("/tmp/x/Fenmoor_MiniDump_2021-03-14_09-05-03-007.dmp", path);
    ASSERT_TRUE(FormatCrashReportPath(path, sizeof path, "/tmp/x/Fenmoor_MiniDump_", time, 12));
    EXPECT_STREQ("/tmp/x/Fenmoor_MiniDump_2021-03-14_09-05-03-007-12.dmp", path);

    // Exactly the right size fits; one byte less is refused, still terminated.
    const std::size_t needed = std::strlen("/p_2021-03-14_09-05-03-007.dmp") + 1;
    char exact[64];
    EXPECT_TRUE(FormatCrashReportPath(exact, needed, "/p_", time, 0));
    EXPECT_FALSE(FormatCrashReportPath(exact, needed - 1, "/p_", time, 0));
    // With needed - 1 bytes, the last byte of the buffer sits at index needed - 2.
    EXPECT_EQ('\0', exact[needed - 2]);
}

TEST(CrashReportFile, NeverFollowsOrOverwritesWhatHoldsTheName)
{
    const fs::path folder = FenmoorTest::MakeTempDir("reports");
    const fs::path elsewhere = FenmoorTest::MakeTempDir("victim") / "precious.txt";
    FenmoorTest::WriteFile(elsewhere, "keep me");
    const LocalTimeParts time{2021, 3, 14, 9, 5, 3, 7};
    const std::string prefix = (folder / "Fenmoor_MiniDump_").string();

    // The first name is a link planted by someone else, the second a file.
    fs::create_symlink(elsewhere, folder / "Fenmoor_MiniDump_2021-03-14_09-05-03-007.dmp");
    FenmoorTest::WriteFile(folder / "Fenmoor_MiniDump_2021-03-14_09-05-03-007-1.dmp", "earlier crash");

    // With the mask cleared, the file's mode comes only from what the creation asks for, so the
    // 0600 check below sees exactly that; the old mask goes back at once.
    const mode_t oldMask = umask(0);
    const int fd = CreateCrashReportFile(prefix.c_str(), time);
    umask(oldMask);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(4, write(fd, "new\n", 4));
    close(fd);

    EXPECT_EQ("keep me", FenmoorTest::ReadFile(elsewhere));
    EXPECT_EQ("earlier crash", FenmoorTest::ReadFile(folder / "Fenmoor_MiniDump_2021-03-14_09-05-03-007-1.dmp"));
    // The link holds the plain name and the file holds -1, so the new dump lands on -2 while the
    // link's target and the earlier dump keep their text.
    const fs::path created = folder / "Fenmoor_MiniDump_2021-03-14_09-05-03-007-2.dmp";
    EXPECT_EQ("new\n", FenmoorTest::ReadFile(created));
    struct stat info{};
    ASSERT_EQ(0, lstat(created.c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 07777u);  // not widened even with an empty umask
}

TEST(CrashReportFile, MissingFolderGivesNoFile)
{
    // The temporary folder exists but the missing folder inside it does not.
    const fs::path folder = FenmoorTest::MakeTempDir("gone") / "missing";
    const std::string prefix = (folder / "Fenmoor_MiniDump_").string();
    EXPECT_EQ(-1, CreateCrashReportFile(prefix.c_str(), LocalTimeParts{2021, 3, 14, 9, 5, 3, 7}));
    // Creation fails with -1 and makes no folders along the way.
    EXPECT_FALSE(fs::exists(folder));
}
