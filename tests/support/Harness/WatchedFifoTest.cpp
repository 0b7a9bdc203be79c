// The FIFO watcher of the tests: a reader that waits in open() is let go and
// reported, whenever it comes; a reader that opens without waiting is never
// reported, however often it looks at the FIFO after the deadline.
#include "TestFolders.h"
#include "WatchedFifo.h"
#include "ZUtil/DataFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <future>
#include <sys/syscall.h>
#include <unistd.h>

using FenmoorTest::ThreadWaitsForFifoPartner;
using FenmoorTest::WatchedFifo;

namespace
{
    // Waits until the watcher has looked at least `looks` times after its
    // deadline.
    void WaitForLooks(const WatchedFifo& fifo, int looks)
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (fifo.Looks() < looks && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_GE(fifo.Looks(), looks) << "the watcher never looked";
    }
}

// The lines a kernel shows of a thread, as /proc gives them.
TEST(WatchedFifoTest, AThreadWaitsForAPartnerOnlyInAnOpenThatMayWait)
{
    const std::string openat = std::to_string(SYS_openat) + " 0xffffff9c 0x7ffd2c1e59d5 ";
    const std::string open = std::to_string(SYS_open) + " 0x7ffd2c1e59d5 ";
    const std::string tail = " 0x0 0x0 0x0 0x7ffd2c1e4f80 0x7f3d9b8ee011";
    struct Case
    {
        const char* what;
        std::string syscall;
        const char* wchan;
        char state;
        bool waits;
    };
    const Case cases[] = {
        {"openat waiting for a writer", openat + "0x0" + tail, "wait_for_partner", 'S', true},
        {"open waiting for a writer", open + "0x0 0x0" + tail, "wait_for_partner", 'S', true},
        {"the wait folded into fifo_open", openat + "0x80000" + tail, "fifo_open", 'S', true},
        {"a kernel before 5.8", openat + "0x0" + tail, "pipe_wait", 'S', true},
        {"a kernel that names no function", openat + "0x0" + tail, "0", 'S', true},
        {"an open that asked not to wait", openat + "0x80800" + tail, "0", 'S', false},
        {"an open sleeping on something else", openat + "0x0" + tail, "__mutex_lock.constprop.0", 'S', false},
        {"an open waiting for the disk", openat + "0x0" + tail, "0", 'D', false},
        {"a read", "0 0x3 0x7ffd2c1e59d5 0x1000" + tail, "pipe_read", 'S', false},
        {"a running thread", "running", "0", 'R', false},
        {"nothing shown", "", "", 'S', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.waits, ThreadWaitsForFifoPartner(c.syscall, c.wchan, c.state)) << c.what;
}

// ZUtil::CheckDataFile opens the FIFO without waiting and refuses it: while it
// has the FIFO open a writer could open it too, which an earlier watcher took
// for a waiting reader.
TEST(WatchedFifoTest, ReadersThatNeverWaitAreNeverReportedWhateverTheirNumber)
{
    WatchedFifo fifo(FenmoorTest::MakeTempDir("watched") / "fifo", std::chrono::milliseconds(0));
    WaitForLooks(fifo, 1);
    const int from = fifo.Looks();
    int checks = 0;
    // At least 10,000 checks, and as many more as it takes for the watcher
    // to look 25 times while they run.
    while (checks < 10000 || fifo.Looks() < from + 25)
    {
        ASSERT_EQ("not a regular file (a FIFO)", ZUtil::CheckDataFile(fifo.GetPath())) << "check " << checks;
        ++checks;
    }
    EXPECT_FALSE(fifo.ReaderWaited()) << "after " << checks << " checks";
}

// A plain open() waits for a writer: the watcher lets it go on (it reads an
// empty file) and reports it, whether it came before the deadline or after.
TEST(WatchedFifoTest, AReaderThatWaitsInOpenGoesOnAndIsReported)
{
    for (const bool afterDeadline : {false, true})
    {
        SCOPED_TRACE(afterDeadline ? "opened after the deadline" : "opened before the deadline");
        WatchedFifo fifo(FenmoorTest::MakeTempDir("watched") / "fifo", std::chrono::milliseconds(200));
        if (afterDeadline)
            WaitForLooks(fifo, 3);
        auto reader = std::async(std::launch::async, [&] {
            const int fd = ::open(fifo.GetPath().c_str(), O_RDONLY | O_CLOEXEC);
            char byte;
            const ssize_t got = fd >= 0 ? ::read(fd, &byte, 1) : -1;
            if (fd >= 0)
                ::close(fd);
            return got;
        });
        if (reader.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
        {
            ADD_FAILURE() << "the reader still waits";
            // Let it go, so the test ends.
            ::close(::open(fifo.GetPath().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
        }
        EXPECT_EQ(0, reader.get()) << "an empty file";
        EXPECT_TRUE(fifo.ReaderWaited());
    }
}
