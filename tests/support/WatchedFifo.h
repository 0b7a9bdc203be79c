#pragma once
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace FenmoorTest
{
    // A FIFO made with mkfifo at path, with nobody writing to it: a reader
    // that opens it plainly waits in open() for a writer for ever. So that
    // such a fault fails a test instead of hanging it, once the deadline has
    // passed a writer opens it and closes it again, as often as a reader
    // waits (each such reader then reads an empty file), and ReaderWaited()
    // says so. The FIFO is removed when this is destroyed.
    class WatchedFifo
    {
    public:
        explicit WatchedFifo(std::filesystem::path path,
                             std::chrono::milliseconds deadline = std::chrono::milliseconds(5000));
        ~WatchedFifo();
        WatchedFifo(const WatchedFifo&) = delete;
        WatchedFifo& operator=(const WatchedFifo&) = delete;

        const std::filesystem::path& GetPath() const { return m_Path; }
        // True once a reader was found waiting on the FIFO after the deadline.
        bool ReaderWaited() const { return m_ReaderWaited; }

    private:
        void Watch(std::chrono::steady_clock::time_point deadline);

        std::filesystem::path m_Path;
        std::atomic<bool> m_Stop{false};
        std::atomic<bool> m_ReaderWaited{false};
        std::thread m_Watcher;
    };
}
