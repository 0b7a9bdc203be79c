/*
 * Installs a crash path whose first run writes one report file and then lets the process die as it
 * would have. Names, paths, the UTC offset, the core limit and an alternate signal stack are all
 * prepared by InstallCrashHandlers into fixed globals, so the handlers only read them. The first
 * crash signal or terminate call to win g_Reported calls WriteReport. WriteReport names the file
 * through CreateCrashReportFile and fills it with a header, a backtrace and the memory map.
 * SetFullDump moves the core size limit relative to the limit recorded at the first install.
 */
#include "Platform/CrashHandlers.h"
#include "Platform/CrashReportFile.h"
#include "Platform/SignalSafeWriter.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Fenmoor::Platform
{
    namespace
    {
        // Each of these signals gets the same action, routed to OnCrashSignal.
        constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
        // Bounds the frame array that WriteReport places on the stack the handler runs on.
        constexpr int MaxFrames = 128;

        // Everything the handlers need is prepared at install time: nothing in
        // them may allocate, lock or depend on the C library's locale or time
        // zone state, which a crash may have left inconsistent.
        char g_Prefix[PATH_MAX];
        // Only shown to the user by TellTerminal; the report's own name is built from g_Prefix.
        char g_Folder[PATH_MAX];
        // A name longer than 63 bytes is cut by CopyText.
        char g_ProgramName[64];
        // Taken once at install, so report names use the offset in force at that moment.
        int64_t g_UtcOffsetSeconds = 0;
        // Whichever crash sets this first, in any thread, writes the report; every later one skips
        // straight to ending the process.
        std::atomic_flag g_Reported = ATOMIC_FLAG_INIT;
        std::atomic<bool> g_FullDump{false};
        // The core limit as found by the first install, restored when full dumps are switched off.
        rlimit g_InstalledCoreLimit{};
        // Set by the first install only, so a later install does not record a limit that
        // SetFullDump may already have raised.
        bool g_Installed = false;
        // Static storage, so the handlers have a stack without allocating, even once the thread's
        // own stack is used up.
        alignas(16) char g_AlternateStack[256 * 1024];

        const char* SignalName(int signal)
        {
            switch (signal)
            {
            case SIGSEGV: return "SIGSEGV";
            case SIGBUS: return "SIGBUS";
            case SIGILL: return "SIGILL";
            case SIGFPE: return "SIGFPE";
            case SIGABRT: return "SIGABRT";
            default: return "signal";
            }
        }

        // Copies the file in 4096-byte chunks until end of file or error, and retries reads
        // interrupted by a signal. A file that cannot be opened, or a write that fails, just ends
        // the copy.
        void CopyFileTo(const char* path, int out)
        {
            const int in = ::open(path, O_RDONLY | O_CLOEXEC);
            if (in < 0)
                return;
            char buffer[4096];
            for (;;)
            {
                const ssize_t got = ::read(in, buffer, sizeof buffer);
                if (got < 0 && errno == EINTR)
                    continue;
                if (got <= 0 || !WriteAll(out, buffer, std::size_t(got)))
                    break;
            }
            ::close(in);
        }

        // signal 0 stands for an uncaught exception or another call of
        // std::terminate; then reason says which. False when no report
        // could be written.
        bool WriteReport(int signal, const siginfo_t* info, const char* reason)
        {
            // The raw clock is converted with the stored offset instead of the C library's local
            // time, which may lock.
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            const int fd = CreateCrashReportFile(g_Prefix, ToLocalTimeParts(now.tv_sec, now.tv_nsec, g_UtcOffsetSeconds));
            // No report when no free name fits or the file cannot be created.
            if (fd < 0)
                return false;

            {
                // The block ends the writer's lifetime before anything else writes to fd directly.
                SignalSafeWriter out(fd);
                out.Text(g_ProgramName).Text(" crash report\n");
                if (signal != 0)
                {
                    out.Text("Signal: ").Decimal(signal).Text(" (").Text(SignalName(signal)).Text(")\n");
                    if (info)
                    {
                        out.Text("Code: ").Decimal(info->si_code).Text("\n");
                        // A positive code means the kernel raised the signal for a fault with an
                        // address; zero or less means a process sent it, as abort() does for
                        // SIGABRT.
                        if (info->si_code > 0)
                            out.Text("Address: ").Hex(reinterpret_cast<uintptr_t>(info->si_addr)).Text("\n");
                        else
                            out.Text("Sent by process: ").Decimal(info->si_pid).Text("\n");
                    }
                }
                else
                {
                    out.Text("Terminated: ").Text(reason).Text("\n");
                }
                out.Text("Process: ").Decimal(getpid()).Text("\n");
                out.Text("Thread: ").Decimal(long(syscall(SYS_gettid))).Text("\n");
                out.Text("Backtrace:\n");
            }
            void* frames[MaxFrames];
            // Writes the frames straight to fd without calling malloc.
            backtrace_symbols_fd(frames, backtrace(frames, MaxFrames), fd);
            // 12 is the byte length of the literal, newline included.
            WriteAll(fd, "Memory map:\n", 12);
            CopyFileTo("/proc/self/maps", fd);
            ::close(fd);
            // True once the file exists, even if later writes to it failed.
            return true;
        }

        // The one line a user starting the game from a terminal sees.
        void TellTerminal(const char* reason, bool reported)
        {
            SignalSafeWriter out(STDERR_FILENO);
            out.Text(g_ProgramName).Text(": ").Text(reason);
            if (reported)
                out.Text("; a crash report is in ").Text(g_Folder);
            out.Text("\n");
        }

        void OnCrashSignal(int signal, siginfo_t* info, void*)
        {
            // A crash while a report is being written, or in another thread, finds the flag set
            // and goes straight to the default action.
            if (!g_Reported.test_and_set())
                WriteReport(signal, info, nullptr);

            // End by the default action: the signal stays blocked until this
            // handler returns and is then delivered again, terminating the
            // process (with a core file when the limit allows one).
            struct sigaction defaultAction{};
            defaultAction.sa_handler = SIG_DFL;
            sigemptyset(&defaultAction.sa_mask);
            sigaction(signal, &defaultAction, nullptr);
            raise(signal);
        }

        // Runs outside signal context, so it may build a std::string for the reason; what stays
        // alive until TellTerminal has used it.
        [[noreturn]] void OnTerminate()
        {
            if (!g_Reported.test_and_set())
            {
                const char* reason = "std::terminate";
                std::string what;
                // Non-null only when terminate was reached while an exception was in flight; a
                // non-standard exception keeps the reason "uncaught exception".
                if (std::exception_ptr current = std::current_exception())
                {
                    reason = "uncaught exception";
                    try
                    {
                        std::rethrow_exception(current);
                    }
                    catch (const std::exception& exception)
                    {
                        what = std::string("uncaught exception: ") + exception.what();
                        reason = what.c_str();
                    }
                    catch (...)
                    {
                    }
                }
                TellTerminal(reason, WriteReport(0, nullptr, reason));
            }
            // abort raises SIGABRT, and OnCrashSignal then finds g_Reported set and only restores
            // the default action, so the process ends by SIGABRT.
            std::abort();
        }

        // Truncates to capacity - 1 bytes and always terminates; capacity must be at least 1.
        void CopyText(char* destination, std::size_t capacity, const std::string& text)
        {
            const std::size_t length = text.size() < capacity - 1 ? text.size() : capacity - 1;
            std::memcpy(destination, text.data(), length);
            destination[length] = '\0';
        }
    }

    void InstallCrashHandlers(const std::filesystem::path& folder, const std::string& programName)
    {
        std::string prefix = folder.native();
        if (!prefix.empty() && prefix.back() != '/')
            prefix += '/';
        // Example: folder "/tmp" and name "Game" give "/tmp/Game_MiniDump_", to which the time
        // stamp is added.
        prefix += programName + "_MiniDump_";
        if (prefix.size() >= sizeof g_Prefix)
            prefix.clear();  // the report could not be named; the crash stays silent
        CopyText(g_Prefix, sizeof g_Prefix, prefix);
        CopyText(g_Folder, sizeof g_Folder, folder.native());
        CopyText(g_ProgramName, sizeof g_ProgramName, programName);

        const time_t now = time(nullptr);
        tm local{};
        // tm_gmtoff is in seconds east of UTC; if localtime_r fails, the previous offset stays.
        if (localtime_r(&now, &local))
            g_UtcOffsetSeconds = local.tm_gmtoff;

        // The first backtrace() loads the unwinder, which allocates: do that
        // now rather than inside a handler.
        void* warmUp[2];
        backtrace(warmUp, 2);

        if (!g_Installed)
        {
            getrlimit(RLIMIT_CORE, &g_InstalledCoreLimit);
            g_Installed = true;
        }

        stack_t alternate{};
        alternate.ss_sp = g_AlternateStack;
        alternate.ss_size = sizeof g_AlternateStack;
        // The alternate stack is registered for the calling thread only; SA_ONSTACK below makes
        // the handlers use it.
        sigaltstack(&alternate, nullptr);

        struct sigaction action{};
        action.sa_sigaction = OnCrashSignal;
        // Without SA_NODEFER the signal stays blocked inside its own handler; the empty mask still
        // lets the other crash signals interrupt it.
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        for (int signal : CrashSignals)
            sigaction(signal, &action, nullptr);

        // Replaces whatever terminate handler was set before.
        std::set_terminate(OnTerminate);
    }

    void SetFullDump(bool fullDump)
    {
        g_FullDump = fullDump;
        rlimit limit{};
        if (!g_Installed || getrlimit(RLIMIT_CORE, &limit) != 0)
            return;
        // Example: soft 0 and hard unlimited give unlimited when on and 0 again when off. Before
        // any install only the flag changes.
        limit.rlim_cur = fullDump ? limit.rlim_max : g_InstalledCoreLimit.rlim_cur;
        setrlimit(RLIMIT_CORE, &limit);
    }

    bool IsFullDump()
    {
        // Reports the last switch setting, not the limit actually in force.
        return g_FullDump;
    }
}
