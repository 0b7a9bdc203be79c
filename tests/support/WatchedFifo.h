#pragma once
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace FenmoorTest
{
    // A FIFO made with mkfifo at path, with nobody writing to it: a reader
    // that opens it plainly waits in open() for a writer for ever. So that
    // such a fault fails a test instead of hanging it, once the deadline has
    // passed the watcher looks at where this process's threads wait; when
    // one waits in open() for the other end of a FIFO and this FIFO has a
    // reader, it opens the FIFO for writing and closes it again, so that
    // reader goes on (it reads an empty file), and ReaderWaited() says so.
    //
    // A correct reader opens the FIFO without waiting (O_NONBLOCK) and
    // refuses it; while it has the FIFO open, a writer could open it too, so
    // that alone says nothing: the watcher goes by where the threads wait,
    // never by how long anything takes, and so never flags a correct reader
    // on any machine under any load. The reader must be a thread of this
    // process. The FIFO is removed when this is destroyed.
    class WatchedFifo
    {
    public:
        // Throws when this system does not show where threads wait
        // (/proc/self/task/N/syscall): the watcher could not tell.
        explicit WatchedFifo(std::filesystem::path path,
                             std::chrono::milliseconds deadline = std::chrono::milliseconds(5000));
        ~WatchedFifo();
        WatchedFifo(const WatchedFifo&) = delete;
        WatchedFifo& operator=(const WatchedFifo&) = delete;

        const std::filesystem::path& GetPath() const { return m_Path; }
        // True once a reader was found waiting on the FIFO after the deadline.
        bool ReaderWaited() const { return m_ReaderWaited; }
        // How often the watcher has looked since the deadline passed.
        int Looks() const { return m_Looks; }

    private:
        void Watch(std::chrono::steady_clock::time_point deadline);

        std::filesystem::path m_Path;
        std::atomic<bool> m_Stop{false};
        std::atomic<bool> m_ReaderWaited{false};
        std::atomic<int> m_Looks{0};
        std::thread m_Watcher;
    };

    // Whether a thread waits in open() for the other end of a FIFO, from what
    // the system shows of it: its /proc/.../syscall line ("running", or the
    // system call's number and arguments while it is blocked in one), its
    // wchan (the kernel function it sleeps in; "0" or empty where the kernel
    // does not say) and its state letter from /proc/.../stat ('S': a sleep
    // that a signal ends, as a FIFO's wait is). An open that asked not to
    // wait (O_NONBLOCK) never does.
    bool ThreadWaitsForFifoPartner(const std::string& syscallLine, const std::string& wchan, char state);
}
