/*
 * Checks that an InstanceLock on a data folder lets only one holder at a time own the
 * instance.lock file inside it. That holds across processes and within one process. The claim ends
 * with its holder, or with the holder's process, while the file stays. A lock file that cannot be
 * opened leaves the lock Unavailable with a one-line problem, and the game goes on. Conflicts
 * between processes are checked by forking a child that builds its own locks and reports the
 * outcome only through its exit status.
 */
#include "Platform/InstanceLock.h"
#include "LogCapture.h"
#include "TestFolders.h"
#include "WatchedFifo.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Fenmoor::Platform::InstanceLock;
using Fenmoor::Platform::ClaimDataFolder;
using State = InstanceLock::State;

TEST(InstanceLock, OneHolderPerDataFolderUntilItEnds)
{
    // Two separate folders, so a lock on one can be shown to have no effect on the other.
    const fs::path data = FenmoorTest::MakeTempDir("data");
    const fs::path other = FenmoorTest::MakeTempDir("data");
    {
        InstanceLock first(data);
        EXPECT_EQ(State::Held, first.GetState());
        EXPECT_TRUE(fs::is_regular_file(data / "instance.lock"));

        // Another process sees the lock taken; a copy on another data folder
        // does not.
        const pid_t child = fork();
        // In the child, exit status 0 means both states matched. _exit ends the copy without
        // running the parent's destructors or the test framework's teardown.
        if (child == 0)
        {
            const InstanceLock second(data);
            const InstanceLock elsewhere(other);
            _exit(second.GetState() == State::HeldByAnother && elsewhere.GetState() == State::Held ? 0 : 1);
        }
        int status = 0;
        // waitpid must return the child's pid. The status then has to show a normal exit with code
        // 0.
        ASSERT_EQ(child, waitpid(child, &status, 0));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

        // A second lock within this process conflicts as well.
        EXPECT_EQ(State::HeldByAnother, InstanceLock(data).GetState());
    }
    // Released with its holder; the file stays.
    EXPECT_EQ(State::Held, InstanceLock(data).GetState());
    // Only the claim ends with the holder. The lock file itself is left in place.
    EXPECT_TRUE(fs::exists(data / "instance.lock"));
}

TEST(InstanceLock, LockHeldByAProcessThatDiedIsFree)
{
    const fs::path data = FenmoorTest::MakeTempDir("data");
    const pid_t child = fork();
    if (child == 0)
    {
        // The child takes the lock and leaves through _exit, so its InstanceLock is never
        // destroyed. The parent still expects the claim to end with the process.
        const InstanceLock held(data);
        _exit(held.GetState() == State::Held ? 0 : 1);  // ends without any clean-up
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Checked only after the child has been reaped, so its process is surely gone.
    EXPECT_EQ(State::Held, InstanceLock(data).GetState());
}

// Anything but a regular file under the lock's name leaves the game without
// the lock, said in one line; nothing waits on a FIFO, nothing is changed.
TEST(InstanceLock, LockFileThatCannotBeOpenedIsReportedNotFatal)
{
    // what names the case in the trace, make builds the obstacle at the lock file's path, and
    // problem is the text expected right after that path.
    struct Case
    {
        const char* what;
        std::function<void(const fs::path& file)> make;
        const char* problem;
    };
    // Declared outside the cases so the FIFO and its reader watch outlive the case that makes it,
    // and the check after each case can see it.
    std::optional<FenmoorTest::WatchedFifo> fifo;
    const Case cases[] = {
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }, " is not a regular file (a folder)"},
        {"a FIFO", [&](const fs::path& file) { fifo.emplace(file); }, " is not a regular file (a FIFO)"},
        {"a link", [](const fs::path& file) { fs::create_symlink("/dev/null", file); },
         ": Too many levels of symbolic links"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const fs::path data = FenmoorTest::MakeTempDir("data");
        const fs::path file = data / "instance.lock";
        c.make(file);
        // The capture must exist before both the lock and ClaimDataFolder, so it catches the one
        // warning they produce between them.
        FenmoorTest::LogCapture log;
        const InstanceLock blocked(data);
        EXPECT_EQ(State::Unavailable, blocked.GetState());
        // The problem is the full path followed by the case's suffix, for example
        // ".../instance.lock is not a regular file (a folder)".
        EXPECT_EQ(file.string() + c.problem, blocked.GetProblem());
        // ClaimDataFolder returns true even without the lock: the game runs on unlocked.
        EXPECT_TRUE(ClaimDataFolder(blocked, data)) << "the game goes on";
        ASSERT_EQ(1u, log.entries.size());
        EXPECT_EQ("Cannot take the lock that keeps one copy of the game running: " + file.string() + c.problem + ".",
                  log.entries[0].message);
        // The data folder holds only the obstacle itself, so no lock file was made beside it or in
        // its place.
        EXPECT_EQ(1u, std::distance(fs::directory_iterator(data), fs::directory_iterator())) << "nothing made";
        if (fifo)
            EXPECT_FALSE(fifo->ReaderWaited());
    }

    const fs::path data = FenmoorTest::MakeTempDir("data");
    // A lock on a folder that does not exist is Unavailable, and the folder is not created to make
    // room for it.
    const InstanceLock missing(data / "not-there");
    EXPECT_EQ(State::Unavailable, missing.GetState());
    EXPECT_FALSE(fs::exists(data / "not-there"));
}
