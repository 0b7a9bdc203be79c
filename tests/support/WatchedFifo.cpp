#include "WatchedFifo.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace FenmoorTest
{
    WatchedFifo::WatchedFifo(std::filesystem::path path, std::chrono::milliseconds deadline) : m_Path(std::move(path))
    {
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
            // Opening for writing without waiting succeeds only while a reader
            // has the FIFO open: one that waits in open() goes on.
            const int fd = ::open(m_Path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
            {
                m_ReaderWaited = true;
                ::close(fd);
            }
        }
    }
}
