/*
 * Tests the crash handlers by forking a child that installs them and then crashes in one of
 * several ways: an access fault, a stack overflow, a trap, a signal sent by kill, or an exception
 * nobody catches. The parent checks that the child died from the expected signal and left exactly
 * one report. That report must be owner-only, carry a time stamp taken between two clock readings,
 * and hold a header, signal details, and a backtrace before the memory map. Other tests cover the
 * stderr line for an uncaught exception, a missing report folder, and the core size limit set by
 * full dump.
 */
#include "Platform/CrashHandlers.h"
#include "Platform/CrashReportName.h"
#include "TestFolders.h"

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <fcntl.h>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace Fenmoor::Platform;

namespace
{
    // Volatile, so Recurse reads it again on each call; while it is 0 the recursion runs on until
    // the stack overflows.
    volatile int g_StopRecursion = 0;

    // Deep enough to overflow any stack; the volatile frame keeps the
    // compiler from turning the recursion into a loop.
    __attribute__((noinline)) int Recurse(int depth)
    {
        volatile char frame[512];
        frame[depth % 512] = char(depth);
        if (g_StopRecursion)
            return 0;
        // Adding the frame byte after the call keeps this from being a tail call, so every level
        // keeps its own frame.
        return Recurse(depth + 1) + frame[depth % 512];
    }

    // A real access fault on an unmapped page, which no sanitizer intercepts.
    void TouchProtectedPage()
    {
        // The page is mapped with no access, so the write raises SIGSEGV with code SEGV_ACCERR,
        // the "Code: 2" the report is expected to show.
        void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        *static_cast<volatile int*>(page) = 1;
    }

    void OverflowStack() { Recurse(0); }
    void ExecuteTrap() { __builtin_trap(); }
    // A signal sent by kill carries the sender's process id, which the report prints. pause keeps
    // the child from returning and exiting normally should the signal arrive late.
    void SignalFromOutside() { kill(getpid(), SIGBUS); pause(); }
    // As an exception leaving main does: nothing catches it (the test
    // framework up the stack would, so a noexcept frame stops it first).
    void (*volatile g_Thrower)() = [] { throw std::runtime_error("level file vanished"); };
    // An exception leaving a noexcept function calls std::terminate, which runs the installed
    // terminate handler.
    void ThrowUncaught() noexcept { g_Thrower(); }

    // Cut to 19 characters, down to whole seconds, as in 2021-03-14_09-05-03. The fixed-width
    // digits run from year to second, so these strings compare in time order.
    std::string LocalStampNow()
    {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        tm local{};
        localtime_r(&now.tv_sec, &local);
        return FormatDumpTimestamp(ToLocalTimeParts(now.tv_sec, now.tv_nsec, local.tm_gmtoff)).substr(0, 19);
    }

    // Runs crash in a child process that installed the handlers; returns its
    // wait status.
    int RunCrashingChild(const fs::path& folder, const std::function<void()>& crash)
    {
        // The child calls _exit(0) only if the crash returned, which fails the WIFSIGNALED check.
        // _exit skips the exit handlers the child inherited from the test process.
        const pid_t child = fork();
        if (child == 0)
        {
            InstallCrashHandlers(folder, "Fenmoor");
            crash();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    // Fenmoor_MiniDump_ and a time stamp such as 2021-03-14_09-05-03-007.dmp.
    bool IsReportName(const std::string& name)
    {
        const std::string prefix = "Fenmoor_MiniDump_";
        const std::string shape = "0000-00-00_00-00-00-000.dmp";  // 0: any digit
        // The name must be exactly 17 + 27 = 44 characters, so nothing can follow ".dmp".
        if (name.size() != prefix.size() + shape.size() || name.compare(0, prefix.size(), prefix) != 0)
            return false;
        for (std::size_t i = 0; i < shape.size(); ++i)
        {
            const char c = name[prefix.size() + i];
            if (shape[i] == '0' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i])
                return false;
        }
        return true;
    }

    std::vector<fs::path> FilesIn(const fs::path& folder)
    {
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            files.push_back(entry.path());
        return files;
    }
}

TEST(CrashHandlers, EachCrashWritesExactlyOnePrivateReport)
{
    struct Case
    {
        const char* name;
        void (*crash)();
        int endingSignal;
        std::vector<std::string> reportLines;
    };
    const Case cases[] = {
        {"access fault", TouchProtectedPage, SIGSEGV, {"Signal: 11 (SIGSEGV)", "Code: 2", "Address: 0x"}},
        {"stack overflow", OverflowStack, SIGSEGV, {"Signal: 11 (SIGSEGV)", "Address: 0x"}},
        {"trap", ExecuteTrap, SIGILL, {"Signal: 4 (SIGILL)"}},
        {"signal from another process", SignalFromOutside, SIGBUS, {"Signal: 7 (SIGBUS)", "Sent by process: "}},
        // The terminate handler writes the report and aborts; the abort must
        // not write a second one.
        {"uncaught exception", ThrowUncaught, SIGABRT, {"Terminated: uncaught exception: level file vanished"}},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh folder per case, so the single file found belongs to this crash.
        const fs::path folder = FenmoorTest::MakeTempDir("crash");
        const std::string before = LocalStampNow();
        const int status = RunCrashingChild(folder, c.crash);
        const std::string after = LocalStampNow();

        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(c.endingSignal, WTERMSIG(status));

        const std::vector<fs::path> files = FilesIn(folder);
        ASSERT_EQ(1u, files.size());
        const std::string name = files[0].filename().string();
        EXPECT_TRUE(IsReportName(name)) << name;
        // The 19 characters after the prefix are the date and time to the second, matching the
        // precision of LocalStampNow.
        const std::string stamp = name.substr(std::strlen("Fenmoor_MiniDump_"), 19);
        EXPECT_LE(before, stamp);
        EXPECT_GE(after, stamp);

        struct stat info{};
        // lstat does not follow links, so S_ISREG requires the report itself to be a regular file
        // and not a symbolic link.
        ASSERT_EQ(0, lstat(files[0].c_str(), &info));
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(0600u, info.st_mode & 07777u);

        const std::string report = FenmoorTest::ReadFile(files[0]);
        EXPECT_EQ(0u, report.find("Fenmoor crash report\n"));
        for (const std::string& line : c.reportLines)
            EXPECT_NE(std::string::npos, report.find(line)) << line << "\n" << report.substr(0, 400);
        EXPECT_NE(std::string::npos, report.find("Process: "));
        const std::size_t backtrace = report.find("Backtrace:\n");
        const std::size_t map = report.find("Memory map:\n");
        ASSERT_NE(std::string::npos, backtrace);
        ASSERT_NE(std::string::npos, map);
        EXPECT_LT(backtrace, map);
        // More than 40 bytes between the two headers means at least one frame was written after
        // "Backtrace:".
        EXPECT_GT(map - backtrace, 40u) << "the backtrace is empty";
        EXPECT_NE(std::string::npos, report.find("[stack]", map));
    }
}

TEST(CrashHandlers, UncaughtExceptionAlsoPrintsOneLineOnStderr)
{
    const fs::path scratch = FenmoorTest::MakeTempDir("stderr");
    const fs::path folder = FenmoorTest::MakeTempDir("crash");
    struct Case
    {
        fs::path reportFolder;
        std::string line;
    };
    // With no folder there is no report, and the line ends without naming a location.
    const Case cases[] = {
        {folder, "Fenmoor: uncaught exception: level file vanished; a crash report is in " + folder.string() + "\n"},
        {folder / "not-there", "Fenmoor: uncaught exception: level file vanished\n"},
    };
    for (const Case& c : cases)
    {
        const fs::path captured = scratch / "stderr.txt";
        const int status = RunCrashingChild(c.reportFolder, [&] {
            // The child points its own stderr at the file, truncated for each case, before
            // throwing.
            const int fd = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(fd, STDERR_FILENO);
            ThrowUncaught();
        });
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(SIGABRT, WTERMSIG(status));
        EXPECT_EQ(c.line, FenmoorTest::ReadFile(captured));
    }
}

TEST(CrashHandlers, UnwritableFolderStillEndsTheProcessTheSameWay)
{
    const fs::path folder = FenmoorTest::MakeTempDir("crash") / "not-there";
    const int status = RunCrashingChild(folder, TouchProtectedPage);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(SIGSEGV, WTERMSIG(status));
    // The handler does not create the missing folder.
    EXPECT_FALSE(fs::exists(folder));
}

TEST(CrashHandlers, FullDumpRaisesTheCoreLimitAndOffRestoresIt)
{
    // The soft limit is set to 0 first, so raising it and restoring it can both be observed. This
    // test installs the handlers in the test process itself.
    rlimit limit{};
    ASSERT_EQ(0, getrlimit(RLIMIT_CORE, &limit));
    limit.rlim_cur = 0;
    ASSERT_EQ(0, setrlimit(RLIMIT_CORE, &limit));

    InstallCrashHandlers(FenmoorTest::MakeTempDir("crash"), "Fenmoor");
    EXPECT_FALSE(IsFullDump());

    SetFullDump(true);
    EXPECT_TRUE(IsFullDump());
    ASSERT_EQ(0, getrlimit(RLIMIT_CORE, &limit));
    // Full dump raises the soft limit up to the hard limit.
    EXPECT_EQ(limit.rlim_max, limit.rlim_cur);

    SetFullDump(false);
    ASSERT_EQ(0, getrlimit(RLIMIT_CORE, &limit));
    // Turning full dump off puts back the 0 that was in force before.
    EXPECT_EQ(0u, limit.rlim_cur);
}
