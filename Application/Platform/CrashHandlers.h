#pragma once
#include <filesystem>
#include <string>

namespace Fenmoor::Platform
{
    // Installs the crash path: handlers for SIGSEGV, SIGBUS, SIGILL, SIGFPE
    // and SIGABRT running on an alternate stack of the calling thread (so a
    // stack overflow of that thread is reported too), and the terminate
    // handler (uncaught exceptions). The first crash writes one report in
    // folder, named programName + "_MiniDump_" + local time stamp + ".dmp":
    // the signal or the uncaught exception, the faulting address, a backtrace
    // and the memory map. An uncaught exception (or another call of
    // std::terminate) also prints one line on stderr, "<programName>: " and
    // the reason, and where the report is. The process then ends by the
    // signal's default action, so the exit status still tells how it ended.
    // Call it first in
    // main; calling it again replaces the folder and name.
    void InstallCrashHandlers(const std::filesystem::path& folder, const std::string& programName);

    // The "fulldump" switch: on, the kernel may also write a core file (the
    // core size limit is raised to its hard limit); off restores the limit
    // found when the handlers were installed.
    void SetFullDump(bool fullDump);
    bool IsFullDump();
}
