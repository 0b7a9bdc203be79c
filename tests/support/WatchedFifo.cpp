#include "WatchedFifo.h"

#include <dirent.h>
#include <fcntl.h>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace FenmoorTest
{
    namespace
    {
        // A small /proc file whole ("" when it cannot be read).
        std::string ReadProcFile(const std::string& path)
        {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                return {};
            std::string text;
            char buffer[512];
            for (;;)
            {
                const ssize_t got = ::read(fd, buffer, sizeof buffer);
                if (got <= 0)
                    break;
                text.append(buffer, static_cast<std::size_t>(got));
            }
            ::close(fd);
            while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
                text.pop_back();
            return text;
        }

        // The state letter of /proc/.../stat: after the name in parentheses,
        // which may itself hold spaces and parentheses.
        char StateOf(const std::string& stat)
        {
            const std::size_t close = stat.rfind(')');
            return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
        }

        // The functions a thread sleeps in while open() waits for a FIFO's
        // other end: pipe_wait up to Linux 5.7, wait_for_partner since (or
        // fifo_open where the compiler folded it in).
        bool IsFifoWait(const std::string& wchan)
        {
            for (const char* name : {"wait_for_partner", "fifo_open", "pipe_wait"})
                if (wchan == name)
                    return true;
            return false;
        }

        // Every thread of this process but the calling one waits in open()
        // for a FIFO's other end, as far as the system shows.
        bool AThreadWaitsForFifoPartner()
        {
            const std::string self = std::to_string(::gettid());
            DIR* tasks = ::opendir("/proc/self/task");
            if (!tasks)
                return false;
            bool found = false;
            while (const dirent* entry = ::readdir(tasks))
            {
                const std::string tid = entry->d_name;
                if (tid == "." || tid == ".." || tid == self)
                    continue;
                const std::string folder = "/proc/self/task/" + tid + "/";
                if (ThreadWaitsForFifoPartner(ReadProcFile(folder + "syscall"), ReadProcFile(folder + "wchan"),
                                              StateOf(ReadProcFile(folder + "stat"))))
                {
                    found = true;
                    break;
                }
            }
            ::closedir(tasks);
            return found;
        }
    }

    bool ThreadWaitsForFifoPartner(const std::string& syscallLine, const std::string& wchan, char state)
    {
        if (state != 'S')
            return false;
        std::istringstream fields(syscallLine);
        long number = -1;
        if (!(fields >> number))
            return false;  // "running", or nothing shown
        std::vector<unsigned long long> arguments;
        std::string argument;
        while (arguments.size() < 6 && fields >> argument)
            arguments.push_back(std::stoull(argument, nullptr, 16));
        // Where the flags are among open's arguments; openat2 has them in a
        // structure, so only its wchan can tell.
        std::size_t flagsAt = arguments.size();
        if (number == SYS_open)
            flagsAt = 1;
        else if (number == SYS_openat)
            flagsAt = 2;
#ifdef SYS_openat2
        else if (number != SYS_openat2)
            return false;
#else
        else
            return false;
#endif
        if (flagsAt < arguments.size() && (arguments[flagsAt] & O_NONBLOCK) != 0)
            return false;
        // A kernel that names no function leaves the blocked open itself.
        return wchan.empty() || wchan == "0" || IsFifoWait(wchan);
    }

    WatchedFifo::WatchedFifo(std::filesystem::path path, std::chrono::milliseconds deadline) : m_Path(std::move(path))
    {
        if (ReadProcFile("/proc/self/task/" + std::to_string(::gettid()) + "/syscall").empty())
            throw std::runtime_error("this system does not show where threads wait (/proc/self/task/N/syscall): a "
                                     "reader waiting on the FIFO could not be told from one that is not");
        std::filesystem::create_directories(m_Path.parent_path());
        if (::mkfifo(m_Path.c_str(), 0600) != 0)
            throw std::system_error(errno, std::generic_category(), "mkfifo " + m_Path.string());
        m_Watcher = std::thread(&WatchedFifo::Watch, this, std::chrono::steady_clock::now() + deadline);
    }

    WatchedFifo::~WatchedFifo()
    {
        m_Stop = true;
        m_Watcher.join();
        std::error_code ignored;
        std::filesystem::remove(m_Path, ignored);
    }

    void WatchedFifo::Watch(std::chrono::steady_clock::time_point deadline)
    {
        while (!m_Stop)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (std::chrono::steady_clock::now() < deadline)
                continue;
            ++m_Looks;
            if (!AThreadWaitsForFifoPartner())
                continue;
            // Opening for writing without waiting succeeds only while a reader
            // has this FIFO open, and lets one that waits in open() go on.
            const int fd = ::open(m_Path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
            {
                m_ReaderWaited = true;
                ::close(fd);
            }
        }
    }
}
